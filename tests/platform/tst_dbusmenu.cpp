/*
 * Exports a DBusMenu on the session bus and queries it with raw GetLayout calls from a second,
 * named connection in the same process. initTestCase() opens that connection, getLayout() looks it
 * up by name for each call, and cleanupTestCase() closes it. Replies are checked by type and then
 * turned back into DBusMenuLayoutItem values, which shape() flattens into one line of text for
 * comparing whole trees.
 */
#include "platform/dbusmenu.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QTest>

using namespace rl;

namespace {

// Shared by the exported menu and the calls; the two must agree or no call finds the object.
const QString menuPath = QStringLiteral("/MenuBar");

// Ids and labels of a layout, depth first: "0(1:Open,2:Quit)".
QString shape(const DBusMenuLayoutItem& item) {
    QString text = QString::number(item.id);
    // An item without a label prints its id alone, which is why the root appears as "0" and not
    // "0:".
    if (item.properties.contains(QStringLiteral("label")))
        text += u':' + item.properties.value(QStringLiteral("label")).toString();
    // Without children no brackets are written, so a layout cut off by the depth limit reads "0"
    // rather than "0()".
    if (!item.children.isEmpty()) {
        QStringList children;
        for (const DBusMenuLayoutItem& child : item.children)
            children << shape(child);
        text += u'(' + children.join(u',') + u')';
    }
    return text;
}

} // namespace

// The menu on a private session bus (private-session.sh), asked by a second connection as a
// tray host asks.
class TestDBusMenu : public QObject {
    Q_OBJECT

    static inline const QString hostName = QStringLiteral("tray-host");

    // Addresses the menu by the unique bus name of the session connection, so no well-known
    // service name has to be registered.
    static QDBusMessage getLayout(int parent, int depth, const QStringList& names = {}) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QDBusConnection::sessionBus().baseService(), menuPath,
            QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("GetLayout"));
        // The types matter: two ints and a string list marshal as "iias", the signature of the
        // arguments sent.
        call << parent << depth << names;
        // The menu answers from this thread: the call waits in an event loop.
        return QDBusConnection(hostName).call(call, QDBus::BlockWithGui, 5000);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        QVERIFY(QDBusConnection::connectToBus(QDBusConnection::SessionBus, hostName).isConnected());
    }
    void cleanupTestCase() { QDBusConnection::disconnectFromBus(hostName); }

    void layoutToTheAskedDepth_data() {
        QTest::addColumn<int>("parent");
        QTest::addColumn<int>("depth");
        QTest::addColumn<QString>("layout");
        QTest::newRow("root alone") << 0 << 0 << "0";
        QTest::newRow("root and children") << 0 << 1 << "0(1:Open,2:Quit)";
        // A depth of -1 means no limit, while 0 gives the item without its children.
        QTest::newRow("whole tree") << 0 << -1 << "0(1:Open,2:Quit)";
        QTest::newRow("deeper than the tree") << 0 << 5 << "0(1:Open,2:Quit)";
        QTest::newRow("one item") << 2 << -1 << "2:Quit";
        QTest::newRow("one item alone") << 1 << 0 << "1:Open";
    }
    void layoutToTheAskedDepth() {
        QFETCH(int, parent);
        QFETCH(int, depth);
        QFETCH(QString, layout);
        DBusMenu menu(QDBusConnection::sessionBus(), menuPath,
                      {{1, QStringLiteral("Open")}, {2, QStringLiteral("Quit")}});
        const QDBusMessage reply = getLayout(parent, depth);
        // Checked before the arguments are read: an error reply would have no layout at index 1.
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        // An unsigned number comes first, then the layout as id, property map and children, each
        // child wrapped in a variant. Hence the layout is argument 1.
        QCOMPARE(reply.signature(), QStringLiteral("u(ia{sv}av)"));
        QCOMPARE(shape(qdbus_cast<DBusMenuLayoutItem>(reply.arguments().at(1))), layout);
    }

    // A host asking for an item that is not there gets an error, not the root or an empty item.
    void unknownItem() {
        DBusMenu menu(QDBusConnection::sessionBus(), menuPath, {{1, QStringLiteral("Open")}});
        // The menu holds item 1 under the root 0, so 7 matches nothing.
        const QDBusMessage reply = getLayout(7, -1);
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    }

    // Only the properties asked for; none named means all of them.
    void namedProperties() {
        DBusMenu menu(QDBusConnection::sessionBus(), menuPath, {{1, QStringLiteral("Open")}});
        // value(0) returns a default item when there is no child, so a missing child fails the
        // comparison instead of indexing out of range.
        const auto child = [](const QDBusMessage& reply) {
            return qdbus_cast<DBusMenuLayoutItem>(reply.arguments().at(1)).children.value(0);
        };
        QCOMPARE(child(getLayout(0, 1, {QStringLiteral("label")})).properties,
                 QVariantMap({{QStringLiteral("label"), QStringLiteral("Open")}}));
        // QVariantMap keeps its keys sorted, so the expected list is alphabetical whatever order
        // the menu adds them in.
        QCOMPARE(child(getLayout(0, 1)).properties.keys(),
                 QStringList({QStringLiteral("enabled"), QStringLiteral("label"),
                              QStringLiteral("visible")}));
    }
};

QTEST_GUILESS_MAIN(TestDBusMenu)
#include "tst_dbusmenu.moc"
