/*
 * Drives a screen watcher, a network watcher and the wake policy with real D-Bus messages, sent by
 * fakes that own the service names of logind, NetworkManager and the screen savers. The fakes are
 * made once and shared by all tests, and init() puts their state back before each one. A test
 * builds its watcher, waits until it follows its session, then feeds it named events through
 * send(). Each send() ends in settle(), so that the flags and signal counts can be checked
 * straight after it. The policy tests add a score store and a local HTTP server to count the
 * refreshes that follow.
 */
#include "menubar/pulse.h"
#include "menubar/wakepolicy.h"
#include "platform/networkwatcher.h"
#include "platform/screenwatcher.h"
#include "support/storeharness.h"

#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QNetworkInformation>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>

using namespace rl;
using namespace rl::test;

namespace {

// These names and paths are used both to export the fake objects and to address the signals sent
// for them, so the two sides can't drift apart.
const QString login1 = QStringLiteral("org.freedesktop.login1");
const QString managerPath = QStringLiteral("/org/freedesktop/login1");
const QString managerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString testSession = QStringLiteral("/org/freedesktop/login1/session/test");

// One blocking call: everything this connection sent before has been handled by the bus, and
// everything the bus routed to it before has been read.
void roundTrip(QDBusConnection bus) {
    // Any call the bus daemon itself answers would do. Messages on one connection keep their
    // order, so its reply comes after all that was queued before it.
    QVERIFY(bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus")));
}

// A logind session's one property a screen watcher reads.
class FakeSession : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Session")
    Q_PROPERTY(bool LockedHint MEMBER lockedHint)

public:
    // Answers property reads only: changing it announces nothing on the bus. A test that wants it
    // seen at startup sets it before building the watcher, and the hint- events send
    // PropertiesChanged without touching it.
    bool lockedHint = false;
};

// logind as far as a screen watcher sees it: the manager, and sessions that lock and unlock.
class FakeLogind : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    // Name of the connection inside this process, not on the bus. A connection of its own gives
    // the fake a sender address that differs from that of the watcher's system bus connection.
    static inline const QString name = QStringLiteral("fake-logind");
    QString sessionByPID = testSession; // empty: the process is in no session
    QString autoSession;                // empty: the user has no graphical session
    // Each PID asked about, in order, so that a test can check both whose session was wanted and
    // that it was asked for once.
    QList<uint> askedPIDs;
    // Counts only the requests for the session "auto", the fallback for a process without a
    // session.
    int autoAsked = 0;
    FakeSession session; // at testSession

    // The objects are exported before the service name is taken, so whoever sees the name appear
    // can already call them. Taking the name fails if another connection owns it, which
    // initTestCase() checks through registered().
    FakeLogind() : m_bus(QDBusConnection::connectToBus(QDBusConnection::SystemBus, name)) {
        m_bus.registerObject(managerPath, this, QDBusConnection::ExportAllSlots);
        m_bus.registerObject(testSession, &session, QDBusConnection::ExportAllProperties);
        m_registered = m_bus.registerService(login1);
    }
    // Takes things down the other way round: the name goes first, so nobody finds the service with
    // its objects missing.
    ~FakeLogind() override {
        m_bus.unregisterService(login1);
        m_bus.unregisterObject(managerPath);
        m_bus.unregisterObject(testSession);
        QDBusConnection::disconnectFromBus(name);
    }
    bool registered() const { return m_registered; }
    QDBusConnection bus() const { return m_bus; }

    // Sends from the connection that owns the login1 name. That makes the signal logind's own, in
    // contrast to the same signal sent by the impostor connection in
    // foreignLogindSignalsAreIgnored().
    void send(const QString& path, const QString& interface, const QString& member,
              const QVariantList& arguments = {}) {
        QDBusMessage signal = QDBusMessage::createSignal(path, interface, member);
        signal.setArguments(arguments);
        QVERIFY(m_bus.send(signal));
    }

public Q_SLOTS:
    // The slot's name and signature are the D-Bus method's, since ExportAllSlots publishes them as
    // they stand. Renaming it would make the watcher's call fail.
    QDBusObjectPath GetSessionByPID(uint pid) {
        askedPIDs << pid;
        return answer(sessionByPID);
    }
    QDBusObjectPath GetSession(const QString& id) {
        // Any other id gets an empty path and so the error reply, whatever autoSession holds.
        if (id == u"auto")
            ++autoAsked;
        return answer(id == u"auto" ? autoSession : QString());
    }

private:
    QDBusObjectPath answer(const QString& path) {
        // sendErrorReply() marks the call as answered, so the empty object path returned after it
        // is not sent as a second reply.
        if (path.isEmpty()) {
            sendErrorReply(QStringLiteral("org.freedesktop.login1.NoSuchSession"),
                           QStringLiteral("no session"));
            return {};
        }
        return QDBusObjectPath(path);
    }

    QDBusConnection m_bus;
    bool m_registered = false;
};

// NetworkManager as far as a network watcher (ours or Qt's) sees it: its state, announced both
// ways NetworkManager announces it.
class FakeNetworkManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager")
    Q_PROPERTY(uint State READ state)
    Q_PROPERTY(uint Connectivity READ connectivity)

public:
    static inline const QString name = QStringLiteral("fake-networkmanager");
    static inline const QString service = QStringLiteral("org.freedesktop.NetworkManager");
    static inline const QString path = QStringLiteral("/org/freedesktop/NetworkManager");

    // Answers from a thread of its own: Qt's reader asks with a blocking call.
    FakeNetworkManager() : m_bus(QDBusConnection::connectToBus(QDBusConnection::SystemBus, name)) {
        m_thread.start();
        // Moved before the object is exported, so that no call is ever delivered on the test's
        // thread. From then on property reads run on m_thread, while setState() is called directly
        // from the test's thread.
        moveToThread(&m_thread);
        m_bus.registerObject(path, this, QDBusConnection::ExportAllProperties);
        m_registered = m_bus.registerService(service);
    }
    ~FakeNetworkManager() override {
        m_bus.unregisterService(service);
        m_bus.unregisterObject(path);
        QDBusConnection::disconnectFromBus(name);
        // The object is off the bus by now, so no new read can come in. The thread must have ended
        // before m_thread is destroyed, as destroying a running QThread aborts the program.
        m_thread.quit();
        m_thread.wait();
    }
    bool registered() const { return m_registered; }
    QDBusConnection bus() const { return m_bus; }
    uint state() const { return m_state; }
    // NMConnectivityState: full when globally connected, none otherwise.
    uint connectivity() const { return m_state >= 70 ? 4 : 1; }

    void setState(uint state) {
        // A repeated state sends nothing. The second "net-up" in a row of events is therefore
        // silent, and init() causes no traffic when the network is already up.
        if (state == m_state)
            return;
        // Stored before either signal goes out, so a reader that answers a signal by reading the
        // property gets the new value.
        m_state = state;
        QDBusMessage changed =
            QDBusMessage::createSignal(path, service, QStringLiteral("StateChanged"));
        changed << state;
        QVERIFY(m_bus.send(changed));
        QDBusMessage properties =
            QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                       QStringLiteral("PropertiesChanged"));
        // PropertiesChanged carries the interface, the changed values and the names of properties
        // changed without a value, here none. The service name serves as the interface because
        // NetworkManager uses the same string for both.
        properties << service
                   << QVariantMap{{QStringLiteral("State"), state},
                                  {QStringLiteral("Connectivity"), connectivity()}}
                   << QStringList();
        QVERIFY(m_bus.send(properties));
    }

private:
    QThread m_thread;
    QDBusConnection m_bus;
    bool m_registered = false;
    // Atomic because the test's thread writes it while m_thread reads it to answer property calls.
    // It starts at 70, which connectivity() turns into 4, so the first watcher finds the network
    // up.
    std::atomic<uint> m_state = 70;
};

} // namespace

// Runs with a private session bus and a second private bus standing in for the system bus,
// where a fake logind lives (x-session.sh --system-bus).
class TestScreenWatcher : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeLogind> m_logind;
    std::unique_ptr<FakeNetworkManager> m_network;
    // The connection is opened in initTestCase() and kept by Qt under this name until
    // cleanupTestCase() closes it.
    QString m_saverName = QStringLiteral("fake-screensaver");

    // Looks up the open connection by name and opens none itself, so it is usable only after
    // initTestCase() has connected it.
    QDBusConnection saver() const { return QDBusConnection(m_saverName); }

    // Lets every signal sent so far reach the watchers and their slots run.
    void settle() {
        // The senders' connections come first: once they return, the bus has taken their signals.
        // Only then do round trips on the receiving connections prove that the signals have been
        // read. The other way round, a receiver could be done before the signal was sent. The
        // short wait then runs the event loop for the slots still queued.
        roundTrip(m_logind->bus());
        roundTrip(m_network->bus());
        roundTrip(saver());
        roundTrip(QDBusConnection::systemBus());
        roundTrip(QDBusConnection::sessionBus());
        QTest::qWait(20);
    }

    // Waits until the watcher follows its logind session, and the bus knows it does.
    void awaitSession(const ScreenWatcher& watcher, const QString& path = testSession) {
        // Polls with the event loop running, because the session is not known as soon as the
        // watcher is built.
        QTRY_COMPARE(watcher.logindSession(), path);
        roundTrip(QDBusConnection::systemBus());
    }

    // Turns an event's name into the signal a desktop would send, then waits until it has taken
    // effect. For example, "sleep" sends PrepareForSleep with true and "wake" sends it with false.
    // The prefixes are matched from the start of the name, so "kde-saver-on" is not taken for a
    // "saver-" event. An unknown name fails the test, which catches a typing error in a data row.
    void send(const QString& event) {
        // All three screen saver variants send the same ActiveChanged signal with one boolean, and
        // differ only in path and interface.
        const auto saverSignal = [this](const QString& path, const QString& interface, bool on) {
            QDBusMessage signal =
                QDBusMessage::createSignal(path, interface, QStringLiteral("ActiveChanged"));
            signal << on;
            QVERIFY(saver().send(signal));
        };
        const QString fdo = QStringLiteral("org.freedesktop.ScreenSaver");
        if (event == u"sleep" || event == u"wake")
            m_logind->send(managerPath, managerInterface, QStringLiteral("PrepareForSleep"),
                           {event == u"sleep"});
        else if (event == u"lock")
            m_logind->send(testSession, sessionInterface, QStringLiteral("Lock"));
        else if (event == u"unlock")
            m_logind->send(testSession, sessionInterface, QStringLiteral("Unlock"));
        else if (event.startsWith(u"hint-")) // what a locker like swaylock leaves: no Unlock
            m_logind->send(testSession, QStringLiteral("org.freedesktop.DBus.Properties"),
                           QStringLiteral("PropertiesChanged"),
                           {sessionInterface,
                            QVariantMap{{QStringLiteral("LockedHint"), event == u"hint-on"}},
                            QStringList()});
        else if (event.startsWith(u"net-")) // NMState: asleep, disconnected, local, global
            m_network->setState(QHash<QString, uint>{
                {QStringLiteral("net-asleep"), 10},
                {QStringLiteral("net-down"), 20},
                {QStringLiteral("net-local"), 50},
                {QStringLiteral("net-up"),
                 70}}.value(event));
        else if (event.startsWith(u"saver-"))
            saverSignal(QStringLiteral("/org/freedesktop/ScreenSaver"), fdo, event == u"saver-on");
        else if (event.startsWith(u"kde-saver-"))
            saverSignal(QStringLiteral("/ScreenSaver"), fdo, event == u"kde-saver-on");
        else if (event.startsWith(u"gnome-saver-"))
            saverSignal(QStringLiteral("/org/gnome/ScreenSaver"),
                        QStringLiteral("org.gnome.ScreenSaver"), event == u"gnome-saver-on");
        else
            QFAIL(qPrintable(QStringLiteral("unknown event ") + event));
        // Waiting here lets the callers check flags and counts at once, without a wait of their
        // own after each event.
        settle();
    }

private Q_SLOTS:
    void initTestCase() {
        // Never the machine's own system bus.
        QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SYSTEM_BUS_ADDRESS"),
                 "run under x-session.sh --system-bus");
        QVERIFY(QDBusConnection::systemBus().isConnected());
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        QVERIFY(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_saverName).isConnected());
        // The desktop's screen saver holds the names it speaks for.
        QVERIFY(saver().registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
        // Both names belong to one connection, so the plain, KDE and GNOME events all come from an
        // owner the watcher accepts.
        QVERIFY(saver().registerService(QStringLiteral("org.gnome.ScreenSaver")));
        m_logind = std::make_unique<FakeLogind>();
        QVERIFY(m_logind->registered());
        m_network = std::make_unique<FakeNetworkManager>();
        QVERIFY(m_network->registered());
    }

    void cleanupTestCase() {
        m_logind.reset();
        m_network.reset();
        QDBusConnection::disconnectFromBus(m_saverName);
    }

    // Undoes what the last test changed: the process has a session of its own, the user has no
    // graphical one, nothing is locked and the network is up.
    void init() {
        m_logind->sessionByPID = testSession;
        m_logind->autoSession.clear();
        m_logind->askedPIDs.clear();
        m_logind->autoAsked = 0;
        m_logind->session.lockedHint = false;
        m_network->setState(70);
        // Signals from the reset must be through before the test builds its watcher, or they could
        // be counted as its events.
        settle();
    }

    // Each source turns its flag on and off, tells only of changes, and leaves the other alone.
    void sourcesSetTheirFlag_data() {
        QTest::addColumn<QStringList>("onOff");
        QTest::addColumn<bool>("sleep"); // else the lock
        QTest::newRow("screen saver") << QStringList{"saver-on", "saver-off"} << false;
        QTest::newRow("KDE's screen saver path")
            << QStringList{"kde-saver-on", "kde-saver-off"} << false;
        QTest::newRow("GNOME screen saver")
            << QStringList{"gnome-saver-on", "gnome-saver-off"} << false;
        QTest::newRow("logind session") << QStringList{"lock", "unlock"} << false;
        QTest::newRow("logind's locked hint") << QStringList{"hint-on", "hint-off"} << false;
        // Locked by a Lock signal but released by the hint alone, with no Unlock: both sources
        // work on one flag.
        QTest::newRow("lock request, hint clears it") << QStringList{"lock", "hint-off"} << false;
        QTest::newRow("logind sleep") << QStringList{"sleep", "wake"} << true;
    }
    void sourcesSetTheirFlag() {
        QFETCH(QStringList, onOff);
        QFETCH(bool, sleep);
        const QString on = onOff[0];
        const QString off = onOff[1];
        ScreenWatcher watcher(QDBusConnection::sessionBus(), QDBusConnection::systemBus());
        awaitSession(watcher);
        // Asked once, and about this very process, before any event is sent.
        QCOMPARE(m_logind->askedPIDs, QList<uint>{uint(QCoreApplication::applicationPid())});
        QSignalSpy slept(&watcher, &ScreenWatcher::displaySleepChanged);
        QSignalSpy locked(&watcher, &ScreenWatcher::screenLockChanged);
        // One body serves both flags: "mine" records the signal the row is about, "other" the one
        // that must stay silent.
        QSignalSpy& mine = sleep ? slept : locked;
        QSignalSpy& other = sleep ? locked : slept;
        const auto flag = [&] {
            return sleep ? watcher.isDisplayAsleep() : watcher.isScreenLocked();
        };

        // Five events but three changes: on, (on), off, (off), on. The repeats in brackets must
        // not be announced, so the spy ends with true, false, true and the flag is left on.
        for (const QString& event : {on, on, off, off, on})
            send(event);
        QCOMPARE(mine.size(), 3);
        QCOMPARE(mine[0][0].toBool(), true);
        QCOMPARE(mine[1][0].toBool(), false);
        QCOMPARE(mine[2][0].toBool(), true);
        QVERIFY(flag());
        QCOMPARE(other.size(), 0);
        QVERIFY(!(sleep ? watcher.isScreenLocked() : watcher.isDisplayAsleep()));
    }

    // On the system bus anyone may send; only logind, and only about our session, counts.
    void foreignLogindSignalsAreIgnored() {
        ScreenWatcher watcher(QDBusConnection::sessionBus(), QDBusConnection::systemBus());
        awaitSession(watcher);
        QSignalSpy slept(&watcher, &ScreenWatcher::displaySleepChanged);
        QSignalSpy locked(&watcher, &ScreenWatcher::screenLockChanged);

        // A second connection has another sender address, so its signals match logind's in path,
        // interface and member but not in sender.
        QDBusConnection impostor =
            QDBusConnection::connectToBus(QDBusConnection::SystemBus, QStringLiteral("impostor"));
        for (const auto& [path, interface, member, arguments] :
             QList<std::tuple<QString, QString, QString, QVariantList>>{
                 {testSession, sessionInterface, QStringLiteral("Lock"), {}},
                 {managerPath, managerInterface, QStringLiteral("PrepareForSleep"), {true}}}) {
            QDBusMessage forged = QDBusMessage::createSignal(path, interface, member);
            forged.setArguments(arguments);
            QVERIFY(impostor.send(forged));
        }
        // The bus must have handled the forged signals before their connection closes, or the test
        // could pass because they were never delivered.
        roundTrip(impostor);
        QDBusConnection::disconnectFromBus(QStringLiteral("impostor"));
        // The opposite case: the sender is the real one, but the session is not the one followed.
        m_logind->send(QStringLiteral("/org/freedesktop/login1/session/other"), sessionInterface,
                       QStringLiteral("Lock"));
        settle();
        QCOMPARE(slept.size(), 0);
        QCOMPARE(locked.size(), 0);

        // Shows that the watcher was listening all along, so the zero counts above come from the
        // signals being refused.
        send(QStringLiteral("lock"));
        QCOMPARE(locked.size(), 1);
    }

    // Anyone on the session bus may send ActiveChanged; only the screen savers' owners count.
    void foreignScreenSaverSignalsAreIgnored() {
        ScreenWatcher watcher(QDBusConnection::sessionBus(), QDBusConnection::systemBus());
        awaitSession(watcher);
        // awaitSession() flushes only the system bus. This does the same for what the watcher sent
        // on the session bus while it was built, before the forged signals go out there.
        roundTrip(QDBusConnection::sessionBus());
        QSignalSpy locked(&watcher, &ScreenWatcher::screenLockChanged);

        const QString impostorName = QStringLiteral("impostor-saver");
        QDBusConnection impostor =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, impostorName);
        // The same three pairs of path and interface that send() uses for the saver, KDE and GNOME
        // events, now from a connection that owns neither name.
        for (const auto& [path, interface] : QList<std::pair<QString, QString>>{
                 {QStringLiteral("/org/freedesktop/ScreenSaver"),
                  QStringLiteral("org.freedesktop.ScreenSaver")},
                 {QStringLiteral("/ScreenSaver"), QStringLiteral("org.freedesktop.ScreenSaver")},
                 {QStringLiteral("/org/gnome/ScreenSaver"),
                  QStringLiteral("org.gnome.ScreenSaver")}}) {
            QDBusMessage forged =
                QDBusMessage::createSignal(path, interface, QStringLiteral("ActiveChanged"));
            forged << true;
            QVERIFY(impostor.send(forged));
        }
        roundTrip(impostor);
        QDBusConnection::disconnectFromBus(impostorName);
        settle();
        QCOMPARE(locked.size(), 0);
        QVERIFY(!watcher.isScreenLocked());

        // The real owners still count under both names: on, off and on again make three changes
        // and leave the screen locked.
        for (const QString& event : {QStringLiteral("saver-on"), QStringLiteral("saver-off"),
                                     QStringLiteral("gnome-saver-on")})
            send(event);
        QCOMPARE(locked.size(), 3);
        QVERIFY(watcher.isScreenLocked());
    }

    // A process outside any session (started by systemd --user) follows the user's graphical
    // session; with none at all, only sleep is followed.
    void findsItsSession_data() {
        QTest::addColumn<QString>("byPID");
        QTest::addColumn<QString>("autoSession");
        QTest::addColumn<QString>("followed");
        // The two answers differ on purpose: had the graphical session been preferred, the watcher
        // would end up on c2 and the "auto" count would not be 0.
        QTest::newRow("own session")
            << testSession << "/org/freedesktop/login1/session/c2" << testSession;
        QTest::newRow("graphical session") << QString() << testSession << testSession;
        QTest::newRow("none") << QString() << QString() << QString();
    }
    void findsItsSession() {
        QFETCH(QString, byPID);
        QFETCH(QString, autoSession);
        QFETCH(QString, followed);
        m_logind->sessionByPID = byPID;
        m_logind->autoSession = autoSession;
        ScreenWatcher watcher(QDBusConnection::sessionBus(), QDBusConnection::systemBus());
        if (followed.isEmpty()) {
            // With no session to wait for, the fallback question is the last sign of the search.
            // settle() then gives its error reply time to arrive, before the path is checked to be
            // still empty.
            QTRY_COMPARE(m_logind->autoAsked, 1);
            settle();
            QCOMPARE(watcher.logindSession(), QString());
        } else {
            awaitSession(watcher, followed);
            QCOMPARE(m_logind->autoAsked, byPID.isEmpty() ? 1 : 0);
        }
        QCOMPARE(m_logind->askedPIDs.size(), 1);

        // The lock signal comes from testSession, so it counts only if that session is followed.
        // Sleep is announced by the manager and must arrive in every row.
        send(QStringLiteral("lock"));
        QCOMPARE(watcher.isScreenLocked(), !followed.isEmpty());
        send(QStringLiteral("sleep"));
        QVERIFY(watcher.isDisplayAsleep());
    }

    // Started behind a locker: the session's LockedHint says so before any signal.
    void startsLockedBehindALocker() {
        m_logind->session.lockedHint = true;
        ScreenWatcher watcher(QDBusConnection::sessionBus(), QDBusConnection::systemBus());
        QSignalSpy locked(&watcher, &ScreenWatcher::screenLockChanged);
        awaitSession(watcher);
        // Knowing the session is not enough: the hint is read from it separately, so the flag may
        // turn on a little later. The spy, attached after construction, still sees that one
        // change.
        QTRY_VERIFY(watcher.isScreenLocked());
        QCOMPARE(locked.size(), 1);
        send(QStringLiteral("hint-off"));
        QVERIFY(!watcher.isScreenLocked());
    }

    void busesNotConnected() {
        // No connection was opened under this name, so both handles are invalid. The events below
        // still go out on the fakes' own connections, and the watcher must simply hear nothing and
        // ask nothing.
        ScreenWatcher watcher(QDBusConnection(QStringLiteral("absent")),
                              QDBusConnection(QStringLiteral("absent")));
        send(QStringLiteral("saver-on"));
        send(QStringLiteral("sleep"));
        QVERIFY(!watcher.isScreenLocked());
        QVERIFY(!watcher.isDisplayAsleep());
        QCOMPARE(m_logind->askedPIDs.size(), 0);
    }

    // After each event: is the store active (and the tray's pulse visible), and how many
    // refreshes have run in all. Each row runs with our own NetworkManager reading and with Qt's.
    void policy_data() {
        // The three lists run in parallel: entry i of "active" and "refreshes" is the state after
        // event i. The refresh count is a running total, not the number caused by that event.
        QTest::addColumn<NetworkWatcher::Source>("source");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QList<int>>("active");
        QTest::addColumn<QList<int>>("refreshes");
        const auto row = [](const char* name, QStringList events, QList<int> active,
                            QList<int> refreshes) {
            for (const auto& [source, tag] :
                 {std::pair{NetworkWatcher::Source::NetworkManager, "NetworkManager"},
                  std::pair{NetworkWatcher::Source::Qt, "Qt"}})
                QTest::addRow("%s (%s)", name, tag) << source << events << active << refreshes;
        };
        // Waking up is not enough while the lock holds: the store becomes active, and refreshes
        // once, only when both are over.
        row("display sleeps and wakes while locked", {"lock", "sleep", "wake", "unlock"},
            {0, 0, 0, 1}, {0, 0, 0, 1});
        row("repeats change nothing",
            {"lock", "lock", "unlock", "unlock", "sleep", "sleep", "wake", "wake"},
            {0, 0, 1, 1, 0, 0, 1, 1}, {0, 0, 1, 1, 1, 1, 2, 2});
        row("unlocked while asleep", {"sleep", "saver-on", "saver-off", "wake"}, {0, 0, 0, 1},
            {0, 0, 0, 1});
        row("locked by the saver, unlocked by logind", {"saver-on", "unlock"}, {0, 1}, {0, 1});
        // Losing the network leaves the store active. Its return brings one refresh, and the
        // repeated "net-up" adds none.
        row("the network comes back", {"net-down", "net-up", "net-up"}, {1, 1, 1}, {0, 1, 1});
        row("no network beyond the local one", {"net-down", "net-local", "net-up"}, {1, 1, 1},
            {0, 0, 1});
        // The wake makes the store active while still offline, so the total stays 0. The refresh
        // owed comes with "net-up".
        row("resume waits for the network", {"sleep", "net-asleep", "wake", "net-up"}, {0, 0, 1, 1},
            {0, 0, 0, 1});
        // A network that returns behind the lock causes no refresh by itself, and the unlock then
        // brings one, not two.
        row("the network back behind a lock", {"lock", "net-down", "net-up", "unlock"},
            {0, 0, 0, 1}, {0, 0, 0, 1});
        row("unlocked while offline", {"saver-on", "net-down", "saver-off", "net-up"}, {0, 0, 1, 1},
            {0, 0, 0, 1});
    }
    void policy() {
        QFETCH(NetworkWatcher::Source, source);
        QFETCH(QStringList, events);
        QFETCH(QList<int>, active);
        QFETCH(QList<int>, refreshes);
        QTemporaryDir dir;
        Preferences prefs(dir.filePath(QStringLiteral("prefs.ini")));
        registerStandardDefaults(prefs);
        FakeHttpServer espn;
        espn.answer(200, scoreboard({EspnMatch(QStringLiteral("1"), QStringLiteral("in"))}));
        ManualSleeper sleeper;
        StoreServices services{prefs};
        services.sleeper = &sleeper;
        // The server is captured by reference, so it has to outlive the store. Being declared
        // earlier, it is destroyed later.
        services.espnDirect = [&espn] { return Endpoint{espn.base(), {}}; };
        ScoreStore store(services);
        PulseVisibility tray(true);
        ScreenWatcher watcher(QDBusConnection::sessionBus(), QDBusConnection::systemBus());
        awaitSession(watcher);
        NetworkWatcher network(QDBusConnection::systemBus(), source);
        // The watcher may end up with another source than the one asked for. The row is then
        // skipped, as it would only repeat the other source's run.
        if (network.source() != source)
            QSKIP("Qt has no network information backend here");
        // The first reading must be in before the policy and the events start, so that each row
        // begins from a known online state.
        QTRY_COMPARE(network.isOnline(), std::optional(true));
        // Declared after the watchers, store and tray it works with, so it is destroyed before
        // them.
        WakePolicy policy(watcher, store, tray);
        policy.setNetwork(&network);
        QSignalSpy finished(&store, &ScoreStore::refreshFinished);

        for (qsizetype i = 0; i < events.size(); ++i) {
            send(events[i]);
            const QByteArray step = QByteArray::number(i) + ": " + events[i].toUtf8();
            // The network source may report later than settle() waits, so this polls. An unknown
            // state equals neither true nor false and keeps it waiting.
            if (events[i].startsWith(u"net-"))
                QTRY_VERIFY2(network.isOnline() == (events[i] == u"net-up"), step);
            QVERIFY2(store.isScreenActive() == bool(active[i]), step);
            QVERIFY2(tray.isVisible() == bool(active[i]), step);
            // Checked in two steps: wait until the total is reached, then leave time for one too
            // many and ask for the exact number.
            QTRY_VERIFY2(finished.size() >= refreshes[i], step);
            QTest::qWait(100); // time for a refresh that should not be there
            QVERIFY2(finished.size() == refreshes[i], step);
        }
        QVERIFY(store.errorMessage() == std::nullopt);
        // The server lists one match, so a store that has refreshed holds one, however often it
        // did so.
        QCOMPARE(store.matches().size(), refreshes.last() ? 1 : 0);
    }

    // The refresh on return holds the store weakly: a store gone before it starts is left be.
    void refreshAfterTheStoreIsGone() {
        QTemporaryDir dir;
        Preferences prefs(dir.filePath(QStringLiteral("prefs.ini")));
        FakeHttpServer espn;
        StoreServices services{prefs};
        services.espnDirect = [&espn] { return Endpoint{espn.base(), {}}; };
        // Held by pointer so that the test can destroy it while the policy and the watcher live
        // on.
        auto store = std::make_unique<ScoreStore>(services);
        PulseVisibility tray(true);
        ScreenWatcher watcher(QDBusConnection::sessionBus(), QDBusConnection::systemBus());
        WakePolicy policy(watcher, *store, tray);
        send(QStringLiteral("saver-on"));
        QVERIFY(!store->isScreenActive());
        // Runs right after the policy has reacted, before the event loop turns again.
        connect(&watcher, &ScreenWatcher::screenLockChanged, this, [&](bool locked) {
            // Slots run in the order they were connected, and the policy was built first. Locking
            // leaves the store alone; only the unlock, which calls for a refresh, destroys it.
            if (!locked)
                store.reset();
        });
        send(QStringLiteral("saver-off"));
        QVERIFY(!store);
        QTest::qWait(200);
        // No request reached the server, while the visible tray shows that the policy did react to
        // the unlock.
        QCOMPARE(espn.requests().size(), 0);
        QVERIFY(tray.isVisible());
    }
};

QTEST_GUILESS_MAIN(TestScreenWatcher)
#include "tst_screenwatcher.moc"
