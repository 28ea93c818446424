#include "platform/preferences.h"
#include "store/surfacememory.h"
#include "support/matchbuilder.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace rl;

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
        QTest::newRow("unreadable integer")
            << QVariant(QStringLiteral("noon")) << "integer" << QVariant(0ll);
        QTest::newRow("unreadable boolean hides the default")
            << QVariant(QStringLiteral("perhaps")) << "boolean" << QVariant(false);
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
