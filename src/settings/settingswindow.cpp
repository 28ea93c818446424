#include "settings/settingswindow.h"

#include "platform/bundleinfo.h"

#include <QGuiApplication>
#include <QIcon>
#include <QQmlEngine>
#include <QQuickView>
#include <QScreen>

#include <limits>

namespace rl {

QSize settingsWindowSize(std::optional<int> availableHeight) {
    return {440, availableHeight ? std::min(720, *availableHeight - 60) : 720};
}

SettingsWindow::SettingsWindow(std::function<void(QQmlEngine&)> setup, QObject* parent)
    : QObject(parent), m_setup(std::move(setup)) {}

SettingsWindow::~SettingsWindow() = default;

bool SettingsWindow::isShown() const {
    return m_view && m_view->isVisible();
}

void SettingsWindow::show() {
    if (!m_view) {
        m_view = std::make_unique<QQuickView>();
        m_view->setTitle(BundleInfo::displayName() + QStringLiteral(" Settings"));
        // A form of fixed width: nothing to maximise. Customised, or window managers add
        // every button back.
        m_view->setFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        // Task managers show this, not a generic logo.
        m_view->setIcon(QIcon(QStringLiteral(":/Rallyline/icons/rallyline.svg")));
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
        m_view->engine()->addImportPath(QStringLiteral("qrc:/"));
        if (m_setup)
            m_setup(*m_view->engine());
        m_view->setSource(QUrl(QStringLiteral("qrc:/Rallyline/Settings.qml")));
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize size = settingsWindowSize(
            screen ? std::optional(screen->availableGeometry().height()) : std::nullopt);
        m_view->resize(size);
        m_view->setMinimumSize(QSize(440, 320));
        m_view->setMaximumSize(QSize(440, 16777215));
        if (screen)
            m_view->setPosition(screen->availableGeometry().center() -
                                QPoint(size.width() / 2, size.height() / 2));
    }
    m_view->show();
    m_view->raise();
    m_view->requestActivate();
}

} // namespace rl
