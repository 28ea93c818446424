#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusVariant>
#include <QList>
#include <QObject>
#include <QVariantMap>

#include <optional>

namespace rl {

// One entry of a menu as com.canonical.dbusmenu sends it: id, properties, children.
struct DBusMenuLayoutItem {
    int id = 0;
    QVariantMap properties;
    QList<DBusMenuLayoutItem> children;
};

struct DBusMenuItemProperties {
    int id = 0;
    QVariantMap properties;
};

struct DBusMenuEvent {
    int id = 0;
    QString eventId;
    QDBusVariant data;
    uint timestamp = 0;
};

class DBusMenuAdaptor;

// A flat menu for tray hosts that show an item's menu (GNOME's AppIndicator opens it on a
// single click), served over com.canonical.dbusmenu. The D-Bus context is here, not on the
// adaptor: QtDBus keeps the call being answered on the exported object.
class DBusMenu : public QObject, protected QDBusContext {
    Q_OBJECT

public:
    struct Entry {
        int id;
        QString label;
    };

    DBusMenu(QDBusConnection bus, QString path, QList<Entry> entries, QObject* parent = nullptr);
    ~DBusMenu() override;

    const QString& path() const { return m_path; }

Q_SIGNALS:
    void triggered(int id);

private:
    friend class DBusMenuAdaptor;
    // The item and its children `depth` levels down (all when negative), with only the named
    // properties (all when none are named); nothing for an id that is not in the menu.
    std::optional<DBusMenuLayoutItem> layout(int id, int depth, const QStringList& names) const;
    QVariantMap properties(int id) const;

    QDBusConnection m_bus;
    QString m_path;
    QList<Entry> m_entries;
};

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuLayoutItem& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuLayoutItem& item);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuEvent& event);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuEvent& event);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemProperties& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemProperties& item);

} // namespace rl

Q_DECLARE_METATYPE(rl::DBusMenuLayoutItem)
Q_DECLARE_METATYPE(rl::DBusMenuItemProperties)
Q_DECLARE_METATYPE(rl::DBusMenuEvent)
