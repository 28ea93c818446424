#include "feeds/espndocument.h"
#include "feeds/espnservice.h"
#include "model/matchtexts.h"
#include "model/scoring.h"
#include "support/fixtures.h"
#include "support/matchbuilder.h"

#include <QTest>

using namespace rl;
using namespace rl::test;

namespace {

// One competition inside the smallest complete document.
QByteArray withCompetition(const QByteArray& competition) {
    return QByteArray(
               R"({"events":[{"id":"e1","name":"Open","groupings":[{"grouping":{"slug":"mens-singles"},"competitions":[)") +
           competition + "]}]}]}";
}

Match onlyMatch(const QByteArray& json, Tour tour = Tour::Atp) {
    const auto doc = EspnScoreboard::decode(json);
    if (!doc)
        qFatal("%s", qPrintable(doc.error().message()));
    const auto matches = EspnService::matches(doc.value(), tour);
    if (matches.size() != 1)
        qFatal("expected one match");
    return matches.first();
}

} // namespace

class TestEspnDocument : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodingRules_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error"); // empty: decodes

        QTest::newRow("empty object") << QByteArray("{}") << QString();
        QTest::newRow("null events") << QByteArray(R"({"events":null})") << QString();
        QTest::newRow("extra keys everywhere")
            << withCompetition(R"({"id":"1","x":[1,{}],"competitors":[{"order":1,"foo":"bar"}]})")
            << QString();
        QTest::newRow("status null") << withCompetition(R"({"id":"1","status":null})") << QString();
        QTest::newRow("status without type")
            << withCompetition(R"({"id":"1","status":{}})") << QString();
        QTest::newRow("whole number with fraction for an integer")
            << withCompetition(R"({"id":"1","competitors":[{"order":1.0}]})") << QString();
        QTest::newRow("event without id")
            << QByteArray(R"({"events":[{"id":"e1"},{"name":"Open"}]})")
            << QStringLiteral("events[1]: missing \"id\"");
        QTest::newRow("event id null") << QByteArray(R"({"events":[{"id":null}]})")
                                       << QStringLiteral("events[0]: missing \"id\"");
        QTest::newRow("order as text")
            << withCompetition(R"({"id":"1","competitors":[{"order":"1"}]})")
            << QStringLiteral("events[0].groupings[0].competitions[0].competitors[0].order: "
                              "expected an integer, found text");
        QTest::newRow("fractional integer")
            << withCompetition(R"({"id":"1","competitors":[{"order":1.5}]})")
            << QStringLiteral("order: expected an integer");
        QTest::newRow("integer beyond 64 bits")
            << withCompetition(
                   R"({"id":"1","competitors":[{"curatedRank":{"current":18446744073709551615}}]})")
            << QStringLiteral("curatedRank.current: expected an integer");
        QTest::newRow("object where a list belongs")
            << withCompetition(R"({"id":"1","competitors":{"order":1}})")
            << QStringLiteral("competitors: expected a list, found an object");
        QTest::newRow("number id") << withCompetition(R"({"id":1})")
                                   << QStringLiteral("competitions[0].id: expected text");
        QTest::newRow("set value as text")
            << withCompetition(R"({"id":"1","competitors":[{"linescores":[{"value":"6"}]}]})")
            << QStringLiteral("linescores[0].value: expected a number, found text");
        QTest::newRow("flag as text")
            << withCompetition(R"({"id":"1","competitors":[{"athlete":{"flag":"esp"}}]})")
            << QStringLiteral("athlete.flag: expected an object");
        QTest::newRow("root is a list")
            << QByteArray("[]") << QStringLiteral("the root: expected an object");
        QTest::newRow("not JSON") << QByteArray("<html>") << QStringLiteral("not valid JSON");
        QTest::newRow("truncated")
            << withCompetition(R"({"id":"1")").chopped(4) << QStringLiteral("not valid JSON");
        QTest::newRow("empty body") << QByteArray() << QStringLiteral("not valid JSON");
    }
    void decodingRules() {
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        const auto doc = EspnScoreboard::decode(json);
        if (error.isEmpty()) {
            QVERIFY2(doc.ok(), qPrintable(doc.ok() ? QString() : doc.error().message()));
            return;
        }
        QVERIFY(!doc.ok());
        QCOMPARE(doc.error().kind, FeedError::Kind::Decoding);
        QVERIFY2(doc.error().message().contains(error), qPrintable(doc.error().message()));
    }

    // Run under LeakSanitizer: a repeated key must free the list it replaces, also once that list
    // outgrew its inline storage.
    void repeatedKeysReplaceEarlierLists() {
        const QByteArray three = R"([{"order":1},{"order":2},{"order":3}])";
        const QByteArray sets =
            R"([{"value":1},{"value":2},{"value":3},{"value":4},{"value":5},{"value":6}])";
        const Match m = onlyMatch(withCompetition(
            R"({"id":"7","competitors":)" + three + R"(,"competitors":[{"order":1,"linescores":)" +
            sets + R"(,"linescores":[{"value":6}],"roster":{"athletes":)" + three +
            R"(,"athletes":[{"displayName":"A B"}]}},{"order":2}]})"));
        QCOMPARE(m.sides.size(), 2);
        QCOMPARE(m.sides[0].sets, (QList<SetScore>{{6, std::nullopt, false}}));
        QCOMPARE(m.sides[0].players, QStringList{QStringLiteral("A B")});

        QFile found(QStringLiteral(RALLYLINE_TEST_DATA "/fuzz/espn-three-competitors-leak.json"));
        QVERIFY(found.open(QIODevice::ReadOnly));
        const auto doc = EspnScoreboard::decode(found.readAll());
        QVERIFY(doc.ok());
        QCOMPARE(EspnService::withoutRepeats(EspnService::matches(doc.value(), Tour::Atp)).size(),
                 15);
    }

    void competitionMapping() {
        const Match m = onlyMatch(withCompetition(R"({
            "id":"42","date":"2026-08-24T19:35Z",
            "status":{"type":{"state":"in"}},
            "venue":{"court":"Court 5"},"round":{"displayName":"Round 1"},
            "competitors":[
              {"order":2,"winner":false,"linescores":[{"value":7,"tiebreak":5},{}],
               "athlete":{"displayName":"Carlo Example","flag":{"href":"/x/countries/500/ita.svg"}}},
              {"order":1,"possession":true,"curatedRank":{"current":12},
               "linescores":[{"value":6.0,"winner":true},{"value":6}],
               "athlete":{"displayName":"Dan Sample","shortName":"D. Sample",
                          "flag":{"href":"https:\/\/x\/countries\/500\/esp.png"}}}]})"));
        QCOMPARE(m.id, QStringLiteral("atp-42"));
        QCOMPARE(m.state, MatchState::Live);
        QCOMPARE(m.detail, QString());
        QCOMPARE(m.court, QStringLiteral("Court 5"));
        QCOMPARE(m.round, QStringLiteral("Round 1"));
        QCOMPARE(m.startDate, QDateTime(QDate(2026, 8, 24), QTime(19, 35), QTimeZone::utc()));
        QVERIFY(!m.gamePoints);
        QCOMPARE(m.sides.size(), 2);
        const Side& first = m.sides[0];
        QCOMPARE(first.name, QStringLiteral("Dan Sample"));
        QCOMPARE(first.shortName, QStringLiteral("Sample"));
        QCOMPARE(first.rank, 12);
        QCOMPARE(first.countries, QStringList{QStringLiteral("esp")});
        QVERIFY(first.isServing);
        QCOMPARE(first.sets, (QList<SetScore>{{6, std::nullopt, true}, {6, std::nullopt, false}}));
        const Side& second = m.sides[1];
        QCOMPARE(second.shortName, QStringLiteral("Carlo Example"));
        QVERIFY(second.countries.isEmpty());
        QCOMPARE(second.sets, (QList<SetScore>{{7, 5, false}, {0, std::nullopt, false}}));
    }

    void competitorOrder_data() {
        QTest::addColumn<QByteArray>("competitors");
        QTest::addColumn<QString>("names");
        QTest::newRow("2 then 1")
            << QByteArray(
                   R"([{"order":2,"athlete":{"displayName":"B"}},{"order":1,"athlete":{"displayName":"A"}}])")
            << "A,B";
        QTest::newRow("absent counts as 0")
            << QByteArray(
                   R"([{"order":1,"athlete":{"displayName":"A"}},{"athlete":{"displayName":"B"}}])")
            << "B,A";
        QTest::newRow("ties keep document order")
            << QByteArray(
                   R"([{"order":1,"athlete":{"displayName":"A"}},{"order":1,"athlete":{"displayName":"B"}},{"order":0}])")
            << "TBD,A,B";
    }
    void competitorOrder() {
        QFETCH(QByteArray, competitors);
        QFETCH(QString, names);
        const Match m =
            onlyMatch(withCompetition("{\"id\":\"1\",\"competitors\":" + competitors + "}"));
        QStringList actual;
        for (const Side& s : m.sides)
            actual << s.name;
        QCOMPARE(actual.join(u','), names);
    }

    void shortNames_data() {
        QTest::addColumn<QByteArray>("competitor");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QStringList>("players");
        QTest::newRow("initial dropped")
            << QByteArray(R"({"athlete":{"displayName":"Carlo Example","shortName":"C. Example"}})")
            << "Carlo Example"
            << "Example" << QStringList{"Carlo Example"};
        QTest::newRow("double initial")
            << QByteArray(R"({"athlete":{"shortName":"J.L.  Struff"}})") << "TBD"
            << "Struff" << QStringList{};
        QTest::newRow("surname only")
            << QByteArray(R"({"athlete":{"shortName":"Example"}})") << "TBD"
            << "Example" << QStringList{};
        QTest::newRow("no short name")
            << QByteArray(R"({"athlete":{"displayName":"Carlo Example"}})") << "Carlo Example"
            << "Carlo Example" << QStringList{"Carlo Example"};
        QTest::newRow("roster pair")
            << QByteArray(R"({"roster":{"displayName":"A. One / B. Two","athletes":[
                                            {"displayName":"Ann One","shortName":"A. One","flag":{"href":"/f/ger.png"}},
                                            {"displayName":"Bea Two","shortName":"B. Two","flag":{"href":"/f/ger.png"}}]}})")
            << "A. One / B. Two"
            << "One/Two" << QStringList{"Ann One", "Bea Two"};
        QTest::newRow("nobody") << QByteArray("{}") << "TBD"
                                << "TBD" << QStringList{};
        QTest::newRow("athlete beats roster")
            << QByteArray(R"({"athlete":{"displayName":"Solo"},"roster":{"displayName":"Pair"}})")
            << "Solo"
            << "Solo" << QStringList{"Solo"};
    }
    void shortNames() {
        QFETCH(QByteArray, competitor);
        QFETCH(QString, name);
        QFETCH(QString, shortName);
        QFETCH(QStringList, players);
        const Match m =
            onlyMatch(withCompetition("{\"id\":\"1\",\"competitors\":[" + competitor + "]}"));
        QCOMPARE(m.sides[0].name, name);
        QCOMPARE(m.sides[0].shortName, shortName);
        QCOMPARE(m.sides[0].players, players);
    }

    void dates_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("instant");
        const QDateTime eight(QDate(2025, 1, 20), QTime(8, 0), QTimeZone::utc());
        QTest::newRow("Z") << "2025-01-20T08:00Z" << eight;
        QTest::newRow("hours offset") << "2025-01-20T09:00+01" << eight;
        QTest::newRow("hours and minutes") << "2025-01-20T02:30-0530" << eight;
        QTest::newRow("seconds present") << "2025-01-20T08:00:00Z" << QDateTime();
        QTest::newRow("zone missing") << "2025-01-20T08:00" << QDateTime();
        QTest::newRow("colon in offset") << "2025-01-20T09:00+01:00" << QDateTime();
        QTest::newRow("impossible day") << "2025-02-30T08:00Z" << QDateTime();
    }
    void dates() {
        QFETCH(QString, text);
        QFETCH(QDateTime, instant);
        QCOMPARE(EspnService::parseDate(text).value_or(QDateTime()), instant);
    }

    void statesAndDetail_data() {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("detail");
        QTest::newRow("post") << QByteArray(R"({"type":{"state":"post","shortDetail":"Final"}})")
                              << int(MatchState::Finished) << "Final";
        QTest::newRow("pre") << QByteArray(R"({"type":{"state":"pre","shortDetail":"TBD"}})")
                             << int(MatchState::Scheduled) << "TBD";
        QTest::newRow("case matters")
            << QByteArray(R"({"type":{"state":"IN"}})") << int(MatchState::Scheduled) << "";
        QTest::newRow("null") << QByteArray("null") << int(MatchState::Scheduled) << "";
        // Over only when completed: a postponed or suspended match is still to be played.
        QTest::newRow("postponed")
            << QByteArray(R"({"type":{"name":"STATUS_POSTPONED","state":"post","completed":false,)"
                          R"("shortDetail":"Postponed"}})")
            << int(MatchState::Scheduled) << "Postponed";
        QTest::newRow("suspended after a set")
            << QByteArray(R"({"type":{"name":"STATUS_SUSPENDED","state":"post","completed":false,)"
                          R"("shortDetail":"Suspended"}})")
            << int(MatchState::Live) << "Suspended";
    }
    void statesAndDetail() {
        QFETCH(QByteArray, status);
        QFETCH(int, state);
        QFETCH(QString, detail);
        const QByteArray sets = QTest::currentDataTag() == QByteArray("suspended after a set")
                                    ? R"(,"competitors":[{"linescores":[{"value":6}]},{}])"
                                    : "";
        const Match m =
            onlyMatch(withCompetition("{\"id\":\"1\",\"status\":" + status + sets + "}"));
        QCOMPARE(int(m.state), state);
        QCOMPARE(m.detail, detail);
    }

    void eventContext() {
        const auto doc = EspnScoreboard::decode(R"({"events":[
            {"id":"a","name":"Chile Open","venue":{"displayName":"Colina, Chile"},
             "groupings":[{"grouping":{"slug":"mens-doubles"},"competitions":[{"id":"1"}]},
                          {"competitions":[{"id":"2"}]}]},
            {"id":"b","groupings":[{"grouping":{"slug":"mixed-doubles"},"competitions":[{"id":"3"}]}]}]})");
        QVERIFY(doc);
        const auto matches = EspnService::matches(doc.value(), Tour::Wta);
        QCOMPARE(matches.size(), 3);
        QCOMPARE(matches[0].id, QStringLiteral("atp-1")); // men's draw inside the women's feed
        QVERIFY(matches[0].isDoubles);
        QCOMPARE(matches[0].venue, QStringLiteral("Hacienda Chicureo Club, Colina, Chile"));
        QCOMPARE(matches[0].surface, (CourtSurface{CourtSurface::Kind::Clay, false}));
        QCOMPARE(matches[1].id, QStringLiteral("wta-2"));
        QVERIFY(!matches[1].isDoubles);
        QCOMPARE(matches[2].id, QStringLiteral("wta-3"));
        QCOMPARE(matches[2].tournament, QString());
        QVERIFY(!matches[2].venue);
        QVERIFY(!matches[2].surface);
    }

    // How ESPN's real documents end matches that were not played out: a retirement and a
    // walkover keep their winner, a cancelled match has none (ESPN marks neither side).
    void endingsInTheFixtures_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("ending");
        QTest::addColumn<int>("winner");
        const QString wimbledon = QStringLiteral("atp-2026-07-wimbledon-month.json");
        const QString usOpen = QStringLiteral("atp-2026-08-24-us-open-qualifying.json");
        QTest::newRow("retired") << wimbledon << "atp-179951" << int(Ending::Retired) << 0;
        QTest::newRow("walkover") << wimbledon << "atp-177436" << int(Ending::Walkover) << 0;
        QTest::newRow("final") << wimbledon << "atp-177491" << int(Ending::Played) << 0;
        QTest::newRow("cancelled") << usOpen << "atp-184662" << int(Ending::Cancelled) << -1;
    }
    void endingsInTheFixtures() {
        QFETCH(QString, file);
        QFETCH(QString, id);
        QFETCH(int, ending);
        QFETCH(int, winner);
        const auto doc = EspnScoreboard::decode(test::espnFixture(file));
        QVERIFY(doc);
        const auto matches = EspnService::matches(doc.value(), Tour::Atp);
        const Match* match = find(matches, id);
        QVERIFY(match);
        QCOMPARE(int(match->state), int(MatchState::Finished));
        QCOMPARE(int(match->ending), ending);
        QCOMPARE(match->sides[0].isWinner, winner == 0);
        QCOMPARE(match->sides[1].isWinner, winner == 1);
    }

    void wimbledonFixture() {
        const auto doc = EspnScoreboard::decode(
            test::espnFixture(QStringLiteral("atp-2026-07-wimbledon-month.json")));
        QVERIFY(doc);
        const auto matches = EspnService::matches(doc.value(), Tour::Atp);
        QCOMPARE(matches.size(), 33);

        const Match* final = find(matches, QStringLiteral("atp-177491"));
        QVERIFY(final);
        QCOMPARE(final->sides[0].name, QStringLiteral("Jannik Sinner"));
        QVERIFY(final->sides[0].isWinner);
        QCOMPARE(compactScore(*final), QStringLiteral("Sinner v Zverev 6-7 7-6 6-3 6-4"));
        QCOMPARE(final->sides[1].sets[0].tiebreak, 9);
        QCOMPARE(final->surface, (CourtSurface{CourtSurface::Kind::Grass, false}));
        QCOMPARE(setsToWin(*final), 3);

        const Match* womens = find(matches, QStringLiteral("wta-177706"));
        QVERIFY(womens);
        QCOMPARE(womens->tour, Tour::Wta);
        QCOMPARE(setsToWin(*womens), 2);

        const Match* walkover = find(matches, QStringLiteral("wta-177638"));
        QVERIFY(walkover);
        QVERIFY(walkover->isDoubles);
        QVERIFY(walkover->sides[0].sets.isEmpty());
        QCOMPARE(walkover->detail, QStringLiteral("Walkover"));
        QCOMPARE(walkover->sides[1].players,
                 (QStringList{QStringLiteral("Ellen Perez"), QStringLiteral("Demi  Schuurs")}));

        const Match* tbd = find(matches, QStringLiteral("atp-178658"));
        QVERIFY(tbd);
        QCOMPARE(tbd->sides[0].name, QStringLiteral("TBD / TBD"));
        QCOMPARE(tbd->venue, QStringLiteral("Båstad, Sweden"));
        QCOMPARE(tbd->surface, (CourtSurface{CourtSurface::Kind::Clay, false}));

        const Match* mixed = find(matches, QStringLiteral("atp-177525"));
        QVERIFY(mixed);
        QCOMPARE(mixed->sides[0].countries.size(), 2);
    }

    void stockholmMatchTiebreak() {
        const auto doc = EspnScoreboard::decode(
            test::espnFixture(QStringLiteral("atp-2026-11-10-stockholm.json")));
        QVERIFY(doc);
        const auto matches = EspnService::matches(doc.value(), Tour::Atp);
        QCOMPARE(matches.size(), 4);
        const Match* doubles = find(matches, QStringLiteral("atp-186555"));
        QVERIFY(doubles);
        QVERIFY(doubles->isDoubles);
        QCOMPARE(doubles->sides[0].sets.last(), (SetScore{0, 8, false}));
        QCOMPARE(doubles->sides[1].sets.last(), (SetScore{1, 10, true}));
        QCOMPARE(doubles->surface, (CourtSurface{CourtSurface::Kind::Hard, true}));
        QCOMPARE(doubles->startDate,
                 QDateTime(QDate(2026, 11, 8), QTime(14, 50), QTimeZone::utc()));
    }
};

QTEST_GUILESS_MAIN(TestEspnDocument)
#include "tst_espndocument.moc"
