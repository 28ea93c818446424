#include "platform/dbusmenu.h"

#include <QDBusAbstractAdaptor>
#include <QDBusMetaType>
#include <QDBusVariant>

namespace rl {

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuLayoutItem& item) {
    argument.beginStructure();
    argument << item.id << item.properties;
    argument.beginArray(qMetaTypeId<QDBusVariant>());
    for (const DBusMenuLayoutItem& child : item.children)
        argument << QDBusVariant(QVariant::fromValue(child));
    argument.endArray();
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuLayoutItem& item) {
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.beginArray();
    item.children.clear();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        item.children << qdbus_cast<DBusMenuLayoutItem>(child.variant());
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuEvent& event) {
    argument.beginStructure();
    argument << event.id << event.eventId << event.data << event.timestamp;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuEvent& event) {
    argument.beginStructure();
    argument >> event.id >> event.eventId >> event.data >> event.timestamp;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemProperties& item) {
    argument.beginStructure();
    argument << item.id << item.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemProperties& item) {
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.endStructure();
    return argument;
}

class DBusMenuAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)

public:
    explicit DBusMenuAdaptor(DBusMenu* menu) : QDBusAbstractAdaptor(menu), m_menu(menu) {}

    uint version() const { return 3; }
    QString textDirection() const { return QStringLiteral("ltr"); }
    QString status() const { return QStringLiteral("normal"); }
    QStringList iconThemePath() const { return {}; }

public Q_SLOTS:
    // recursionDepth: 0 the item alone, 1 with its children, -1 the whole tree below it.
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                   rl::DBusMenuLayoutItem& layout) {
        if (const auto found = m_menu->layout(parentId, recursionDepth, propertyNames))
            layout = *found;
        else
            m_menu->sendErrorReply(QDBusError::InvalidArgs,
                                   QStringLiteral("No menu item with id %1").arg(parentId));
        return 1;
    }
    QList<rl::DBusMenuItemProperties> GetGroupProperties(const QList<int>& ids,
                                                         const QStringList&) {
        QList<DBusMenuItemProperties> result;
        for (int id : ids)
            result << DBusMenuItemProperties{id, m_menu->properties(id)};
        return result;
    }
    QDBusVariant GetProperty(int id, const QString& name) {
        // An unknown item or property still answers a value D-Bus can carry.
        return QDBusVariant(m_menu->properties(id).value(name, QString()));
    }
    void Event(int id, const QString& eventId, const QDBusVariant&, uint) {
        if (eventId == u"clicked")
            // Queued: the host waits for this call's answer before it closes its menu.
            QMetaObject::invokeMethod(
                m_menu, [menu = m_menu, id] { Q_EMIT menu->triggered(id); }, Qt::QueuedConnection);
    }
    QList<int> EventGroup(const QList<rl::DBusMenuEvent>& events) {
        for (const DBusMenuEvent& event : events)
            Event(event.id, event.eventId, event.data, event.timestamp);
        return {};
    }
    bool AboutToShow(int) { return false; }
    QList<int> AboutToShowGroup(const QList<int>&, QList<int>& idErrors) {
        idErrors.clear();
        return {};
    }

Q_SIGNALS:
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

private:
    DBusMenu* m_menu;
};

DBusMenu::DBusMenu(QDBusConnection bus, QString path, QList<Entry> entries, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)), m_path(std::move(path)),
      m_entries(std::move(entries)) {
    qDBusRegisterMetaType<DBusMenuLayoutItem>();
    qDBusRegisterMetaType<DBusMenuItemProperties>();
    qDBusRegisterMetaType<QList<DBusMenuItemProperties>>();
    qDBusRegisterMetaType<DBusMenuEvent>();
    qDBusRegisterMetaType<QList<DBusMenuEvent>>();
    new DBusMenuAdaptor(this);
    if (m_bus.isConnected())
        m_bus.registerObject(m_path, this, QDBusConnection::ExportAdaptors);
}

DBusMenu::~DBusMenu() {
    if (m_bus.isConnected())
        m_bus.unregisterObject(m_path);
}

std::optional<DBusMenuLayoutItem> DBusMenu::layout(int id, int depth,
                                                   const QStringList& names) const {
    const bool known = id == 0 || std::any_of(m_entries.cbegin(), m_entries.cend(),
                                              [id](const Entry& entry) { return entry.id == id; });
    if (!known)
        return std::nullopt;
    QVariantMap properties = this->properties(id);
    if (!names.isEmpty())
        properties.removeIf(
            [&names](const auto& property) { return !names.contains(property.key()); });
    DBusMenuLayoutItem item{id, properties, {}};
    // Only the root has children: the menu is flat.
    if (id == 0 && depth != 0)
        for (const Entry& entry : m_entries)
            item.children << *layout(entry.id, depth - 1, names);
    return item;
}

QVariantMap DBusMenu::properties(int id) const {
    if (id == 0)
        return {{QStringLiteral("children-display"), QStringLiteral("submenu")}};
    for (const Entry& entry : m_entries)
        if (entry.id == id)
            return {{QStringLiteral("label"), entry.label},
                    {QStringLiteral("enabled"), true},
                    {QStringLiteral("visible"), true}};
    return {};
}

} // namespace rl

#include "dbusmenu.moc"
