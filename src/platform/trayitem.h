#pragma once

#include <QDBusConnection>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <memory>

class QMenu;
class QSystemTrayIcon;

namespace rl {

class DBusMenu;
class StatusNotifierItem;

// The one tray item, wherever the desktop keeps trays: our StatusNotifierItem while a watcher
// is on the session bus (Plasma, GNOME's AppIndicator extension, waybar, ...), else an XEmbed
// icon (QSystemTrayIcon) for older trays. Never both: Qt's own icon would itself turn into a
// StatusNotifierItem when a watcher appears.
class TrayItem : public QObject {
    Q_OBJECT

public:
    enum MenuEntry { ShowMatches = 1, Settings = 2, Quit = 3 };

    explicit TrayItem(QDBusConnection bus, QObject* parent = nullptr);
    ~TrayItem() override;

    // `icons`: the square icon at every size hosts may want; `toolTip`: the score in markup
    // that both Qt and Pango read; `summary`: what a screen reader says for it; `picture`: the
    // full label.
    void update(const QList<QImage>& icons, const QString& toolTip, const QString& summary,
                const QString& label, const QImage& picture);

    bool usesStatusNotifierItem() const;
    // Whether anything on this desktop shows the item: a StatusNotifierItem host, or an XEmbed
    // tray on X11.
    bool hasTray() const;
    bool hasFallbackIcon() const { return m_fallback != nullptr; }
    StatusNotifierItem* statusNotifierItem() const { return m_item.get(); }
    // Where the fallback icon sits, when the tray tells.
    QRect fallbackGeometry() const;

Q_SIGNALS:
    // A click on the item; `at` is the icon's rectangle, or the host's point as a 1 x 1
    // rectangle; null when it gave none.
    void activated(QRect at);
    void menuTriggered(int entry);

private:
    void watcherChanged(bool present);
    void createFallback();
    void applyToFallback();

    std::unique_ptr<StatusNotifierItem> m_item;
    std::unique_ptr<DBusMenu> m_menu;
    QSystemTrayIcon* m_fallback = nullptr;
    std::unique_ptr<QMenu> m_fallbackMenu;
    QList<QImage> m_icons;
    QString m_toolTip;
};

} // namespace rl
