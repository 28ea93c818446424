/*
 * Checks how live scores from a second feed are decoded, matched to the program's own matches by
 * surname and copied into them, and how the HTTP side builds its requests and turns error statuses
 * into messages. Decoding and merging are tested as plain function calls on values built in the
 * test, while the request tests talk to a local fake server that records what it was sent. Both
 * parts meet in the live entry: decoding produces it from JSON, with each side reduced to a set of
 * surname keys, and merging consumes it. The tests share no state, so each can run alone.
 */
#include "feeds/livetennisservice.h"
#include "support/fakehttpserver.h"
#include "support/matchbuilder.h"

#include <QTest>

using namespace rl;
using namespace rl::test;

namespace {

// Builds a feed entry the way decoding would, by passing the names through nameKeys, so the merge
// tests depend on the same key rules as real data. Both flags start false and the surface unset; a
// test that needs them changes them on the returned value.
LiveTennisService::LiveMatch live(const QString& p1, const QString& p2, QStringList points,
                                  std::optional<std::int64_t> server = std::nullopt) {
    return {LiveTennisService::nameKeys(p1),
            LiveTennisService::nameKeys(p2),
            points,
            server,
            false,
            false,
            {}};
}

// A live match at 3-2 between two named sides. The fixture's own sides are replaced, because
// merging pairs matches by name and each test needs names it chose.
Match between(const QString& a, const QString& b) {
    Match m = liveMatch(QStringLiteral("3-2"));
    m.sides = scoredSides(QStringLiteral("3-2"), false, a, b);
    return m;
}

} // namespace

// Qt Test runs the private slots in order of declaration. A slot ending in _data is no test
// itself: it fills the table for the slot of the same name, which then runs once per row.
class TestLiveTennis : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A key is the last word of a name, in lower case and with accents dropped, so "C. Example"
    // and "Carlo Example" both give "example". A slash separates doubles partners, who get one key
    // each.
    void keys_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("initial and surname") << "C. Example" << QStringList{"example"};
        QTest::newRow("accents and case") << "Alexandre MÜLLER" << QStringList{"muller"};
        QTest::newRow("doubles") << "A. One / B. Two" << QStringList{"one", "two"};
        // The gap between two spaces must not count as a word, nor end up as part of the key.
        QTest::newRow("double spaces") << "Demi  Schuurs" << QStringList{"schuurs"};
        // With no word to take a surname from, the text itself becomes the key. Only an empty name
        // yields no key at all.
        QTest::newRow("spaces only") << "   " << QStringList{"   "};
        QTest::newRow("empty") << "" << QStringList{};
    }
    // Keys are compared as sets, so the order of doubles partners carries no meaning.
    void keys() {
        QFETCH(QString, name);
        QFETCH(QStringList, keys);
        QCOMPARE(LiveTennisService::nameKeys(name), QSet<QString>(keys.begin(), keys.end()));
    }

    // Each row pairs a match (side0, side1) with a feed entry (p1, p2) whose points are always 30
    // and 15. The feed counts servers from 1 in its own player order, while serverIndex counts
    // from 0 in the match's side order; -1 stands for no known server.
    void merge_data() {
        QTest::addColumn<QString>("side0");
        QTest::addColumn<QString>("side1");
        QTest::addColumn<QString>("p1");
        QTest::addColumn<QString>("p2");
        QTest::addColumn<int>("server");
        QTest::addColumn<QString>("points"); // empty: not merged
        QTest::addColumn<int>("serverIndex");

        QTest::newRow("same order") << "Carlo Example"
                                    << "Dan Sample"
                                    << "C. Example"
                                    << "D. Sample" << 2 << "30 15" << 1;
        // The feed's p1 is the match's second side, so the points swap from 30 15 to 15 30. Server
        // 2 is D. Sample, who is side 0 here, hence index 0.
        QTest::newRow("reversed") << "Dan Sample"
                                  << "Carlo Example"
                                  << "C. Example"
                                  << "D. Sample" << 2 << "15 30" << 0;
        QTest::newRow("reversed, server 1") << "Dan Sample"
                                            << "Carlo Example"
                                            << "C. Example"
                                            << "D. Sample" << 1 << "15 30" << 1;
        QTest::newRow("accents") << "Alexandre Müller"
                                 << "Dan Sample"
                                 << "A. MULLER"
                                 << "D. Sample" << 1 << "30 15" << 0;
        // Only 1 and 2 name a player. For 0, as for 3 below, the points are still merged but the
        // server stays unknown, so an odd server value doesn't cost the score.
        QTest::newRow("server 0") << "Carlo Example"
                                  << "Dan Sample"
                                  << "C. Example"
                                  << "D. Sample" << 0 << "30 15" << -1;
        QTest::newRow("server 3") << "Carlo Example"
                                  << "Dan Sample"
                                  << "C. Example"
                                  << "D. Sample" << 3 << "30 15" << -1;
        // Both sides have to agree. One shared surname is not enough, and the match is left
        // without game points.
        QTest::newRow("one surname differs") << "Carlo Example"
                                             << "Dan Other"
                                             << "C. Example"
                                             << "D. Sample" << 1 << "" << -1;
        // Both sides reduce to "twin", so the straight and the reversed order fit equally well.
        // The straight order must win: the points stay 30 15 and server 2 becomes index 1.
        QTest::newRow("equal keys never reversed") << "Ann Twin"
                                                   << "Bea Twin"
                                                   << "A. Twin"
                                                   << "B. Twin" << 2 << "30 15" << 1;
    }
    void merge() {
        QFETCH(QString, side0);
        QFETCH(QString, side1);
        QFETCH(QString, p1);
        QFETCH(QString, p2);
        QFETCH(int, server);
        QFETCH(QString, points);
        QFETCH(int, serverIndex);
        QList<Match> matches{between(side0, side1)};
        // Merging returns nothing and changes the list in place, so the checks below read the same
        // match that was passed in.
        LiveTennisService::merge(
            {live(p1, p2, {QStringLiteral("30"), QStringLiteral("15")}, server)}, matches);
        // The unset value has to be ruled out before the dereferences further down, so rows that
        // expect no merge end here.
        if (points.isEmpty()) {
            QVERIFY(!matches[0].gamePoints);
            return;
        }
        QVERIFY(matches[0].gamePoints);
        QCOMPARE(matches[0].gamePoints->points.join(u' '), points);
        QCOMPARE(matches[0].gamePoints->serverIndex.value_or(-1), serverIndex);
    }

    // Covers, in one call, what a table row can't show: partners listed in a different order, a
    // finished match with the same names as a live one, two feed entries for one match, and
    // surfaces present or missing in the feed.
    void mergeDoublesFirstPartnerAndState() {
        Match doubles = between(QStringLiteral("x"), QStringLiteral("y"));
        // The feed lists One before Two, the match Two before One. They must still pair up, as
        // must the other side, whose feed name has no spaces around the slash.
        doubles.sides[0].players = {QStringLiteral("Bea Two"), QStringLiteral("Ann One")};
        doubles.sides[1].players = {QStringLiteral("Cid Three"), QStringLiteral("Dee Four")};
        Match finished = between(QStringLiteral("Carlo Example"), QStringLiteral("Dan Sample"));
        finished.state = MatchState::Finished;
        finished.gamePoints =
            GamePoints{{QStringLiteral("40"), QStringLiteral("0")}, 1, false, false};
        // Has the same players as the finished match and comes after it in the list. The finished
        // one must not use up the feed entry, or this live match would get no points.
        Match sameAgain = between(QStringLiteral("Carlo Example"), QStringLiteral("Dan Sample"));
        sameAgain.surface = CourtSurface{CourtSurface::Kind::Clay, false};
        Match grass = between(QStringLiteral("Eve Grass"), QStringLiteral("Fay Lawn"));
        grass.surface = CourtSurface{CourtSurface::Kind::Grass, false};
        QList<Match> matches{doubles, finished, sameAgain, grass};

        auto first = live(QStringLiteral("C. Example"), QStringLiteral("D. Sample"),
                          {QStringLiteral("0"), QStringLiteral("15")}, 1);
        first.surface = CourtSurface{CourtSurface::Kind::Hard, true};
        first.stale = true;
        // Fits the same match as the first entry but comes later. The expected 0 and 15 show that
        // the earlier entry wins and 40-40 is dropped.
        auto second = live(QStringLiteral("C. Example"), QStringLiteral("D. Sample"),
                           {QStringLiteral("40"), QStringLiteral("40")}, 1);
        const auto pair =
            live(QStringLiteral("A. One / B. Two"), QStringLiteral("C. Three/D. Four"),
                 {QStringLiteral("AD"), QStringLiteral("40")}, 2);
        const auto noSurface = live(QStringLiteral("E. Grass"), QStringLiteral("F. Lawn"),
                                    {QStringLiteral("15"), QStringLiteral("0")}, 1);
        LiveTennisService::merge({first, second, pair, noSurface}, matches);

        QCOMPARE(matches[0].gamePoints->points,
                 (QStringList{QStringLiteral("AD"), QStringLiteral("40")}));
        // Not live: keeps the points it had, merged into nothing.
        QCOMPARE(matches[1].gamePoints, finished.gamePoints);
        // A feed entry without a surface must not erase the one the match already has, though its
        // points are still taken.
        QCOMPARE(matches[3].surface, grass.surface);
        QCOMPARE(matches[3].gamePoints->points,
                 (QStringList{QStringLiteral("15"), QStringLiteral("0")}));
        // Server 1 in the same order gives index 0, and the stale flag travels with the points.
        QCOMPARE(matches[2].gamePoints,
                 (GamePoints{{QStringLiteral("0"), QStringLiteral("15")}, 0, false, true}));
        // A surface given by the feed replaces the match's own: clay outdoors becomes hard
        // indoors.
        QCOMPARE(matches[2].surface, (CourtSurface{CourtSurface::Kind::Hard, true}));
    }

    // Four entries go in and two come out. An entry with no score, or with a number of points
    // other than two, is skipped without failing the rest. An unknown surface such as "carpet"
    // only leaves the surface unset, and a missing server is accepted.
    void decodeLive() {
        const auto result = LiveTennisService::decodeLive(R"({"data":[
            {"players":{"p1":{"name":"C. Example"},"p2":{"name":"D. Sample"}},
             "score":{"points":["15","0"],"server":1,"is_tiebreak":true,"stale":false},
             "surface":"HARD","indoor":true,"tournament":"x"},
            {"players":{"p1":{"name":"No Score"},"p2":{"name":"X"}}},
            {"players":{"p1":{"name":"Three"},"p2":{"name":"Points"}},"score":{"points":["0","0","0"]}},
            {"players":{"p1":{"name":"E. Clay"},"p2":{"name":"F. Court"}},"score":{"points":["0","0"]},"surface":"carpet"}]})");
        // The conditional keeps error() from being read on a result that succeeded.
        QVERIFY2(result, qPrintable(result ? QString() : result.error().message()));
        QCOMPARE(result.value().size(), 2);
        const auto& first = result.value()[0];
        QCOMPARE(first.p1, QSet<QString>{QStringLiteral("example")});
        QCOMPARE(first.server, 1);
        QVERIFY(first.isTiebreak);
        QCOMPARE(first.surface, (CourtSurface{CourtSurface::Kind::Hard, true}));
        QVERIFY(!result.value()[1].surface);
    }

    // Unlike a missing score, a missing player or a value of the wrong type fails the decoding.
    // Text is not converted to a number or the reverse: "1" is no integer and 15 is no text. The
    // error names the path to the field at fault.
    void decodeFailures_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error");
        QTest::newRow("no data") << QByteArray("{}") << "missing \"data\"";
        QTest::newRow("no p2") << QByteArray(R"({"data":[{"players":{"p1":{"name":"A"}}}]})")
                               << "data[0].players: missing \"p2\"";
        QTest::newRow("server as text")
            << QByteArray(
                   R"({"data":[{"players":{"p1":{"name":"A"},"p2":{"name":"B"}},"score":{"server":"1"}}]})")
            << "score.server: expected an integer";
        QTest::newRow("points as numbers")
            << QByteArray(
                   R"({"data":[{"players":{"p1":{"name":"A"},"p2":{"name":"B"}},"score":{"points":[15,0]}}]})")
            << "points[0]: expected text";
    }
    void decodeFailures() {
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        const auto result = LiveTennisService::decodeLive(json);
        QVERIFY(!result);
        // Only part of the message is compared, since the rows for score fields leave out the
        // beginning of the path.
        QVERIFY2(result.error().message().contains(error), qPrintable(result.error().message()));
    }

    // The fake server knows the usage path alone and answers 404 to the rest, so one server serves
    // both the good and the failing request.
    void usageAndStatuses() {
        FakeHttpServer server;
        server.setHandler([](const FakeHttpServer::Request& request) {
            if (request.target == u"/api/public/v1/usage")
                return FakeHttpServer::Answer{
                    200,
                    R"({"tier":"free","today":{"calls":12,"remaining_day":988},"limits":{"per_day":1000}})",
                    {},
                    {}};
            return FakeHttpServer::Answer{404, "{}", {}, {}};
        });
        LiveTennisService service;
        const Endpoint direct{server.base(QStringLiteral("/api/public/v1")),
                              {{"X-API-Key", "k3y"}}};
        const auto usage = QCoro::waitFor(service.usage(direct));
        QVERIFY(usage);
        QCOMPARE(usage.value(), (LiveTennisService::Usage{12, 988, 1000, QStringLiteral("free")}));
        // The header was set as "X-API-Key" but is looked up in lower case, the form in which the
        // fake server keeps header names.
        QCOMPARE(server.requests().first().headers.value(QStringLiteral("x-api-key")),
                 QStringLiteral("k3y"));

        // Must come after the usage call: the checks take the first recorded request for usage and
        // the last one for this.
        const auto missing = QCoro::waitFor(service.fetchLive(direct));
        QCOMPARE(missing.error().message(), QStringLiteral("Live Tennis API error 404"));
        QCOMPARE(server.requests().last().target,
                 QStringLiteral("/api/public/v1/matches?status=live&limit=200"));
    }

    // The whole text has to be a number. A leading space or a trailing unit gives no wait at all
    // rather than a partly parsed one.
    void retryAfterIsAPlainNumber() {
        QCOMPARE(LiveTennisService::retryAfter("120"), 120.0);
        QCOMPARE(LiveTennisService::retryAfter(" 120"), std::nullopt);
        QCOMPARE(LiveTennisService::retryAfter("120s"), std::nullopt);
        QCOMPARE(LiveTennisService::retryAfter(""), std::nullopt);
    }

    // 401 and 403 share one message about the key, 429 has its own, and other codes are quoted by
    // number. A wait is expected only when the header holds a number of seconds, fractions
    // included; a date in it still reports the limit but gives no wait.
    void errorAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("retryAfter");
        QTest::addColumn<QString>("message");
        QTest::addColumn<double>("wait"); // -1: none
        QTest::newRow("401") << 401 << ""
                             << "Live Tennis API key was rejected" << -1.0;
        QTest::newRow("403") << 403 << ""
                             << "Live Tennis API key was rejected" << -1.0;
        QTest::newRow("429 seconds") << 429 << "120"
                                     << "Live Tennis API limit reached" << 120.0;
        QTest::newRow("429 fraction") << 429 << "1.5"
                                      << "Live Tennis API limit reached" << 1.5;
        QTest::newRow("429 date") << 429 << "Wed, 21 Oct 2026 07:28:00 GMT"
                                  << "Live Tennis API limit reached" << -1.0;
        QTest::newRow("429 no header") << 429 << ""
                                       << "Live Tennis API limit reached" << -1.0;
        QTest::newRow("500") << 500 << ""
                             << "Live Tennis API error 500" << -1.0;
    }
    void errorAnswers() {
        QFETCH(int, status);
        QFETCH(QString, retryAfter);
        QFETCH(QString, message);
        QFETCH(double, wait);
        FakeHttpServer server;
        QMap<QString, QString> headers;
        // An empty column means the header is not sent at all, which differs from sending it with
        // an empty value.
        if (!retryAfter.isEmpty())
            headers.insert(QStringLiteral("Retry-After"), retryAfter);
        server.answer(status, "{}", headers);
        LiveTennisService service;
        const auto result = QCoro::waitFor(service.fetchLive(Endpoint{server.base(), {}}));
        QVERIFY(!result);
        QCOMPARE(result.error().message(), message);
        QCOMPARE(result.error().retryAfter.value_or(-1.0), wait);
    }
};

// Provides a main() with a QCoreApplication, whose event loop the network calls need, but without
// a display. The .moc include after it is required because the Q_OBJECT class is declared in a
// .cpp file.
QTEST_GUILESS_MAIN(TestLiveTennis)
#include "tst_livetennis.moc"
