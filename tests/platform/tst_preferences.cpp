#include "platform/preferences.h"
#include "store/surfacememory.h"
#include "support/matchbuilder.h"

#include "model/preferencekeys.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace rl;

namespace {

// What the preferences say on standard error, caught while alive.
class WarningCatcher {
public:
    WarningCatcher() {
        s_lines.clear();
        s_previous = qInstallMessageHandler(&WarningCatcher::handle);
    }
    ~WarningCatcher() { qInstallMessageHandler(s_previous); }
    QStringList lines() const { return s_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtWarningMsg && text.startsWith(QStringLiteral("rallyline: ")))
            s_lines << text;
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList s_lines;
};

void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Reads the key through the accessor that fits the expected value's type.
QVariant typedRead(const Preferences& prefs, const QString& key, const QVariant& expected) {
    switch (expected.typeId()) {
    case QMetaType::Bool:
        return prefs.boolean(key);
    case QMetaType::LongLong:
        return prefs.integer(key);
    case QMetaType::Double:
        return prefs.real(key);
    default:
        return prefs.string(key);
    }
}

} // namespace

class TestPreferences : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString file() const { return m_dir.filePath(QStringLiteral("prefs.ini")); }

private Q_SLOTS:
    void init() { QFile::remove(file()); }

    void layersStoredOverRegisteredOverEmpty() {
        Preferences prefs(file());
        prefs.registerDefaults({{QStringLiteral("alertSound"), true},
                                {QStringLiteral("alertQuietStart"), 1320},
                                {QStringLiteral("livePointsInterval"), 90.0}});
        prefs.registerDefaults({{QStringLiteral("alertSound"), false}}); // later layer wins
        QCOMPARE(prefs.boolean(QStringLiteral("alertSound")), false);
        QCOMPARE(prefs.integer(QStringLiteral("alertQuietStart")), 1320);
        QCOMPARE(prefs.real(QStringLiteral("livePointsInterval")), 90.0);
        QCOMPARE(prefs.string(QStringLiteral("pinnedMatchID")), QString());
        QCOMPARE(prefs.boolean(QStringLiteral("showDoubles")), false);
        QCOMPARE(prefs.integer(QStringLiteral("missing")), 0);
        QVERIFY(!prefs.contains(QStringLiteral("missing")));

        prefs.set(QStringLiteral("alertSound"), true);
        prefs.set(QStringLiteral("alertQuietStart"), 60);
        QCOMPARE(prefs.boolean(QStringLiteral("alertSound")), true);
        QCOMPARE(prefs.integer(QStringLiteral("alertQuietStart")), 60);
    }

    void valuesSurviveARestart() {
        {
            Preferences prefs(file());
            prefs.set(QStringLiteral("showDoubles"), true);
            prefs.set(QStringLiteral("listMaxHeight"), 512.5);
            prefs.set(QStringLiteral("alertQuietEnd"), 420);
            prefs.set(QStringLiteral("followedPlayers"),
                      QStringLiteral("Iga Świątek\nJannik Sinner"));
            prefs.set(QStringLiteral("apiSurfaces"),
                      QVariantMap{{QStringLiteral("atp|Open 13, Marseille"),
                                   QStringLiteral("hard|indoor")}});
        }
        Preferences prefs(file());
        QCOMPARE(prefs.boolean(QStringLiteral("showDoubles")), true);
        QCOMPARE(prefs.real(QStringLiteral("listMaxHeight")), 512.5);
        QCOMPARE(prefs.integer(QStringLiteral("alertQuietEnd")), 420);
        QCOMPARE(prefs.string(QStringLiteral("followedPlayers")),
                 QStringLiteral("Iga Świątek\nJannik Sinner"));
        QCOMPARE(prefs.value(QStringLiteral("apiSurfaces"))
                     .toMap()
                     .value(QStringLiteral("atp|Open 13, Marseille")),
                 QVariant(QStringLiteral("hard|indoor")));
    }

    void typedReadsOfStoredValues_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("real truncates to integer") << QVariant(7.6) << "integer" << QVariant(7ll);
        QTest::newRow("text real truncates")
            << QVariant(QStringLiteral("7.6")) << "integer" << QVariant(7ll);
        QTest::newRow("negative truncates toward zero")
            << QVariant(-7.6) << "integer" << QVariant(-7ll);
        QTest::newRow("unreadable integer falls back to the default")
            << QVariant(QStringLiteral("noon")) << "integer" << QVariant(99ll);
        QTest::newRow("unreadable boolean falls back to the default")
            << QVariant(QStringLiteral("perhaps")) << "boolean" << QVariant(true);
        QTest::newRow("NO") << QVariant(QStringLiteral("NO")) << "boolean" << QVariant(false);
        QTest::newRow("infinite real falls back to the default")
            << QVariant(QStringLiteral("inf")) << "real" << QVariant(99.0);
        QTest::newRow("YES") << QVariant(QStringLiteral("YES")) << "boolean" << QVariant(true);
        QTest::newRow("number as boolean") << QVariant(2) << "boolean" << QVariant(true);
        QTest::newRow("integer as real") << QVariant(30) << "real" << QVariant(30.0);
        QTest::newRow("number is no text") << QVariant(5) << "string" << QVariant(QString());
    }
    void typedReadsOfStoredValues() {
        QFETCH(QVariant, stored);
        QFETCH(QString, type);
        QFETCH(QVariant, expected);
        const QString key = QStringLiteral("someKey");
        {
            Preferences writer(file());
            writer.set(key, stored);
        }
        Preferences prefs(file()); // read back through the file, as after a restart
        prefs.registerDefaults({{key, type == u"boolean" ? QVariant(true) : QVariant(99)}});
        QVariant actual;
        if (type == u"integer")
            actual = prefs.integer(key);
        else if (type == u"boolean")
            actual = prefs.boolean(key);
        else if (type == u"real")
            actual = prefs.real(key);
        else
            actual = prefs.string(key);
        QCOMPARE(actual, expected);
    }

    // The app starts on the defaults for what it cannot read, keeps the rest, and says once on
    // standard error what it ignored.
    void damagedFiles_data() {
        static const char binary[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0\n\xff\xfe\x01\n";
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QVariantMap>("expected");
        QTest::addColumn<QString>("ignored");
        const QVariantMap defaults{{Keys::alertSound, true},
                                   {Keys::alertQuietStart, 1320ll},
                                   {Keys::listMaxHeight, 440.0},
                                   {Keys::pinnedMatchID, QString()}};
        QTest::newRow("binary garbage")
            << QByteArray::fromRawData(binary, sizeof binary - 1) << defaults << "4 damaged lines";
        QTest::newRow("word for a number")
            << QByteArray("[General]\nalertQuietStart=noon\n") << defaults << "alertQuietStart";
        QTest::newRow("word for a switch")
            << QByteArray("[General]\nalertSound=perhaps\n") << defaults << "alertSound";
        QTest::newRow("list for a text")
            << QByteArray("[General]\npinnedMatchID=atp-1, atp-2\n") << defaults << "pinnedMatchID";
        QTest::newRow("number out of range")
            << QByteArray("[General]\nlistMaxHeight=inf\nalertQuietStart=1e300\n") << defaults
            << "alertQuietStart, listMaxHeight";
        QTest::newRow("undecodable value")
            << QByteArray("[General]\nalertSound=@Variant(\\0\\0)\n") << defaults << "alertSound";
        QVariantMap kept = defaults;
        kept.insert(Keys::alertSound, false);
        kept.insert(Keys::listMaxHeight, 600.0);
        QTest::newRow("good keys beside bad ones")
            << QByteArray("[General]\nalertSound=false\nalertQuietStart=noon\n"
                          "listMaxHeight=600\npinnedMatchID=a, b\n")
            << kept << "pinnedMatchID, alertQuietStart";
        QVariantMap half = defaults;
        half.insert(Keys::alertSound, false);
        QTest::newRow("half-written")
            << QByteArray("[General]\nalertSound=false\nalertQuie") << half << "1 damaged line";
        QTest::newRow("broken section header")
            << QByteArray("[General\nalertSound=false\n") << half << "1 damaged line";
        QTest::newRow("sound file")
            << QByteArray("[General]\nalertSound=true\n") << defaults << QString();
    }
    void damagedFiles() {
        QFETCH(QByteArray, content);
        QFETCH(QVariantMap, expected);
        QFETCH(QString, ignored);
        WarningCatcher warnings;
        QTemporaryDir dir; // a fresh file: QSettings caches what it read per path
        const QString path = dir.filePath(QStringLiteral("prefs.ini"));
        writeFile(path, content);
        Preferences prefs(path);
        registerStandardDefaults(prefs);
        for (int round = 0; round < 2; ++round) {
            for (auto it = expected.begin(); it != expected.end(); ++it)
                QCOMPARE(typedRead(prefs, it.key(), it.value()), it.value());
            QTest::qWait(0);
        }
        QCOMPARE(warnings.lines(),
                 ignored.isEmpty()
                     ? QStringList()
                     : QStringList{QStringLiteral("rallyline: ignored unreadable preferences: ") +
                                   ignored + QStringLiteral(" (using defaults)")});

        // The next write keeps the good values and is no failure.
        QSignalSpy failed(&prefs, &Preferences::writeFailed);
        prefs.set(Keys::showDoubles, true);
        QCOMPARE(failed.size(), 0);
        QCOMPARE(prefs.writeError(), QString());
        Preferences reopened(path);
        QVERIFY(reopened.boolean(Keys::showDoubles));
        if (expected.value(Keys::alertSound) == false)
            QCOMPARE(reopened.boolean(Keys::alertSound), false);
    }

    // A change that cannot be written holds for this run, is said once on standard error and
    // reported with every failed write. The directory's parent is a file: unwritable even for
    // root.
    void unwritableLocation() {
        WarningCatcher warnings;
        writeFile(m_dir.filePath(QStringLiteral("blocker")), "x");
        Preferences prefs(m_dir.filePath(QStringLiteral("blocker/Rallyline/prefs.ini")));
        registerStandardDefaults(prefs);
        QSignalSpy failed(&prefs, &Preferences::writeFailed);
        QSignalSpy changed(&prefs, &Preferences::changed);
        prefs.set(Keys::alertSound, false);
        prefs.set(Keys::alertQuietStart, 60);
        prefs.remove(Keys::alertQuietStart);
        QCOMPARE(failed.size(), 3);
        QCOMPARE(changed.size(), 3);
        QVERIFY(failed.at(0).at(0).toString().startsWith(
            QStringLiteral("Settings could not be saved: ")));
        QCOMPARE(prefs.writeError(), failed.at(0).at(0).toString());
        QCOMPARE(prefs.boolean(Keys::alertSound), false);
        QCOMPARE(prefs.integer(Keys::alertQuietStart), 1320);
        QTest::qWait(0);
        QCOMPARE(warnings.lines().size(), 1);
        QVERIFY(warnings.lines().at(0).startsWith(
            QStringLiteral("rallyline: could not save preferences: ")));
        QVERIFY(warnings.lines().at(0).contains(prefs.fileName()));
    }

    // A damaged file leaves QSettings with a format error it keeps for good: a later write that
    // cannot go through (its directory gone, a file in its place) is reported all the same.
    void unwritableAfterADamagedFile() {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("config"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/prefs.ini");
        writeFile(path, "[General\nalertSound=false\n");
        WarningCatcher warnings;
        Preferences prefs(path);
        registerStandardDefaults(prefs);
        QSignalSpy failed(&prefs, &Preferences::writeFailed);
        prefs.set(Keys::showDoubles, true);
        QCOMPARE(failed.size(), 0);
        QVERIFY(QDir(folder).removeRecursively());
        writeFile(folder, "x"); // unwritable even for root
        prefs.set(Keys::showDoubles, false);
        QCOMPARE(failed.size(), 1);
        QVERIFY(prefs.writeError().contains(QStringLiteral("is not writable")));
    }

    void changeSignalForWritesAndRemovals() {
        Preferences prefs(file());
        QSignalSpy spy(&prefs, &Preferences::changed);
        prefs.set(QStringLiteral("globalShortcut"), false);
        prefs.remove(QStringLiteral("favoritePlayer")); // absent: nothing changes
        prefs.set(QStringLiteral("favoritePlayer"), QStringLiteral("x"));
        prefs.remove(QStringLiteral("favoritePlayer"));
        QCOMPARE(spy.size(), 3);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("globalShortcut"));
        QCOMPARE(spy.at(2).at(0).toString(), QStringLiteral("favoritePlayer"));
        QVERIFY(!prefs.contains(QStringLiteral("favoritePlayer")));
    }

    void surfaceMemoryRoundTrip() {
        Preferences prefs(file());
        Match fed =
            test::liveMatch(QStringLiteral("1-0"), {QStringLiteral("15"), QStringLiteral("0")});
        fed.tournament = QStringLiteral("Open Sud de France, Montpellier");
        fed.surface = CourtSurface{CourtSurface::Kind::Clay, true};
        QSignalSpy spy(&prefs, &Preferences::changed);
        SurfaceMemory::remember({fed}, prefs);
        SurfaceMemory::remember({fed}, prefs); // unchanged: not written again
        QCOMPARE(spy.size(), 1);

        Preferences reopened(file());
        Match later = fed;
        later.gamePoints.reset();
        later.surface = CourtSurface{CourtSurface::Kind::Hard, true};
        QList<Match> list{later};
        SurfaceMemory::applyRemembered(list, reopened);
        QCOMPARE(list[0].surface, (CourtSurface{CourtSurface::Kind::Clay, true}));
    }
};

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
