#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPoint>

class QDBusServiceWatcher;

namespace rl {

// One picture of an item, as StatusNotifierItem hosts read it: ARGB32, each pixel in network
// byte order.
struct SniPixmap {
    int width = 0;
    int height = 0;
    QByteArray bytes;

    static SniPixmap fromImage(const QImage& image);
    bool operator==(const SniPixmap&) const = default;
};
using SniPixmaps = QList<SniPixmap>;

struct SniToolTip {
    QString iconName;
    SniPixmaps icon;
    QString title;
    QString text;
};

class StatusNotifierItemAdaptor;

// Our tray item over D-Bus (org.kde.StatusNotifierItem at /StatusNotifierItem), registered
// with the StatusNotifierWatcher whenever one is on the bus, again after a panel restart.
class StatusNotifierItem : public QObject {
    Q_OBJECT

public:
    explicit StatusNotifierItem(QDBusConnection bus, QObject* parent = nullptr);
    ~StatusNotifierItem() override;

    // Whether a watcher is on the bus; our item shows only then.
    bool hasWatcher() const { return m_hasWatcher; }
    bool isRegistered() const { return m_registered; }

    void setIcon(const SniPixmaps& pixmaps);
    // The spoken summary of what the icon shows; set before the icon it describes.
    void setAccessibleDescription(const QString& description);
    void setToolTip(const QString& title, const QString& text, const SniPixmaps& image);
    void setLabel(const QString& label, const QString& guide);
    void setMenuPath(const QString& path);

    const SniPixmaps& icon() const { return m_icon; }
    const SniToolTip& toolTip() const { return m_toolTip; }
    const QString& label() const { return m_label; }
    const QString& labelGuide() const { return m_labelGuide; }
    const QString& menuPath() const { return m_menuPath; }
    const QString& accessibleDescription() const { return m_accessibleDescription; }

Q_SIGNALS:
    void activated(QPoint at);          // primary click; (0, 0) when the host gives no point
    void secondaryActivated(QPoint at); // middle click
    void contextMenuRequested(QPoint at);
    void watcherChanged(bool present);
    void registered();

private:
    void watcherOwnerChanged(const QString& service, const QString& oldOwner,
                             const QString& newOwner);
    void registerWithWatcher();

    friend class StatusNotifierItemAdaptor;
    QDBusConnection m_bus;
    StatusNotifierItemAdaptor* m_adaptor;
    QDBusServiceWatcher* m_watcher;
    bool m_hasWatcher = false;
    bool m_registered = false;
    SniPixmaps m_icon;
    SniToolTip m_toolTip;
    QString m_label;
    QString m_labelGuide;
    QString m_accessibleDescription;
    QString m_menuPath = QStringLiteral("/NO_DBUSMENU");
};

QDBusArgument& operator<<(QDBusArgument& argument, const SniPixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& argument, SniPixmap& pixmap);
QDBusArgument& operator<<(QDBusArgument& argument, const SniToolTip& toolTip);
const QDBusArgument& operator>>(const QDBusArgument& argument, SniToolTip& toolTip);

} // namespace rl

Q_DECLARE_METATYPE(rl::SniPixmap)
Q_DECLARE_METATYPE(rl::SniToolTip)
