#include "platform/hotkey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

using namespace rl;

namespace {

constexpr std::uint16_t controlAlt = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
constexpr std::uint16_t numLock = XCB_MOD_MASK_2;
constexpr std::uint16_t capsLock = XCB_MOD_MASK_LOCK;
const QList<std::uint16_t> lockVariants{0, capsLock, numLock, capsLock | numLock};

void xdotool(const QStringList& arguments) {
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), arguments), 0);
}

void pressHotKey() {
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+t")});
}

// Another application on the same display, on its own X connection.
class OtherClient {
public:
    OtherClient() : m_connection(xcb_connect(nullptr, nullptr)) {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const xcb_setup_t* setup = xcb_get_setup(m_connection);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        auto* map = xcb_get_keyboard_mapping_reply(
            m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, count),
            nullptr);
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        for (int key = 0; key < count && !m_keycodeOfT; ++key) {
            if (syms[key * map->keysyms_per_keycode] == 0x74) // XK_t
                m_keycodeOfT = xcb_keycode_t(setup->min_keycode + key);
        }
        std::free(map);
    }
    ~OtherClient() { xcb_disconnect(m_connection); }

    bool connected() const { return !xcb_connection_has_error(m_connection) && m_keycodeOfT; }

    // Control+Alt+T with the given lock modifiers on top.
    bool grab(std::uint16_t locks) {
        xcb_generic_error_t* error = xcb_request_check(
            m_connection,
            xcb_grab_key_checked(m_connection, false, m_root, controlAlt | locks, m_keycodeOfT,
                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        std::free(error);
        return !error;
    }
    // True when every variant could be grabbed, i.e. nobody else held any; releases them again.
    bool canGrabAll() {
        bool all = true;
        for (const std::uint16_t locks : lockVariants)
            all = grab(locks) && all;
        for (const std::uint16_t locks : lockVariants)
            ungrab(locks);
        return all;
    }
    void ungrab(std::uint16_t locks) {
        std::free(
            xcb_request_check(m_connection, xcb_ungrab_key_checked(m_connection, m_keycodeOfT,
                                                                   m_root, controlAlt | locks)));
    }
    std::uint16_t modifierState() {
        auto* reply =
            xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, m_root), nullptr);
        const std::uint16_t mask = reply ? reply->mask : 0;
        std::free(reply);
        return mask;
    }

private:
    xcb_connection_t* m_connection;
    xcb_window_t m_root = 0;
    xcb_keycode_t m_keycodeOfT = 0;
};

// Records the keys pressed in a window of ours.
class KeyWindow : public QWidget {
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

} // namespace

// Runs on its own Xvfb display inside a private D-Bus session (x-session.sh); xdotool types
// on that display as a user would.
class TestHotKey : public QObject {
    Q_OBJECT

    OtherClient m_other;

    // Lets events that are not supposed to do anything arrive, so that a fault would show.
    static void settle() { QTest::qWait(250); }

    void setLocks(std::uint16_t wanted) {
        const std::uint16_t state = m_other.modifierState();
        if ((state & numLock) != (wanted & numLock))
            xdotool({QStringLiteral("key"), QStringLiteral("Num_Lock")});
        if ((state & capsLock) != (wanted & capsLock))
            xdotool({QStringLiteral("key"), QStringLiteral("Caps_Lock")});
        QCOMPARE(m_other.modifierState() & (numLock | capsLock), wanted);
    }

private Q_SLOTS:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(m_other.connected());
    }

    void cleanup() { setLocks(0); }

    void pressRunsTheActionOnce_data() {
        QTest::addColumn<std::uint16_t>("locks");
        QTest::addColumn<bool>("ownWindowFocused");
        QTest::newRow("plain") << std::uint16_t(0) << false;
        QTest::newRow("NumLock on") << numLock << false;
        QTest::newRow("CapsLock on") << capsLock << false;
        QTest::newRow("both on") << std::uint16_t(numLock | capsLock) << false;
        // The popover has the focus: the combination must still close it, and not be typed.
        QTest::newRow("own window focused") << numLock << true;
    }
    void pressRunsTheActionOnce() {
        QFETCH(std::uint16_t, locks);
        QFETCH(bool, ownWindowFocused);
        KeyWindow window;
        if (ownWindowFocused) {
            window.resize(200, 100);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                     QString::number(window.winId())});
            xdotool({QStringLiteral("key"), QStringLiteral("x")});
            QTRY_VERIFY(window.keys.contains(Qt::Key_X)); // the focus is really ours
        }
        setLocks(locks);
        int runs = 0;
        const auto hotKey = HotKey::create([&runs] { ++runs; });
        QVERIFY(hotKey);

        pressHotKey();
        QTRY_COMPARE(runs, 1);
        // Other combinations of the same key are not ours.
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+t"), QStringLiteral("alt+t"),
                 QStringLiteral("ctrl+alt+shift+t")});
        pressHotKey();
        QTRY_COMPARE(runs, 2);
        settle();
        QCOMPARE(runs, 2);
        if (ownWindowFocused)
            QCOMPARE(window.keys.count(Qt::Key_T), 3); // the other combinations, and only those
    }

    // The server repeats a held key; one hold is one toggle.
    void holdingTheKeysRunsTheActionOnce() {
        int runs = 0;
        const auto hotKey = HotKey::create([&runs] { ++runs; });
        QVERIFY(hotKey);
        xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl+alt+t"), QStringLiteral("sleep"),
                 QStringLiteral("1.2"), QStringLiteral("keyup"), QStringLiteral("ctrl+alt+t")});
        QTRY_COMPARE(runs, 1);
        pressHotKey();
        QTRY_COMPARE(runs, 2);
        settle();
        QCOMPARE(runs, 2);
    }

    void destroyingMakesTheKeysInert() {
        int runs = 0;
        auto hotKey = HotKey::create([&runs] { ++runs; });
        QVERIFY(hotKey);
        QVERIFY(!m_other.canGrabAll());
        pressHotKey();
        QTRY_COMPARE(runs, 1);

        hotKey.reset();
        QVERIFY(m_other.canGrabAll()); // every lock variant released at once
        setLocks(numLock);
        pressHotKey();
        setLocks(0);
        pressHotKey();
        settle();
        QCOMPARE(runs, 1);
    }

    // Whichever variant another application holds, creation fails and takes back what it got.
    void refusedWhileHeldElsewhere_data() {
        QTest::addColumn<std::uint16_t>("held");
        QTest::newRow("plain") << std::uint16_t(0);
        QTest::newRow("CapsLock") << capsLock;
        QTest::newRow("NumLock") << numLock;
        QTest::newRow("both") << std::uint16_t(numLock | capsLock);
    }
    void refusedWhileHeldElsewhere() {
        QFETCH(std::uint16_t, held);
        QVERIFY(m_other.grab(held));
        int runs = 0;
        QVERIFY(!HotKey::create([&runs] { ++runs; }));
        m_other.ungrab(held);
        QVERIFY(m_other.canGrabAll());

        // Nothing of the failed attempt stays behind to see these presses.
        const auto hotKey = HotKey::create([&runs] { ++runs; });
        QVERIFY(hotKey);
        pressHotKey();
        QTRY_COMPARE(runs, 1);
        settle();
        QCOMPARE(runs, 1);
    }

    void noHotKeyWithoutX11() {
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("RALLYLINE_HOTKEY_PROBE"), QStringLiteral("1"));
        probe.setProcessEnvironment(env);
        probe.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(probe.waitForFinished(20000));
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), 0);
        QVERIFY(m_other.canGrabAll());
    }
};

int main(int argc, char** argv) {
    // The probe for noHotKeyWithoutX11: exits 0 when no hot key could be made.
    if (qEnvironmentVariableIsSet("RALLYLINE_HOTKEY_PROBE")) {
        QGuiApplication app(argc, argv);
        return HotKey::create([] {}) ? 1 : 0;
    }
    QApplication app(argc, argv);
    TestHotKey test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hotkey.moc"
