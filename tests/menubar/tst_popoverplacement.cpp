#include "menubar/notraynotice.h"
#include "menubar/popoverwindow.h"
#include "platform/x11desktop.h"

#include <QTest>

using namespace rl;

// Where the popover opens, with or without a click, and which platform the tray app asks for.
class TestPopoverPlacement : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A 1920 x 1080 screen with a 30-pixel panel on one edge; the popover is 400 x 500.
    void besideTheTray_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QPoint>("position");
        const QRect top(0, 30, 1920, 1050), bottom(0, 0, 1920, 1050), left(30, 0, 1890, 1080),
            right(0, 0, 1890, 1080);
        // An XEmbed icon's rectangle: the popover starts below it, never over it.
        QTest::newRow("top panel, icon") << top << QRect(1000, 3, 24, 24) << QPoint(811, 34);
        QTest::newRow("top panel, tall icon") << top << QRect(1000, 0, 24, 40) << QPoint(811, 43);
        QTest::newRow("bottom panel, icon")
            << bottom << QRect(1000, 1053, 24, 24) << QPoint(811, 545);
        QTest::newRow("left panel, icon") << left << QRect(3, 900, 24, 24) << QPoint(34, 575);
        QTest::newRow("right panel, icon")
            << right << QRect(1893, 900, 24, 24) << QPoint(1485, 575);
        QTest::newRow("right panel near the top: kept inside")
            << right << QRect(1893, 10, 24, 24) << QPoint(1485, 4);
        QTest::newRow("icon at the right end: kept inside")
            << top << QRect(1890, 3, 24, 24) << QPoint(1515, 34);
    }
    void besideTheTray() {
        QFETCH(QRect, available);
        QFETCH(QRect, anchor);
        QFETCH(QPoint, position);
        QCOMPARE(popoverPosition(available, QRect(0, 0, 1920, 1080), anchor, QSize(400, 500)),
                 position);
    }

    // Opened without a click, the popover goes to the panel's tray end, found from what the
    // panel takes off the screen.
    void atThePanelEdge_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("position"); // where the popover then opens
        QTest::newRow("top panel") << QRect(0, 30, 1920, 1050) << QPoint(1515, 34);
        QTest::newRow("bottom panel") << QRect(0, 0, 1920, 1050) << QPoint(1515, 545);
        QTest::newRow("left panel") << QRect(48, 0, 1872, 1080) << QPoint(52, 575);
        QTest::newRow("right panel") << QRect(0, 0, 1872, 1080) << QPoint(1467, 575);
        QTest::newRow("top and left panels") << QRect(48, 30, 1872, 1050) << QPoint(1515, 34);
    }
    void atThePanelEdge() {
        QFETCH(QRect, available);
        QFETCH(QPoint, position);
        const QRect screen(0, 0, 1920, 1080);
        const std::optional<QRect> anchor = panelAnchor(available, screen);
        QVERIFY(anchor);
        QVERIFY(!available.contains(anchor->center()));
        QCOMPARE(popoverPosition(available, screen, *anchor, QSize(400, 500)), position);
    }
    // Plasma 6 draws a floating panel 8 px inside the strip it reserves: the popover keeps its
    // 4 px from what is drawn, both as an X11 window and as a layer surface. Figures from
    // Plasma 6.3 on 1280 x 800: a 44 px bottom panel, the icon activated at (1100, 769).
    void offAFloatingPanel_data() {
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("bottom"); // the popover's lowest row
        QTest::addColumn<int>("layerMargin");
        QTest::newRow("docked") << 0 << 750 << 4;
        QTest::newRow("floating") << 8 << 742 << 12;
    }
    void offAFloatingPanel() {
        QFETCH(int, gap);
        QFETCH(int, bottom);
        QFETCH(int, layerMargin);
        const QRect screen(0, 0, 1280, 800), available(0, 0, 1280, 756), click(1100, 769, 1, 1);
        const QSize size(400, 500);
        const QPoint at =
            popoverPosition(awayFromPanels(available, screen, gap), screen, click, size);
        QCOMPARE(at.y() + size.height() - 1, bottom);
        QCOMPARE(layerPlacement(screen, click, size, gap).margins.bottom(), layerMargin);
        QCOMPARE(layerPlacement(screen, QRect(1100, 10, 1, 1), size, gap).margins.top(),
                 layerMargin);
    }

    // The popover never runs off a short screen: as tall as the screen less its panels, the
    // floating gap and a margin at each end.
    void roomOnTheScreen_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("room");
        const QRect plasma(0, 0, 1280, 756); // a 44 px bottom panel on 1280 x 800
        QTest::newRow("X11, docked panel") << int(PopoverMode::X11) << plasma << 0 << 748;
        QTest::newRow("X11, floating panel") << int(PopoverMode::X11) << plasma << 8 << 740;
        QTest::newRow("X11, i3bar") << int(PopoverMode::X11) << QRect(0, 24, 1280, 776) << 0 << 768;
        // Natively the screen's panels are unknown: room for one of 48 px.
        QTest::newRow("layer shell, floating")
            << int(PopoverMode::LayerShell) << QRect(0, 0, 1280, 800) << 8 << 728;
    }
    void roomOnTheScreen() {
        QFETCH(int, mode);
        QFETCH(QRect, available);
        QFETCH(int, gap);
        QFETCH(int, room);
        QCOMPARE(popoverRoom(PopoverMode(mode), available, QRect(0, 0, 1280, 800), gap), room);
    }

    // Which desktops float their panels, from the session and plasmashellrc.
    void floatingPanelGap_data() {
        QTest::addColumn<QString>("session"); // KDE_SESSION_VERSION
        QTest::addColumn<QString>("config");
        QTest::addColumn<int>("gap");
        const QString floats = QStringLiteral(
            "[PlasmaViews][Panel 2]\nfloating=1\n\n[PlasmaViews][Panel 2][Defaults]\n"
            "thickness=44\n");
        const QString docked =
            QStringLiteral("[PlasmaViews][Panel 2]\nfloating=0\n[PlasmaViews][Panel 2][Defaults]\n"
                           "floating=1\n");
        QTest::newRow("not Plasma") << "" << floats << 0;
        QTest::newRow("Plasma 5") << "5" << floats << 0;
        QTest::newRow("Plasma 6, no file yet") << "6"
                                               << "" << 8;
        QTest::newRow("Plasma 6, floating") << "6" << floats << 8;
        QTest::newRow("Plasma 6, docked") << "6" << docked << 0;
        QTest::newRow("Plasma 6, a panel never switched")
            << "6" << QStringLiteral("[PlasmaViews][Panel 7]\npanelLengthMode=1\n") + docked << 8;
    }
    void floatingPanelGap() {
        QFETCH(QString, session);
        QFETCH(QString, config);
        QFETCH(int, gap);
        QProcessEnvironment environment;
        if (!session.isEmpty())
            environment.insert(QStringLiteral("KDE_SESSION_VERSION"), session);
        QCOMPARE(rl::floatingPanelGap(environment, config), gap);
    }

    void noPanelNoAnchor() {
        const QRect screen(0, 0, 1280, 800);
        QCOMPARE(panelAnchor(screen, screen), std::nullopt);
    }

    // Opened by a click the popover attaches to the tray; by key, to the tray's last click, else
    // to the pointer's panel, else (natively on Wayland) to the top right, else to the pointer.
    void anchorWhenOpened_data() {
        QTest::addColumn<std::optional<QRect>>("fromTray");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<bool>("pointerKnown");
        QTest::addColumn<QRect>("anchor");
        const QRect topPanel(0, 30, 1920, 1050);
        const QRect noPanel(0, 0, 1920, 1080);
        const QRect tray(1800, 4, 22, 22);
        const QRect pointer(QPoint(700, 500), QSize(1, 1));
        const QRect topRight(QPoint(1919, 0), QSize(1, 1));
        QTest::newRow("the tray, now or last time")
            << std::optional(tray) << topPanel << true << tray;
        QTest::newRow("X11: the panel's far end") << std::optional<QRect>() << topPanel << true
                                                  << QRect(QPoint(1918, 0), QPoint(1919, 29));
        QTest::newRow("X11 without a panel: the pointer")
            << std::optional<QRect>() << noPanel << true << pointer;
        QTest::newRow("Wayland: the top right")
            << std::optional<QRect>() << noPanel << false << topRight;
        QTest::newRow("Wayland with a tray click")
            << std::optional(tray) << noPanel << false << tray;
    }
    void anchorWhenOpened() {
        QFETCH(std::optional<QRect>, fromTray);
        QFETCH(QRect, available);
        QFETCH(bool, pointerKnown);
        QFETCH(QRect, anchor);
        AnchorFacts facts;
        facts.fromTray = fromTray;
        facts.pointer = QPoint(700, 500);
        facts.available = available;
        facts.screen = QRect(0, 0, 1920, 1080);
        facts.pointerKnown = pointerKnown;
        QCOMPARE(popoverAnchor(facts), anchor);
    }

    // One decision per platform: X11 (also through Xwayland) places the window itself; native
    // Wayland hands it to the compositor as a layer surface where offered; a desktop without a
    // tray gets a titled window everywhere.
    void modePerPlatform_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("layerShell");
        QTest::addColumn<bool>("framed");
        QTest::addColumn<int>("mode");
        using M = PopoverMode;
        QTest::newRow("X11") << "xcb" << false << false << int(M::X11);
        QTest::newRow("X11, no tray") << "xcb" << false << true << int(M::Framed);
        QTest::newRow("sway, KWin") << "wayland" << true << false << int(M::LayerShell);
        QTest::newRow("sway, Qt's EGL plugin name")
            << "wayland-egl" << true << false << int(M::LayerShell);
        QTest::newRow("GNOME natively") << "wayland" << false << false << int(M::PlainWayland);
        QTest::newRow("layer shell, no tray") << "wayland" << true << true << int(M::Framed);
    }
    void modePerPlatform() {
        QFETCH(QString, platform);
        QFETCH(bool, layerShell);
        QFETCH(bool, framed);
        QFETCH(int, mode);
        QCOMPARE(int(popoverMode(platform, layerShell, framed)), mode);
    }

    // Which window managers centre a floating window again on each resize: sway, found by its
    // socket or the desktop's name.
    void centringWindowManagers_data() {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<bool>("centres");
        QTest::newRow("sway's socket")
            << QStringList{"SWAYSOCK=/run/user/1000/sway-ipc.sock"} << true;
        QTest::newRow("desktop named sway") << QStringList{"XDG_CURRENT_DESKTOP=sway"} << true;
        QTest::newRow("one of several names")
            << QStringList{"XDG_CURRENT_DESKTOP=wlroots:sway"} << true;
        QTest::newRow("GNOME") << QStringList{"XDG_CURRENT_DESKTOP=ubuntu:GNOME"} << false;
        QTest::newRow("i3") << QStringList{"I3SOCK=/run/user/1000/i3/ipc"} << false;
        QTest::newRow("a name that contains it")
            << QStringList{"XDG_CURRENT_DESKTOP=swayfx-ish"} << false;
        QTest::newRow("nothing said") << QStringList{} << false;
    }
    void centringWindowManagers() {
        QFETCH(QStringList, environment);
        QFETCH(bool, centres);
        QProcessEnvironment env;
        for (const QString& pair : environment)
            env.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
        QCOMPARE(centresOnResize(env), centres);
    }

    // The layer surface hangs from the corner nearest the tray and centres on the item where
    // the screen leaves room, 4 px from the panel's edge and from the screen's sides.
    void layerSurfaceAtTheTray_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<bool>("top");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QMargins>("margins"); // left, top, right, bottom
        const QRect hd(0, 0, 1920, 1080);
        QTest::newRow("waybar's tray at the far right")
            << hd << QRect(1800, 2, 20, 20) << true << true << QMargins(0, 4, 4, 0);
        QTest::newRow("an item further in: centred on it")
            << hd << QRect(1400, 5, 20, 20) << true << true << QMargins(0, 4, 310, 0);
        QTest::newRow("Plasma's bottom panel")
            << hd << QRect(1700, 1050, 24, 24) << false << true << QMargins(0, 0, 8, 4);
        QTest::newRow("bottom left, against the side")
            << hd << QRect(100, 1060, 1, 1) << false << false << QMargins(4, 0, 0, 4);
        QTest::newRow("top left, centred on the click")
            << hd << QRect(500, 10, 1, 1) << true << false << QMargins(300, 4, 0, 0);
        QTest::newRow("the second screen's corner")
            << QRect(1920, 0, 1280, 800) << QRect(3100, 5, 1, 1) << true << true
            << QMargins(0, 4, 4, 0);
    }
    void layerSurfaceAtTheTray() {
        QFETCH(QRect, screen);
        QFETCH(QRect, anchor);
        QFETCH(bool, top);
        QFETCH(bool, right);
        QFETCH(QMargins, margins);
        const LayerPlacement placement = layerPlacement(screen, anchor, QSize(400, 500));
        QCOMPARE(placement.top, top);
        QCOMPARE(placement.right, right);
        QCOMPARE(placement.margins, margins);
    }

    void platformForTheTrayApp_data() {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<bool>("layerShell");
        QTest::addColumn<QByteArray>("platform"); // empty: Qt's own choice
        const QString wayland = QStringLiteral("WAYLAND_DISPLAY=wayland-1");
        const QString x11 = QStringLiteral("DISPLAY=:0");
        const QString user = QStringLiteral("QT_QPA_PLATFORM=wayland");
        QTest::newRow("GNOME with Xwayland")
            << QStringList{wayland, x11} << false << QByteArray("xcb");
        QTest::newRow("sway with Xwayland: native, X11 without Qt's Wayland plugin")
            << QStringList{wayland, x11} << true << QByteArray("wayland;xcb");
        QTest::newRow("Wayland without Xwayland") << QStringList{wayland} << true << QByteArray();
        QTest::newRow("X11") << QStringList{x11} << false << QByteArray();
        QTest::newRow("native Wayland asked for")
            << QStringList{wayland, x11, QStringLiteral("RALLYLINE_WAYLAND=1")} << false
            << QByteArray();
        QTest::newRow("X11 asked for on sway")
            << QStringList{wayland, x11, QStringLiteral("RALLYLINE_WAYLAND=0")} << true
            << QByteArray("xcb");
        QTest::newRow("the user's platform")
            << QStringList{wayland, x11, user} << true << QByteArray();
    }
    void platformForTheTrayApp() {
        QFETCH(QStringList, environment);
        QFETCH(bool, layerShell);
        QFETCH(QByteArray, platform);
        QProcessEnvironment env;
        for (const QString& entry : environment)
            env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
        QCOMPARE(trayAppPlatform(env, [layerShell] { return layerShell; }).value_or(QByteArray()),
                 platform);
    }

    // The app's own choices (platform, no GL) are for itself: programs it starts get the
    // session's.
    void childrenGetTheSessionsEnvironment_data() {
        QTest::addColumn<QByteArray>("atLaunch"); // null: unset
        QTest::addColumn<QByteArray>("chosen");
        QTest::addColumn<QByteArray>("quickBackend"); // the user's
        QTest::addColumn<bool>("glKeptAway");
        QTest::newRow("the app chose X11")
            << QByteArray() << QByteArray("xcb") << QByteArray() << true;
        QTest::newRow("the user's own platform")
            << QByteArray("wayland") << QByteArray("wayland") << QByteArray() << true;
        QTest::newRow("the user wants the GPU")
            << QByteArray() << QByteArray("wayland") << QByteArray("rhi") << false;
    }
    void childrenGetTheSessionsEnvironment() {
        QFETCH(QByteArray, atLaunch);
        QFETCH(QByteArray, chosen);
        QFETCH(QByteArray, quickBackend);
        QFETCH(bool, glKeptAway);
        qunsetenv("QT_QPA_PLATFORM");
        qunsetenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION");
        qunsetenv("QT_XCB_GL_INTEGRATION");
        qunsetenv("QT_QUICK_BACKEND");
        if (!atLaunch.isNull())
            qputenv("QT_QPA_PLATFORM", atLaunch);
        if (!quickBackend.isNull())
            qputenv("QT_QUICK_BACKEND", quickBackend);
        qputenv("XDG_ACTIVATION_TOKEN", "token-of-this-launch");
        qputenv("DESKTOP_STARTUP_ID", "id-of-this-launch");
        const QProcessEnvironment launch = QProcessEnvironment::systemEnvironment();
        qputenv("QT_QPA_PLATFORM", chosen);
        keepGLAway(launch);
        QCOMPARE(qEnvironmentVariableIsSet("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"), glKeptAway);
        QCOMPARE(qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"), glKeptAway);
        restoreChildEnvironment(launch);
        const QProcessEnvironment child = QProcessEnvironment::systemEnvironment();
        QCOMPARE(child.contains(QStringLiteral("QT_QPA_PLATFORM")), !atLaunch.isNull());
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), atLaunch);
        QVERIFY(!child.contains(QStringLiteral("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION")));
        QVERIFY(!child.contains(QStringLiteral("QT_XCB_GL_INTEGRATION")));
        qunsetenv("QT_QUICK_BACKEND");
        QVERIFY(!child.contains(QStringLiteral("XDG_ACTIVATION_TOKEN")));
        QVERIFY(!child.contains(QStringLiteral("DESKTOP_STARTUP_ID")));
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    void noTrayNoticeNamesTheWayBack() {
        const QString app = QStringLiteral("Rallyline");
        const NoTrayNotice gnome = noTrayNotice(QStringLiteral("ubuntu:GNOME"), true, app);
        QVERIFY(gnome.body.contains(QStringLiteral("AppIndicator")));
        QVERIFY(gnome.body.contains(QStringLiteral("Ctrl+Alt+T")));
        const NoTrayNotice other = noTrayNotice(QStringLiteral("sway"), false, app);
        QVERIFY(!other.body.contains(QStringLiteral("AppIndicator")));
        QVERIFY(!other.body.contains(QStringLiteral("Ctrl+Alt+T")));
        QVERIFY(other.body.contains(QStringLiteral("launch Rallyline again"), Qt::CaseInsensitive));
        // The demo build names itself: "Rallyline" in the app grid is the other program.
        const NoTrayNotice demo =
            noTrayNotice(QStringLiteral("GNOME"), false, QStringLiteral("Rallyline Demo"));
        QCOMPARE(demo.title, QStringLiteral("Rallyline Demo has no tray icon"));
        QVERIFY(demo.body.contains(QStringLiteral("keep Rallyline Demo in the top bar")));
        QVERIFY(
            demo.body.endsWith(QStringLiteral("Launch Rallyline Demo again to see the matches.")));
    }
};

QTEST_GUILESS_MAIN(TestPopoverPlacement)
#include "tst_popoverplacement.moc"
