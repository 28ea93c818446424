/*
 * Exercises the scoreboard service and its HTTP client over local sockets: query windows, headers,
 * error reporting, cancellation, broken transfers and the merging of the ATP and WTA feeds. Each
 * test sets up a server with canned answers, points an Endpoint at its base address and blocks
 * until the coroutine finishes. It then checks the returned matches or error and, in several
 * tests, the requests the server logged. Time comes from a clock function passed to the service,
 * so the expected date ranges are fixed and one test can move the clock forward.
 */
#include "feeds/espnservice.h"
#include "support/fakehttpserver.h"
#include "support/fixtures.h"
#include "support/matchbuilder.h"
#include "support/rawhttpserver.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimer>

using namespace rl;
using namespace rl::test;
using namespace std::chrono_literals;

namespace {

// 23:30 UTC on 15 March 2026.
QDateTime lateEvening() {
    // The late hour matters: in a zone ahead of UTC by half an hour or more it is already 16
    // March, so a window computed from local dates there would be shifted by a day.
    return QDateTime(QDate(2026, 3, 15), QTime(23, 30), QTimeZone::utc());
}

// Runs a nested event loop until the coroutine completes, so timers and sockets of this thread
// keep working while the test waits.
Result<QList<Match>> fetchAll(EspnService& service, const Endpoint& endpoint) {
    return QCoro::waitFor(service.fetchAll(endpoint));
}

} // namespace

class TestEspnService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The window reaches seven days either side of the clock's date: 15 March gives
    // 20260308-20260322. A document without events counts as an empty success, not as an error.
    void requestsBothToursForTheWindow() {
        FakeHttpServer server;
        server.answer(200, "{}");
        EspnService service([] { return lateEvening(); });
        const auto result = fetchAll(service, Endpoint{server.base(), {}});
        QVERIFY(result);
        QVERIFY(result.value().isEmpty());

        QStringList targets;
        for (const auto& request : server.requests()) {
            targets << request.target;
            QCOMPARE(request.method, QStringLiteral("GET"));
            QVERIFY(!request.headers.contains(QStringLiteral("authorization")));
        }
        // Sorted because the order in which the two tours' requests reach the server is not part
        // of what is checked.
        targets.sort();
        QCOMPARE(targets, (QStringList{QStringLiteral("/atp/scoreboard?dates=20260308-20260322"),
                                       QStringLiteral("/wta/scoreboard?dates=20260308-20260322")}));
    }

    // The endpoint's path prefix must survive in front of the tour's path, and its headers must go
    // out with both requests, not just the first.
    void relayEndpointKeepsPrefixAndSendsToken() {
        FakeHttpServer server;
        server.answer(200, "{}");
        EspnService service([] { return lateEvening(); });
        const Endpoint relay{server.base(QStringLiteral("/me/espn")),
                             {{"Authorization", "Bearer s3cret"}}};
        QVERIFY(fetchAll(service, relay));
        const auto requests = server.requests();
        QCOMPARE(requests.size(), 2);
        for (const auto& request : requests) {
            QVERIFY(request.target.startsWith(QStringLiteral("/me/espn/")));
            QCOMPARE(request.headers.value(QStringLiteral("authorization")),
                     QStringLiteral("Bearer s3cret"));
        }
    }

    // Each row gives the ATP status and body, the WTA status, and the start of the expected
    // message. Qt Test runs failures() once per row.
    void failures_data() {
        QTest::addColumn<int>("atpStatus");
        QTest::addColumn<QByteArray>("atpBody");
        QTest::addColumn<int>("wtaStatus");
        QTest::addColumn<QString>("message");

        QTest::newRow("401") << 401 << QByteArray("{}") << 200 << "Relay rejected the token";
        QTest::newRow("500") << 500 << QByteArray("{}") << 200 << "Server error 500";
        QTest::newRow("404 from ESPN direct")
            << 404 << QByteArray("{}") << 200 << "Server error 404";
        // One good tour does not rescue the other: the fetch fails as a whole instead of returning
        // only the ATP matches.
        QTest::newRow("wta fails alone") << 200 << QByteArray("{}") << 503 << "Server error 503";
        QTest::newRow("atp error wins") << 502 << QByteArray("{}") << 401 << "Server error 502";
        // The event has a name but no id. The message must carry the path to the faulty element,
        // here index 0 of events.
        QTest::newRow("undecodable")
            << 200 << QByteArray(R"({"events":[{"name":"x"}]})") << 200
            << "The scoreboard could not be read: events[0]: missing \"id\"";
        QTest::newRow("truncated") << 200 << QByteArray(R"({"events":[{"id":"1")") << 200
                                   << "The scoreboard could not be read: not valid JSON";
    }
    void failures() {
        QFETCH(int, atpStatus);
        QFETCH(QByteArray, atpBody);
        QFETCH(int, wtaStatus);
        QFETCH(QString, message);
        FakeHttpServer server;
        // The WTA answer is held back 50ms, so the ATP answer normally arrives first. In the "wta
        // fails alone" row the service must therefore keep waiting after a good ATP answer to see
        // the 503.
        server.setHandler([=](const FakeHttpServer::Request& request) {
            if (request.target.startsWith(QStringLiteral("/atp/")))
                return FakeHttpServer::Answer{atpStatus, atpBody, {}, {}};
            return FakeHttpServer::Answer{wtaStatus, "{}", {}, 50ms};
        });
        EspnService service([] { return lateEvening(); });
        const auto result = fetchAll(service, Endpoint{server.base(), {}});
        QVERIFY(!result);
        QVERIFY2(result.error().message().startsWith(message),
                 qPrintable(result.error().message()));
    }

    void cancellationAbortsARequestInFlight() {
        FakeHttpServer server;
        server.setHandler([](const FakeHttpServer::Request&) {
            return FakeHttpServer::Answer{200, "{}", {}, 1s};
        });
        HttpClient client;
        Cancellation cancellation;
        // Fires long before the server's one-second answer. If the cancellation were ignored, that
        // answer would arrive as a success and the check below would fail.
        QTimer::singleShot(50ms, &cancellation, &Cancellation::cancel);
        const auto result = QCoro::waitFor(client.send(
            Endpoint{server.base(), {}}.request(QStringLiteral("/x")), "GET", {}, &cancellation));
        QVERIFY(!result);
        QCOMPARE(result.error().kind, FeedError::Kind::Transport);
        // Cancellation and timeout share the Transport kind, so only the message can show that the
        // request did not simply run out of time.
        QVERIFY(result.error().message() != QStringLiteral("The request timed out."));
    }

    void transportFailures() {
        // The 300ms limit is well under the slow server's 1500ms delay below, so that request has
        // to end by timeout.
        EspnService service([] { return lateEvening(); }, 300ms);
        const auto closed = fetchAll(
            service,
            Endpoint{QStringLiteral("http://127.0.0.1:") + QString::number(closedPort()), {}});
        QVERIFY(!closed);
        QCOMPARE(closed.error().kind, FeedError::Kind::Transport);
        QVERIFY(!closed.error().message().isEmpty());

        FakeHttpServer slow;
        slow.setHandler([](const FakeHttpServer::Request&) {
            return FakeHttpServer::Answer{200, "{}", {}, 1500ms};
        });
        const auto timedOut = fetchAll(service, Endpoint{slow.base(), {}});
        QVERIFY(!timedOut);
        QCOMPARE(timedOut.error(), FeedError::transport(QStringLiteral("The request timed out.")));

        const auto invalid = fetchAll(service, Endpoint{QStringLiteral("not a url"), {}});
        QCOMPARE(invalid.error().kind, FeedError::Kind::Transport);
    }

    // Answers that break off after their headers are failures of the transfer, never documents.
    void brokenTransfers_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("stall");
        QTest::addColumn<qint64>("maxBody");
        QTest::addColumn<int>("status");    // of a good answer
        QTest::addColumn<QString>("error"); // else the start of the error
        // Left without the closing blank line, so that each row can append its own framing header
        // and then end the header block.
        const QByteArray ok = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
        QByteArray stream = ok + "Transfer-Encoding: chunked\r\n\r\n";
        // Chunk sizes are hexadecimal: "10" announces 16 bytes, the length of the text that
        // follows. A hundred chunks make 1600 body bytes, past the 1000-byte limit of the last
        // row, and no zero-length chunk ends the body.
        for (int i = 0; i < 100; ++i)
            stream += "10\r\n[1,2,3,4,5,6,7],\r\n";

        QTest::newRow("complete") << ok + "Content-Length: 2\r\n\r\n{}" << false
                                  << HttpClient::defaultMaxBodySize << 200 << QString();
        // For the client a 404 that arrives whole is a result with a status, not an error. It is
        // the service that turns such a status into "Server error 404", as failures() checks.
        QTest::newRow("complete 404")
            << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 2\r\n\r\n{}") << false
            << HttpClient::defaultMaxBodySize << 404 << QString();
        // The two bytes received are a valid JSON document by themselves, so only the announced
        // length reveals that the transfer broke off.
        QTest::newRow("closed before the announced length")
            << ok + "Content-Length: 100000\r\n\r\n{}" << false << HttpClient::defaultMaxBodySize
            << 0 << QString();
        QTest::newRow("stalled after a partial body")
            << ok + "Content-Length: 5000\r\n\r\n{\"events\":[" << true
            << HttpClient::defaultMaxBodySize << 0 << QStringLiteral("The request timed out.");
        // The server stalls after a few bytes, so this message can only come from judging the
        // announced length. A client that waited for the body would report a timeout instead.
        QTest::newRow("announced too large") << ok + "Content-Length: 40000000\r\n\r\n{\"events\":["
                                             << true << HttpClient::defaultMaxBodySize << 0
                                             << QStringLiteral("The server's answer is too large.");
        QTest::newRow("streamed past the limit")
            << stream << true << qint64(1000) << 0
            << QStringLiteral("The server's answer is too large.");
    }
    void brokenTransfers() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, stall);
        QFETCH(qint64, maxBody);
        QFETCH(int, status);
        QFETCH(QString, error);
        RawHttpServer server(answer,
                             stall ? RawHttpServer::Then::Stall : RawHttpServer::Then::Close);
        HttpClient client(500ms);
        client.setMaxBodySize(maxBody);
        const auto result =
            QCoro::waitFor(client.send(Endpoint{server.base(), {}}.request(QStringLiteral("/x"))));
        // A status of 0 marks a row whose transfer must fail; other rows end here after their
        // status and body are compared.
        if (status != 0) {
            QVERIFY2(result, qPrintable(result ? QString() : result.error().message()));
            QCOMPARE(result.value().status, status);
            QCOMPARE(result.value().body, QByteArray("{}"));
            return;
        }
        QVERIFY(!result);
        QCOMPARE(result.error().kind, FeedError::Kind::Transport);
        QVERIFY2(result.error().message().startsWith(error), qPrintable(result.error().message()));

        // The scoreboard reports the transfer's error, not an unreadable or empty document.
        EspnService service([] { return lateEvening(); }, 500ms);
        const auto scoreboard = fetchAll(service, Endpoint{server.base(), {}});
        // The lowered limit was set on the client above and does not apply to the service, so the
        // row that uses it has no expected outcome here.
        if (maxBody == HttpClient::defaultMaxBodySize) {
            QVERIFY(!scoreboard);
            QCOMPARE(scoreboard.error().kind, FeedError::Kind::Transport);
        }
    }

    // Month documents stand in for a refused range, with the same matches; the refusal is
    // remembered for hours, then the range is asked for again.
    void refusedRangesFallBackToMonths() {
        const QByteArray atp =
            espnFixture(QStringLiteral("atp-2026-08-24-us-open-qualifying.json"));
        const QByteArray wta =
            espnFixture(QStringLiteral("wta-2026-08-24-us-open-qualifying.json"));
        // Builds the ATP document for September: the US Open events plus those of a November
        // tournament, which the service has to drop because they lie outside the window.
        QJsonObject merged = QJsonDocument::fromJson(atp).object();
        QJsonArray events = merged.value(QStringLiteral("events")).toArray();
        for (const auto event :
             QJsonDocument::fromJson(espnFixture(QStringLiteral("atp-2026-11-10-stockholm.json")))
                 .object()
                 .value(QStringLiteral("events"))
                 .toArray())
            events.append(event);
        merged.insert(QStringLiteral("events"), events);
        const QByteArray september = QJsonDocument(merged).toJson(QJsonDocument::Compact);
        // Returns a handler that holds its own copies of the documents. With refuseRanges set,
        // queries for a date range get a 400 while month queries still succeed.
        const auto serve = [=](bool refuseRanges) {
            return [=](const FakeHttpServer::Request& r) {
                const bool isAtp = r.target.startsWith(QStringLiteral("/atp/"));
                // Only a range such as 20260821-20260904 puts a hyphen in the target; a month
                // query such as 202608 has none.
                if (r.target.contains(u'-'))
                    return refuseRanges
                               ? FakeHttpServer::
                                     Answer{400,
                                            R"({"code":400,"message":"Failed to get events endpoint."})",
                                            {},
                                            {}}
                               : FakeHttpServer::Answer{200, isAtp ? atp : wta, {}, {}};
                // Both months list the US Open (an event seen twice); September also brings
                // matches far outside the window.
                if (isAtp && r.target.endsWith(QStringLiteral("202609")))
                    return FakeHttpServer::Answer{200, september, {}, {}};
                return FakeHttpServer::Answer{200, isAtp ? atp : wta, {}, {}};
            };
        };
        // Seven days either side of 28 August is 21 August to 4 September, so the window touches
        // two months and the fallback needs both documents for each tour.
        QDateTime now(QDate(2026, 8, 28), QTime(12, 0), QTimeZone::utc());
        FakeHttpServer server;
        server.setHandler(serve(false));
        // A separate service supplies the expected matches, so nothing it remembers can affect the
        // one tested below. Both read now by reference and see it move.
        EspnService withRanges([&now] { return now; });
        const auto expected = fetchAll(withRanges, Endpoint{server.base(), {}});
        QVERIFY(expected);

        server.setHandler(serve(true));
        server.clearRequests();
        EspnService service([&now] { return now; });
        const auto months = fetchAll(service, Endpoint{server.base(), {}});
        QVERIFY2(months, qPrintable(months ? QString() : months.error().message()));
        QCOMPARE(ids(months.value()), ids(expected.value()));
        QCOMPARE(months.value(), expected.value());

        // Returns the sorted targets and empties the server's log, so each call covers only the
        // requests since the previous one.
        const auto targets = [&server] {
            QStringList list;
            for (const auto& request : server.requests())
                list << request.target;
            list.sort();
            server.clearRequests();
            return list;
        };
        const QStringList monthQueries{QStringLiteral("/atp/scoreboard?dates=202608"),
                                       QStringLiteral("/atp/scoreboard?dates=202609"),
                                       QStringLiteral("/wta/scoreboard?dates=202608"),
                                       QStringLiteral("/wta/scoreboard?dates=202609")};
        const QStringList ranges{QStringLiteral("/atp/scoreboard?dates=20260821-20260904"),
                                 QStringLiteral("/wta/scoreboard?dates=20260821-20260904")};
        // The first fetch makes six requests: two refused ranges, then two months for each tour.
        QStringList both = ranges + monthQueries;
        both.sort();
        QCOMPARE(targets(), both);
        // An hour later the refusal still holds, so the months are queried directly without trying
        // the ranges.
        now = now.addSecs(3600);
        QVERIFY(fetchAll(service, Endpoint{server.base(), {}}));
        QCOMPARE(targets(), monthQueries);

        server.setHandler(serve(false));
        // Seven hours after the refusal the ranges are tried again. They now succeed, so no month
        // is requested.
        now = now.addSecs(6 * 3600);
        QVERIFY(fetchAll(service, Endpoint{server.base(), {}}));
        QCOMPARE(targets(), ranges);

        // Another failure of a range is no refusal.
        server.answer(500, "{}");
        QCOMPARE(fetchAll(service, Endpoint{server.base(), {}}).error(), FeedError::relayHttp(500));
        // Just the two range requests: a 500 is reported as it is and does not trigger the month
        // queries. The count relies on targets() having emptied the log above.
        QCOMPARE(server.requests().size(), 2);
    }

    void combinedEventListedInBothFeeds() {
        FakeHttpServer server;
        serveUsOpen(server);
        EspnService service([] { return lateEvening(); });
        const auto result = fetchAll(service, Endpoint{server.base(), {}});
        QVERIFY(result);
        const QStringList list = ids(result.value());
        QCOMPARE(list.size(), 15);
        // Putting the ids in a set shows that none repeats, although both feeds list the event.
        QCOMPARE(QSet<QString>(list.begin(), list.end()).size(), 15);
        QVERIFY(list.contains(QStringLiteral("wta-184716")));
        QVERIFY(list.contains(QStringLiteral("wta-184694")));
        QVERIFY(list.contains(QStringLiteral("atp-184607")));
        QVERIFY(list.contains(QStringLiteral("atp-184825"))); // mixed doubles: the feed's tour
        // The women's match 184716 must appear under the wta prefix alone, not a second time under
        // the prefix of the other feed.
        QVERIFY(!list.contains(QStringLiteral("atp-184716")));
        // ATP list first, in document order; then what only the WTA feed has.
        QCOMPARE(list.first(), QStringLiteral("atp-184503"));
        // The first 12 of the 15 ids come from the ATP document, so the three from index 12 on are
        // those found only in the WTA one.
        QCOMPARE(list.mid(12),
                 (QStringList{QStringLiteral("wta-182138"), QStringLiteral("wta-182124"),
                              QStringLiteral("wta-182160")}));
    }
};

// Creates a QCoreApplication, which the event loops need, without requiring a display. The moc
// include below is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestEspnService)
#include "tst_espnservice.moc"
