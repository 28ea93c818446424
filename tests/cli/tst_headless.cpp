#include "support/fakehttpserver.h"
#include "support/fixtures.h"

#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace rl::test;

// The built executable against a fake ESPN serving the real documents, with its own HOME and
// configuration folder and no session bus.
class TestHeadless : public QObject {
    Q_OBJECT

    FakeHttpServer m_espn;
    QTemporaryDir m_home;

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("RALLYLINE_ESPN_BASE"), m_espn.base());
        env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
        return env;
    }

    // Exit code and standard output of one run.
    std::pair<int, QByteArray> run(const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(QStringLiteral(RALLYLINE_EXECUTABLE), arguments);
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
        }
        return {process.exitCode(), process.readAllStandardOutput()};
    }

    void serveFixtures() { serveUsOpen(m_espn); }

    // Written where the app keeps its preferences.
    void pin(const QString& id) {
        QSettings prefs(m_home.filePath(QStringLiteral("config/Rallyline/Rallyline.conf")),
                        QSettings::IniFormat);
        prefs.setValue(QStringLiteral("pinnedMatchID"), id);
    }

private Q_SLOTS:
    void printJson() {
        serveFixtures();
        pin(QStringLiteral("atp-184503"));
        const auto [code, output] = run({QStringLiteral("--print"), QStringLiteral("--json")});
        QCOMPARE(code, 0);
        const QJsonObject doc = QJsonDocument::fromJson(output).object();
        QCOMPARE(doc.value(QStringLiteral("sourceLabel")).toString(), QStringLiteral("ESPN"));
        QVERIFY(doc.value(QStringLiteral("errorMessage")).isNull());
        QCOMPARE(doc.value(QStringLiteral("headline")).toString(), QStringLiteral("atp-184503"));
        QVERIFY(doc.value(QStringLiteral("summary"))
                    .toString()
                    .startsWith(QStringLiteral(
                        "Rallyline: Sebastian Gorzny versus Cruz Hewitt, live, set 3")));
        QCOMPARE(doc.value(QStringLiteral("live")).toArray().size(), 3);
        const QJsonArray matches = doc.value(QStringLiteral("matches")).toArray();
        QCOMPARE(matches.size(), 15);
        QJsonObject womens;
        for (const auto& m : matches) {
            if (m.toObject().value(QStringLiteral("id")).toString() == u"wta-184716")
                womens = m.toObject();
        }
        QCOMPARE(womens.value(QStringLiteral("tour")).toString(), QStringLiteral("wta"));
        QCOMPARE(womens.value(QStringLiteral("setsToWin")).toInt(), 2);
        QCOMPARE(womens.value(QStringLiteral("badge")).toString(), QStringLiteral("Slam"));
        QCOMPARE(womens.value(QStringLiteral("state")).toString(), QStringLiteral("live"));
        QCOMPARE(womens.value(QStringLiteral("startDate")).toString(),
                 QStringLiteral("2026-08-24T18:50:00Z"));
        QCOMPARE(womens.value(QStringLiteral("surface"))
                     .toObject()
                     .value(QStringLiteral("kind"))
                     .toString(),
                 QStringLiteral("Hard"));
        const QJsonObject side = womens.value(QStringLiteral("sides")).toArray().first().toObject();
        QCOMPARE(side.value(QStringLiteral("name")).toString(), QStringLiteral("Claire Liu"));
        QCOMPARE(side.value(QStringLiteral("sets")).toArray().size(), 3);
    }

    void printPlain() {
        serveFixtures();
        const auto [code, output] = run({QStringLiteral("--print")});
        QCOMPARE(code, 0);
        const QString text = QString::fromUtf8(output);
        QVERIFY2(text.contains(QStringLiteral(
                     "LIVE\n  ATP · Winston-Salem Open\n    Gorzny v Hewitt 6-1 6-7 2-2")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("UPCOMING")));
    }

    void printFailsWithoutAnything() {
        m_espn.answer(500, "{}");
        const auto [code, output] = run({QStringLiteral("--print"), QStringLiteral("--json")});
        QCOMPARE(code, 1);
        const QJsonObject doc = QJsonDocument::fromJson(output).object();
        QCOMPARE(doc.value(QStringLiteral("errorMessage")).toString(),
                 QStringLiteral("Server error 500"));
        QVERIFY(doc.value(QStringLiteral("matches")).toArray().isEmpty());
    }

    void watchPrintsUpdates() {
        serveFixtures();
        pin(QStringLiteral("atp-184503"));
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(QStringLiteral(RALLYLINE_EXECUTABLE),
                      {QStringLiteral("--watch"), QStringLiteral("--json")});
        QVERIFY(process.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(process.canReadLine(), 20000);
        const QJsonObject line = QJsonDocument::fromJson(process.readLine()).object();
        process.kill();
        process.waitForFinished();
        QCOMPARE(line.value(QStringLiteral("type")).toString(), QStringLiteral("update"));
        QCOMPARE(line.value(QStringLiteral("liveCount")).toInt(), 3);
        QCOMPARE(line.value(QStringLiteral("headline")).toString(), QStringLiteral("atp-184503"));
    }

    // The tray label for status bars: a line whenever it changes, first before any data.
    void barFollowsTheLabel() {
        serveFixtures();
        pin(QStringLiteral("atp-184503"));
        const auto lines = [this](const QStringList& arguments, int count) {
            QProcess process;
            process.setProcessEnvironment(environment());
            process.start(QStringLiteral(RALLYLINE_EXECUTABLE), arguments);
            process.waitForStarted();
            QList<QByteArray> read;
            QElapsedTimer waited;
            waited.start();
            while (read.size() < count && waited.elapsed() < 20000) {
                if (process.canReadLine())
                    read << process.readLine().chopped(1);
                else
                    process.waitForReadyRead(200);
            }
            process.kill();
            process.waitForFinished();
            return read;
        };
        const auto json = lines({QStringLiteral("--bar"), QStringLiteral("--json")}, 2);
        QCOMPARE(json.size(), 2);
        const QJsonObject before = QJsonDocument::fromJson(json[0]).object();
        QCOMPARE(before.value(QStringLiteral("class")).toString(), QStringLiteral("idle"));
        QCOMPARE(before.value(QStringLiteral("alt")).toString(), QStringLiteral("racket"));
        QCOMPARE(before.value(QStringLiteral("tooltip")).toString(), QStringLiteral("Rallyline"));
        const QJsonObject live = QJsonDocument::fromJson(json[1]).object();
        QCOMPARE(live.value(QStringLiteral("class")).toString(), QStringLiteral("live"));
        QCOMPARE(live.value(QStringLiteral("alt")).toString(), QStringLiteral("scoreboard"));
        QVERIFY(live.value(QStringLiteral("tooltip"))
                    .toString()
                    .startsWith(QStringLiteral("Rallyline: Sebastian Gorzny versus Cruz Hewitt")));
        const QString text = live.value(QStringLiteral("text")).toString();
        QVERIFY2(text.contains(QStringLiteral("GORZNY")) && text.contains(QStringLiteral(" │ ")),
                 qPrintable(text));

        const auto plain = lines({QStringLiteral("--bar")}, 2);
        QCOMPARE(plain.value(0), QByteArray());
        QCOMPARE(QString::fromUtf8(plain.value(1)), text);
    }

    // Anything the usage does not describe is refused before any mode starts.
    void misusedOptions_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown") << QStringList{"--bogus"} << "unknown option --bogus";
        QTest::newRow("unknown beside a mode")
            << QStringList{"--watch", "-x"} << "unknown option -x";
        QTest::newRow("a stray word") << QStringList{"--print", "now"} << "unknown option now";
        QTest::newRow("json alone")
            << QStringList{"--json"} << "--json goes with --print, --watch or --bar";
        QTest::newRow("json with toggle")
            << QStringList{"--toggle", "--json"} << "--json goes with --print, --watch or --bar";
        QTest::newRow("snapshot without a directory")
            << QStringList{"--snapshot"} << "--snapshot needs a directory";
        QTest::newRow("snapshot followed by an option")
            << QStringList{"--snapshot", "--json"} << "--snapshot needs a directory";
        QTest::newRow("two modes")
            << QStringList{"--print", "--watch"} << "--print and --watch do not go together";
        QTest::newRow("bar and toggle")
            << QStringList{"--bar", "--toggle"} << "--toggle and --bar do not go together";
        QTest::newRow("snapshot and print") << QStringList{"--snapshot", "out", "--print"}
                                            << "--snapshot and --print do not go together";
        QTest::newRow("twice") << QStringList{"--bar", "--bar"} << "--bar given twice";
        QTest::newRow("Qt's option without its value")
            << QStringList{"--toggle", "-session"} << "-session needs a value";
    }
    void misusedOptions() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        serveFixtures();
        const qsizetype requestsBefore = m_espn.requests().size();
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(QStringLiteral(RALLYLINE_EXECUTABLE), arguments);
        const bool finished = process.waitForFinished(5000);
        if (!finished) {
            process.kill();
            process.waitForFinished();
        }
        QVERIFY2(finished, "started a mode instead");
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 2);
        QCOMPARE(process.readAllStandardOutput(), QByteArray());
        const QString stderrText = QString::fromUtf8(process.readAllStandardError());
        QCOMPARE(stderrText.section(u'\n', 0, 0), QStringLiteral("rallyline: ") + error);
        QVERIFY(
            stderrText.contains(QStringLiteral("Usage: rallyline [--print | --watch | --bar]")));
        QCOMPARE(m_espn.requests().size(), requestsBefore);
    }

    // A session manager restores the app with Qt's own options (`-session ID`, `-name`): they
    // go to Qt, and the rest of the line still means what it says.
    void qtOptionsPassThrough_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("a restored session")
            << QStringList{"-session", "10d3f5c9a2000178", "-name", "rallyline", "--toggle"};
        QTest::newRow("two dashes, after the mode")
            << QStringList{"--toggle", "--session", "10d3f5c9a2000178", "-reverse"};
        QTest::newRow("a value that looks like ours")
            << QStringList{"-name", "--print", "--toggle"};
    }
    void qtOptionsPassThrough() {
        QFETCH(QStringList, arguments);
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(QStringLiteral(RALLYLINE_EXECUTABLE), arguments);
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 1);
        QCOMPARE(process.readAllStandardError(), QByteArray("Rallyline is not running.\n"));
    }

    // The usage's own forms still start what they name.
    void help() {
        const auto [code, output] = run({QStringLiteral("--help")});
        QCOMPARE(code, 0);
        QVERIFY(output.startsWith("Usage: rallyline"));
    }

    // A status bar that exits leaves our output on a dead pipe, and its children inherit its
    // ignored SIGPIPE: the mode ends with the reader instead of polling for nobody.
    void endsWhenTheReaderGoes_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("bar, reader gone") << "trap '' PIPE; \"$0\" --bar | head -n 1";
        QTest::newRow("bar json, reader gone") << "trap '' PIPE; \"$0\" --bar --json | head -n 1";
        QTest::newRow("watch, reader gone") << "trap '' PIPE; \"$0\" --watch | head -n 1";
        // Writes that fail outright, the first one before the loop even runs.
        QTest::newRow("bar, full device") << "\"$0\" --bar >/dev/full";
        QTest::newRow("watch, full device") << "\"$0\" --watch --json >/dev/full";
    }
    void endsWhenTheReaderGoes() {
        QFETCH(QString, command);
        // Killed after 15 s, which the pipeline's status then reports.
        command.replace(QStringLiteral("\"$0\""), QStringLiteral("timeout -s KILL 15 \"$0\""));
        QProcess shell;
        shell.setProcessEnvironment(environment());
        shell.start(QStringLiteral("bash"),
                    {QStringLiteral("-c"), QStringLiteral("set -o pipefail; ") + command,
                     QStringLiteral(RALLYLINE_DEMO_EXECUTABLE)});
        QVERIFY(shell.waitForFinished(30000));
        QCOMPARE(shell.exitCode(), 0);
    }

    // No display: the tray app cannot show, so it says so and watches in the terminal.
    void withoutADisplayTheAppWatches() {
        serveFixtures();
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(QStringLiteral(RALLYLINE_EXECUTABLE), QStringList());
        QVERIFY(process.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(process.canReadLine(), 20000);
        process.kill();
        process.waitForFinished();
        QCOMPARE(process.readAllStandardError().trimmed(),
                 QByteArray("No display: following the matches in the terminal instead."));
    }

    // The pictures README shows, rendered without a display.
    void snapshotWritesEveryPicture() {
        QTemporaryDir out;
        QProcess process;
        QProcessEnvironment env = environment();
        // Qt 6.4's offscreen platform never frees a destroyed Quick window's textures.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(RALLYLINE_DEMO_EXECUTABLE),
                      {QStringLiteral("--snapshot"), out.path()});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        const QList<std::pair<QString, QSize>> pictures{
            {QStringLiteral("tray-16.png"), QSize(16, 16)},
            {QStringLiteral("tray-22.png"), QSize(22, 22)},
            {QStringLiteral("tray-24.png"), QSize(24, 24)},
            {QStringLiteral("tray-48.png"), QSize(48, 48)},
            {QStringLiteral("label.png"), QSize()},
            {QStringLiteral("label-dark.png"), QSize()},
            {QStringLiteral("popover-live.png"), QSize()},
            {QStringLiteral("popover-upcoming-dark.png"), QSize()},
            {QStringLiteral("popover-past.png"), QSize()},
            {QStringLiteral("settings.png"), QSize()},
            {QStringLiteral("settings-dark.png"), QSize()}};
        for (const auto& [name, size] : pictures) {
            const QImage image(out.filePath(name));
            QVERIFY2(!image.isNull(), qPrintable(name));
            if (size.isValid())
                QCOMPARE(image.size(), size);
        }
        QCOMPARE(QImage(out.filePath(QStringLiteral("popover-live.png"))).width(), 400);
    }
};

QTEST_GUILESS_MAIN(TestHeadless)
#include "tst_headless.moc"
