#include "feeds/espnservice.h"
#include "support/fakehttpserver.h"
#include "support/fixtures.h"
#include "support/matchbuilder.h"

#include <QCoroTask>
#include <QTest>
#include <QTimer>

using namespace rl;
using namespace rl::test;
using namespace std::chrono_literals;

namespace {

// 23:30 UTC on 15 March 2026.
QDateTime lateEvening() {
    return QDateTime(QDate(2026, 3, 15), QTime(23, 30), QTimeZone::utc());
}

Result<QList<Match>> fetchAll(EspnService& service, const Endpoint& endpoint) {
    return QCoro::waitFor(service.fetchAll(endpoint));
}

} // namespace

class TestEspnService : public QObject {
    Q_OBJECT

private Q_SLOTS:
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
        targets.sort();
        QCOMPARE(targets, (QStringList{QStringLiteral("/atp/scoreboard?dates=20260308-20260322"),
                                       QStringLiteral("/wta/scoreboard?dates=20260308-20260322")}));
    }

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

    void failures_data() {
        QTest::addColumn<int>("atpStatus");
        QTest::addColumn<QByteArray>("atpBody");
        QTest::addColumn<int>("wtaStatus");
        QTest::addColumn<QString>("message");

        QTest::newRow("401") << 401 << QByteArray("{}") << 200 << "Relay rejected the token";
        QTest::newRow("500") << 500 << QByteArray("{}") << 200 << "Server error 500";
        QTest::newRow("404 from ESPN direct")
            << 404 << QByteArray("{}") << 200 << "Server error 404";
        QTest::newRow("wta fails alone") << 200 << QByteArray("{}") << 503 << "Server error 503";
        QTest::newRow("atp error wins") << 502 << QByteArray("{}") << 401 << "Server error 502";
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
        QTimer::singleShot(50ms, &cancellation, &Cancellation::cancel);
        const auto result = QCoro::waitFor(client.send(
            Endpoint{server.base(), {}}.request(QStringLiteral("/x")), "GET", {}, &cancellation));
        QVERIFY(!result);
        QCOMPARE(result.error().kind, FeedError::Kind::Transport);
        QVERIFY(result.error().message() != QStringLiteral("The request timed out."));
    }

    void transportFailures() {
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

    void combinedEventListedInBothFeeds() {
        FakeHttpServer server;
        const QByteArray atp =
            espnFixture(QStringLiteral("atp-2026-08-24-us-open-qualifying.json"));
        const QByteArray wta =
            espnFixture(QStringLiteral("wta-2026-08-24-us-open-qualifying.json"));
        server.setHandler([=](const FakeHttpServer::Request& request) {
            return FakeHttpServer::Answer{
                200, request.target.startsWith(QStringLiteral("/atp/")) ? atp : wta, {}, {}};
        });
        EspnService service([] { return lateEvening(); });
        const auto result = fetchAll(service, Endpoint{server.base(), {}});
        QVERIFY(result);
        const QStringList list = ids(result.value());
        QCOMPARE(list.size(), 15);
        QCOMPARE(QSet<QString>(list.begin(), list.end()).size(), 15);
        QVERIFY(list.contains(QStringLiteral("wta-184716")));
        QVERIFY(list.contains(QStringLiteral("wta-184694")));
        QVERIFY(list.contains(QStringLiteral("atp-184607")));
        QVERIFY(list.contains(QStringLiteral("atp-184825"))); // mixed doubles: the feed's tour
        QVERIFY(!list.contains(QStringLiteral("atp-184716")));
        // ATP list first, in document order; then what only the WTA feed has.
        QCOMPARE(list.first(), QStringLiteral("atp-184503"));
        QCOMPARE(list.mid(12),
                 (QStringList{QStringLiteral("wta-182138"), QStringLiteral("wta-182124"),
                              QStringLiteral("wta-182160")}));
    }
};

QTEST_GUILESS_MAIN(TestEspnService)
#include "tst_espnservice.moc"
