#include "menubar/popoverwindow.h"

#include "menubar/pulse.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>

namespace rl {

QPoint popoverPosition(const QRect& available, const QRect& screen, QPoint anchor, QSize size) {
    const int margin = 4;
    // A click in the lower half came from a bottom panel: open upwards.
    const bool upwards = anchor.y() > screen.center().y();
    int x = anchor.x() - size.width() / 2;
    int y = upwards ? anchor.y() - size.height() - margin : anchor.y() + margin;
    x = std::clamp(x, available.left() + margin,
                   std::max(available.left() + margin, available.right() - size.width() - margin));
    y = std::clamp(y, available.top() + margin,
                   std::max(available.top() + margin, available.bottom() - size.height() - margin));
    return {x, y};
}

PopoverWindow::PopoverWindow(PulseVisibility& visibility, std::function<void(QQmlEngine&)> setup,
                             QObject* parent)
    : QObject(parent), m_visibility(visibility), m_setup(std::move(setup)) {}

PopoverWindow::~PopoverWindow() = default;

bool PopoverWindow::isShown() const {
    return m_view && m_view->isVisible();
}

void PopoverWindow::build() {
    m_view = std::make_unique<QQuickView>();
    m_view->setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_view->setTitle(QStringLiteral("Rallyline"));
    m_view->setColor(Qt::transparent);
    m_view->setResizeMode(QQuickView::SizeViewToRootObject);
    m_view->engine()->addImportPath(QStringLiteral("qrc:/"));
    if (m_setup)
        m_setup(*m_view->engine());
    m_view->setSource(QUrl(QStringLiteral("qrc:/Rallyline/Popover.qml")));
    m_view->installEventFilter(this);
    // Hidden some other way (the window manager closed it): the same bookkeeping as close().
    connect(m_view.get(), &QWindow::visibleChanged, this, [this](bool visible) {
        if (!visible && m_visibility.isVisible()) {
            m_sinceClose.start();
            m_visibility.setVisible(false);
            Q_EMIT closed();
        }
    });
    connect(m_view.get(), &QWindow::activeChanged, this, [this] {
        // A click elsewhere takes the focus: the popover goes, as a menu would.
        if (m_view->isVisible() && !m_view->isActive())
            close();
    });
}

bool PopoverWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view.get() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool PopoverWindow::justClosed() const {
    return m_sinceClose.isValid() && m_sinceClose.elapsed() < 300;
}

void PopoverWindow::show(QPoint anchor) {
    if (!m_view)
        build();
    m_visibility.setVisible(true);
    place(anchor);
    m_view->show();
    m_view->raise();
    m_view->requestActivate();
    Q_EMIT shown();
}

void PopoverWindow::place(QPoint anchor) {
    if (anchor.isNull())
        anchor = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(anchor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    if (m_view->screen() != screen)
        m_view->setScreen(screen);
    // Wayland compositors place windows themselves; elsewhere this is where it opens.
    m_view->setPosition(
        popoverPosition(screen->availableGeometry(), screen->geometry(), anchor, m_view->size()));
}

void PopoverWindow::close() {
    if (!isShown())
        return;
    m_sinceClose.start();
    m_visibility.setVisible(false);
    m_view->hide();
    Q_EMIT closed();
}

} // namespace rl
