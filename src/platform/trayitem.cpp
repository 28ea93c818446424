#include "platform/trayitem.h"

#include "platform/translations.h"

#include "platform/bundleinfo.h"
#include "platform/dbusmenu.h"
#include "platform/statusnotifieritem.h"

#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace rl {

namespace {

const QString menuPath = QStringLiteral("/MenuBar");

} // namespace

TrayItem::TrayItem(QDBusConnection bus, QObject* parent) : QObject(parent) {
    m_item = std::make_unique<StatusNotifierItem>(bus, this);
    m_menu = std::make_unique<DBusMenu>(
        bus, menuPath,
        QList<DBusMenu::Entry>{{ShowMatches, translate("TrayItem", "Show Matches")},
                               {Settings, translate("TrayItem", "Settings…")},
                               {Quit, translate("TrayItem", "Quit")}},
        this);
    m_item->setMenuPath(menuPath);
    connect(m_menu.get(), &DBusMenu::triggered, this, &TrayItem::menuTriggered);
    // Hosts that give no point send (0, 0).
    const auto fromHost = [this](QPoint at) {
        Q_EMIT activated(at.isNull() ? QRect() : QRect(at, QSize(1, 1)));
    };
    connect(m_item.get(), &StatusNotifierItem::activated, this, fromHost);
    connect(m_item.get(), &StatusNotifierItem::secondaryActivated, this, fromHost);
    connect(m_item.get(), &StatusNotifierItem::watcherChanged, this, &TrayItem::watcherChanged);
    if (!m_item->hasWatcher())
        createFallback();
}

TrayItem::~TrayItem() {
    delete m_fallback;
}

bool TrayItem::usesStatusNotifierItem() const {
    return m_item->hasWatcher();
}

bool TrayItem::hasTray() const {
    return m_item->hasWatcher() || QSystemTrayIcon::isSystemTrayAvailable();
}

QRect TrayItem::fallbackGeometry() const {
    return m_fallback ? m_fallback->geometry() : QRect();
}

void TrayItem::update(const QList<QImage>& icons, const QString& toolTip, const QString& summary,
                      const QString& label, const QImage& picture) {
    m_icons = icons;
    m_toolTip = toolTip;
    SniPixmaps pixmaps;
    for (const QImage& image : icons)
        pixmaps << SniPixmap::fromImage(image);
    m_item->setAccessibleDescription(summary);
    m_item->setIcon(pixmaps);
    m_item->setToolTip(BundleInfo::displayName(), toolTip,
                       picture.isNull() ? SniPixmaps() : SniPixmaps{SniPixmap::fromImage(picture)});
    // The guide keeps the panel's slot from jumping in width with every point.
    m_item->setLabel(label, label.isEmpty() ? QString() : QString(label.size(), u'0'));
    applyToFallback();
}

void TrayItem::watcherChanged(bool present) {
    if (present) {
        delete m_fallback;
        m_fallback = nullptr;
        m_fallbackMenu.reset();
    } else if (!m_fallback) {
        createFallback();
    }
}

void TrayItem::createFallback() {
    if (QGuiApplication::platformName() == u"offscreen")
        return;
    // Created even with no tray yet: the icon docks by itself when one appears.
    m_fallback = new QSystemTrayIcon();
    m_fallbackMenu = std::make_unique<QMenu>();
    m_fallbackMenu->addAction(translate("TrayItem", "Show Matches"), this,
                              [this] { Q_EMIT menuTriggered(ShowMatches); });
    m_fallbackMenu->addAction(translate("TrayItem", "Settings…"), this,
                              [this] { Q_EMIT menuTriggered(Settings); });
    m_fallbackMenu->addAction(translate("TrayItem", "Quit"), this,
                              [this] { Q_EMIT menuTriggered(Quit); });
    m_fallback->setContextMenu(m_fallbackMenu.get());
    connect(m_fallback, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::MiddleClick)
                    // The icon's whole rectangle: the popover opens beside it, not over it.
                    Q_EMIT activated(m_fallback->geometry());
            });
    applyToFallback();
}

void TrayItem::applyToFallback() {
    if (!m_fallback)
        return;
    QIcon icon;
    for (const QImage& image : m_icons)
        icon.addPixmap(QPixmap::fromImage(image));
    m_fallback->setIcon(icon);
    // Qt's own tooltip reads rich text, where only <br> breaks a line.
    m_fallback->setToolTip(QString(m_toolTip).replace(u'\n', QStringLiteral("<br>")));
    if (!m_icons.isEmpty())
        m_fallback->show();
}

} // namespace rl
