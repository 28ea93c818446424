#include "alerts/matchevents.h"
#include "alerts/notificationtext.h"
#include "cli/headless.h"
#include "list/listrules.h"
#include "model/statustext.h"
#include "platform/translations.h"
#include "settings/settingstext.h"
#include "store/matchlists.h"
#include "support/matchbuilder.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace rl;
using namespace rl::test;

namespace {

const QDateTime now = utc(2026, 3, 11, 12);

DateContext context() {
    return {now, QTimeZone::utc(), QLocale(QLocale::English, QLocale::UnitedStates)};
}

Match finished(const QString& score, Ending ending = Ending::Played) {
    Match m = liveMatch(score);
    m.state = MatchState::Finished;
    m.ending = ending;
    m.sides = scoredSides(score, ending == Ending::Played);
    m.sides[0].isWinner = true;
    return m;
}

QString sectionCount(qsizetype matches) {
    Match m = finished(QStringLiteral("6-4 6-4"));
    m.startDate = now.addDays(-2);
    return ListRules::sectionCount(MatchLists::groupByTournament(QList<Match>(matches, m)).first(),
                                   context());
}

// The texts a user meets most, each made by the code that shows it.
QStringList keyTexts() {
    const Match live =
        liveMatch(QStringLiteral("6-4 3-2"), {QStringLiteral("40"), QStringLiteral("AD")});
    return {
        ListRules::tabText(ListRules::ListTab::Upcoming),
        sectionCount(1),
        sectionCount(3),
        NotificationTexts::forEvent(MatchEvent::started(), live).title,
        NotificationTexts::forEvent(MatchEvent::setWon(2, 0), live).title,
        NotificationTexts::forEvent(MatchEvent::breakOfServe(1), live).title,
        NotificationTexts::forEvent(MatchEvent::matchPoint(0), live).title,
        NotificationTexts::forEvent(MatchEvent::ended(),
                                    finished(QStringLiteral("6-4 2-1"), Ending::Retired))
            .body,
        SettingsText::keyringNote(SettingsText::Secret::LiveKey, SecretStore::State::Unavailable,
                                  false, false),
        parseCommandLine({QStringLiteral("--bogus")}).error,
    };
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Translations::install(QStringLiteral("en")); }

    void keyTextsPerLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("English")
            << "en"
            << QStringList{"Upcoming",
                           "1 match",
                           "3 matches",
                           "Underway: Carlos Alcaraz v Jannik Sinner",
                           "Carlos Alcaraz takes set 2",
                           "Break: Jannik Sinner",
                           "Match point: Carlos Alcaraz",
                           "6-4 2-1 ret. · Swiss Indoors Basel",
                           "No keyring — a key entered here lasts until Rallyline quits",
                           "unknown option --bogus"};
        QTest::newRow("German") << "de"
                                << QStringList{"Demnächst",
                                               "1 Match",
                                               "3 Matches",
                                               "Matchbeginn: Carlos Alcaraz – Jannik Sinner",
                                               "Carlos Alcaraz gewinnt Satz 2",
                                               "Break: Jannik Sinner",
                                               "Matchball: Carlos Alcaraz",
                                               "6-4 2-1 Aufg. · Swiss Indoors Basel",
                                               "Kein Schlüsselbund — ein hier eingegebener "
                                               "Schlüssel gilt nur, bis Rallyline beendet wird",
                                               "unbekannte Option --bogus"};
        QTest::newRow("French") << "fr"
                                << QStringList{"À venir",
                                               "1 match",
                                               "3 matchs",
                                               "C’est parti\u202f: Carlos Alcaraz – Jannik Sinner",
                                               "Carlos Alcaraz remporte le set 2",
                                               "Break\u202f: Jannik Sinner",
                                               "Balle de match\u202f: Carlos Alcaraz",
                                               "6-4 2-1 ab. · Swiss Indoors Basel",
                                               "Pas de trousseau — une clé saisie ici est "
                                               "conservée jusqu’à la fermeture de Rallyline",
                                               "option inconnue --bogus"};
        QTest::newRow("Spanish") << "es"
                                 << QStringList{"Próximos",
                                                "1 partido",
                                                "3 partidos",
                                                "En juego: Carlos Alcaraz vs. Jannik Sinner",
                                                "Carlos Alcaraz se lleva el set 2",
                                                "Break de Jannik Sinner",
                                                "Bola de partido: Carlos Alcaraz",
                                                "6-4 2-1 ret. · Swiss Indoors Basel",
                                                "Sin llavero — una clave introducida aquí se "
                                                "conserva hasta que se cierre Rallyline",
                                                "opción desconocida --bogus"};
        QTest::newRow("Italian") << "it"
                                 << QStringList{"Prossime",
                                                "1 partita",
                                                "3 partite",
                                                "In campo: Carlos Alcaraz vs Jannik Sinner",
                                                "Carlos Alcaraz si aggiudica il set 2",
                                                "Break: Jannik Sinner",
                                                "Match point: Carlos Alcaraz",
                                                "6-4 2-1 rit. · Swiss Indoors Basel",
                                                "Nessun portachiavi — una chiave inserita qui "
                                                "resta valida fino alla chiusura di Rallyline",
                                                "opzione sconosciuta --bogus"};
    }
    void keyTextsPerLanguage() {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        Translations::install(language);
        QCOMPARE(keyTexts(), texts);
    }

    void languageFollowsTheLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << "de_DE"
                                << "de";
        QTest::newRow("Swiss Italian") << "it_CH"
                                       << "it";
        QTest::newRow("Canadian French") << "fr_CA"
                                         << "fr";
        QTest::newRow("Latin American Spanish") << "es_419"
                                                << "es";
        QTest::newRow("British English") << "en_GB"
                                         << "en";
        QTest::newRow("not shipped") << "pt_BR"
                                     << "en";
        QTest::newRow("C") << "C"
                           << "en";
    }
    void languageFollowsTheLocale() {
        QFETCH(QString, locale);
        QFETCH(QString, language);
        QCOMPARE(Translations::languageFor(QLocale(locale)), language);
    }

    // The program as started from a desktop in another language: what people read is
    // translated, what programs read stays English.
    void theProgramSpeaksTheDesktopsLanguage_data() {
        QTest::addColumn<QString>("languages");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain list") << "de" << QStringList{"--print"} << "\nDEMNÄCHST\n";
        QTest::newRow("first language that ships")
            << "pt_BR:it" << QStringList{"--print"} << "\nPROSSIME\n";
        QTest::newRow("misuse") << "fr" << QStringList{"--bogus"}
                                << "rallyline: option inconnue --bogus\n";
        QTest::newRow("JSON stays English")
            << "de" << QStringList{"--print", "--json"} << "\"summary\": \"Rallyline Demo: ";
    }
    void theProgramSpeaksTheDesktopsLanguage() {
        QFETCH(QString, languages);
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LANGUAGE"), languages);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"),
                           home.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        QProcess app;
        app.setProcessEnvironment(environment);
        app.start(QStringLiteral(RALLYLINE_DEMO_EXECUTABLE), arguments);
        QVERIFY(app.waitForFinished(20000));
        const QString output =
            QString::fromUtf8(app.readAllStandardOutput() + app.readAllStandardError());
        QVERIFY2(output.contains(expected), qPrintable(output));
        if (arguments.contains(QStringLiteral("--json"))) {
            const QJsonObject document = QJsonDocument::fromJson(output.toUtf8()).object();
            QVERIFY2(document.value(QStringLiteral("summary"))
                         .toString()
                         .contains(QStringLiteral(" versus ")),
                     qPrintable(output.left(400)));
            QVERIFY(document.value(QStringLiteral("sourceLabel")).toString() ==
                    QStringLiteral("Simulated"));
        }
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
