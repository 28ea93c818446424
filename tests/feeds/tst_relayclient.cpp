/*
 * Checks the client for a user's own relay: which addresses it accepts, how it builds endpoints
 * and authorised requests from one, and how it reads the answers. Address checks need no network;
 * the request tests point the client at a local fake server, then inspect both the returned value
 * and the request the server recorded. The client holds only the address and token, and the HTTP
 * client is passed into each call.
 */
#include "feeds/relayclient.h"
#include "support/fakehttpserver.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace rl;
using namespace rl::test;

// Holds no members, so each test builds its own server and client and can run alone or in any
// order.
class TestRelayClient : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Surrounding white space and one trailing slash are removed, since paths that begin with a
    // slash are appended later. A host is required, and so is https, except for plain http to this
    // machine.
    void validURL_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url"); // empty: rejected
        QTest::newRow("spaces and one slash") << "  https://relay.example.dev/ \n"
                                              << "https://relay.example.dev";
        // Exactly one slash is dropped, not all of them, so an address ending in two keeps one.
        QTest::newRow("two slashes lose one") << "https://relay.example.dev/me//"
                                              << "https://relay.example.dev/me/";
        QTest::newRow("path kept") << "https://relay.example.dev/me"
                                   << "https://relay.example.dev/me";
        // The scheme is compared without regard to case and comes out in lower case.
        QTest::newRow("upper-case scheme") << "HTTPS://relay.example.dev"
                                           << "https://relay.example.dev";
        QTest::newRow("no scheme") << "relay.example.dev"
                                   << "";
        QTest::newRow("ftp") << "ftp://relay.example.dev"
                             << "";
        QTest::newRow("no host") << "https://"
                                 << "";
        QTest::newRow("file") << "file:///etc/passwd"
                              << "";
        QTest::newRow("empty") << ""
                               << "";
        // The token would cross the network in the clear.
        QTest::newRow("plain http elsewhere") << "http://relay.example.dev"
                                              << "";
        // A private network address gets no exception: the token would still leave this machine
        // unencrypted.
        QTest::newRow("plain http to a LAN address") << "http://192.168.1.20:8787"
                                                     << "";
        QTest::newRow("plain http on this machine") << "http://127.0.0.1:8787"
                                                    << "http://127.0.0.1:8787";
        QTest::newRow("localhost") << "http://localhost:8787/"
                                   << "http://localhost:8787";
        QTest::newRow("IPv6 loopback") << "http://[::1]:8787"
                                       << "http://[::1]:8787";
    }
    void validURL() {
        QFETCH(QString, text);
        QFETCH(QString, url);
        const auto valid = RelayClient::validURL(text);
        // A rejected address has no value and is turned into an empty string, to match the empty
        // column in the table.
        QCOMPARE(valid ? valid->toString() : QString(), url);
    }

    void endpointKeepsThePrefix() {
        const RelayClient relay(QUrl(QStringLiteral("https://relay.example.dev/me")),
                                QStringLiteral("t0k"));
        const Endpoint lta = relay.endpoint(QStringLiteral("/lta"));
        QCOMPARE(lta.base, QStringLiteral("https://relay.example.dev/me/lta"));
        QCOMPARE(lta.headers,
                 (QList<QPair<QByteArray, QByteArray>>{{"Authorization", "Bearer t0k"}}));
        QCOMPARE(lta.request(QStringLiteral("/usage")).url().toString(),
                 QStringLiteral("https://relay.example.dev/me/lta/usage"));
    }

    // Makes one load and three saves against a server that gives the same answer each time. The
    // unknown "extra" field is ignored, and the missing topic leaves the last field empty.
    void followRequests() {
        FakeHttpServer server;
        server.answer(
            200,
            R"({"players":["Iga Świątek"],"updatedAt":1765000000.5,"phoneAlerts":true,"extra":1})");
        HttpClient http;
        const RelayClient relay(QUrl(server.base(QStringLiteral("/me"))), QStringLiteral("s3cret"));

        const auto loaded = QCoro::waitFor(relay.loadFollows(http));
        QVERIFY(loaded);
        QCOMPARE(loaded.value(), (RelayClient::FollowState{
                                     {QStringLiteral("Iga Świątek")}, 1765000000.5, true, {}}));

        // For both arguments, nullopt means "leave unchanged" and keeps the field out of the body.
        // Here only phoneAlerts is sent, and false has to be told apart from not given.
        QVERIFY(QCoro::waitFor(relay.saveFollows(http, std::nullopt, false)));
        QVERIFY(QCoro::waitFor(relay.saveFollows(
            http, QStringList{QStringLiteral("A"), QStringLiteral("B")}, std::nullopt)));
        // With nothing to change, a request is still made, with an empty JSON object as its body.
        QVERIFY(QCoro::waitFor(relay.saveFollows(http, std::nullopt, std::nullopt)));

        // Requests are recorded in the order sent: index 0 is the load, 1 to 3 are the saves.
        const auto requests = server.requests();
        QCOMPARE(requests.size(), 4);
        QCOMPARE(requests[0].method + u' ' + requests[0].target, QStringLiteral("GET /me/follows"));
        QCOMPARE(requests[1].method + u' ' + requests[1].target, QStringLiteral("PUT /me/follows"));
        // The token and the content type go with the GET as well as with the PUTs.
        for (const auto& r : requests) {
            QCOMPARE(r.headers.value(QStringLiteral("authorization")),
                     QStringLiteral("Bearer s3cret"));
            QCOMPARE(r.headers.value(QStringLiteral("content-type")),
                     QStringLiteral("application/json"));
        }
        QCOMPARE(QJsonDocument::fromJson(requests[1].body).object(),
                 (QJsonObject{{QStringLiteral("phoneAlerts"), false}}));
        QCOMPARE(QJsonDocument::fromJson(requests[2].body).object().keys(),
                 QStringList{QStringLiteral("players")});
        QCOMPARE(QJsonDocument::fromJson(requests[3].body).object(), QJsonObject());
    }

    // Each row's answer is given to two calls with different demands. Loading follows needs an
    // object with the right fields; the test alert needs only a good status and valid JSON, so
    // even 42 will do. The message column applies to the follows error alone.
    void answers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("followsOk");
        QTest::addColumn<bool>("testAlertOk");
        QTest::addColumn<QString>("message");
        QTest::newRow("topic present")
            << 200
            << QByteArray(R"({"players":[],"updatedAt":0,"phoneAlerts":false,"ntfyTopic":"abc"})")
            << true << true << "";
        // Several fields are missing here, and the error names players, the first one looked for.
        QTest::newRow("empty object")
            << 200 << QByteArray("{}") << false << true << "missing \"players\"";
        QTest::newRow("no updatedAt") << 200 << QByteArray(R"({"players":[],"phoneAlerts":false})")
                                      << false << true << "missing \"updatedAt\"";
        QTest::newRow("players not texts")
            << 200 << QByteArray(R"({"players":[1],"updatedAt":0,"phoneAlerts":false})") << false
            << true << "players[0]: expected text";
        QTest::newRow("any JSON value")
            << 200 << QByteArray("42") << false << true << "expected an object";
        // A 200 is not enough by itself: an empty body is no JSON value, so this is the one row
        // with status 200 where the alert fails too.
        QTest::newRow("empty body") << 200 << QByteArray() << false << false << "not valid JSON";
        // Only 401 is reported as a rejected token. 403 gets the general message with its number,
        // like 500.
        QTest::newRow("401") << 401 << QByteArray("{}") << false << false
                             << "Relay rejected the token";
        QTest::newRow("403") << 403 << QByteArray("{}") << false << false << "Server error 403";
        QTest::newRow("500") << 500 << QByteArray("{}") << false << false << "Server error 500";
    }
    void answers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, followsOk);
        QFETCH(bool, testAlertOk);
        QFETCH(QString, message);
        FakeHttpServer server;
        server.answer(status, body);
        HttpClient http;
        const RelayClient relay(QUrl(server.base()), QStringLiteral("t"));
        const auto follows = QCoro::waitFor(relay.loadFollows(http));
        QCOMPARE(follows.ok(), followsOk);
        // A failed result has no value to read, so the topic is compared only on success, and only
        // for the row whose body contains one.
        if (!followsOk)
            QVERIFY2(follows.error().message().contains(message),
                     qPrintable(follows.error().message()));
        else if (body.contains("ntfyTopic"))
            QCOMPARE(follows.value().ntfyTopic, QStringLiteral("abc"));
        const auto alert = QCoro::waitFor(relay.sendTestAlert(http));
        QCOMPARE(alert.ok(), testAlertOk);
        // Holds because the alert is sent after the follows were loaded, which makes it the last
        // recorded request.
        QCOMPARE(server.requests().last().method + u' ' + server.requests().last().target,
                 QStringLiteral("POST /alerts/test"));
    }

    // No HTTP answer arrives here, so the error must be of the Transport kind, which lets a caller
    // tell a relay that can't be reached from one that answered with an error.
    void unreachableRelay() {
        HttpClient http(std::chrono::milliseconds(500));
        const RelayClient relay(
            QUrl(QStringLiteral("http://127.0.0.1:") + QString::number(closedPort())),
            QStringLiteral("t"));
        const auto result = QCoro::waitFor(relay.loadFollows(http));
        QVERIFY(!result);
        QCOMPARE(result.error().kind, FeedError::Kind::Transport);
    }
};

// The event loop that QCoro::waitFor relies on comes from the QCoreApplication created here.
QTEST_GUILESS_MAIN(TestRelayClient)
#include "tst_relayclient.moc"
