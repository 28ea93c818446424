#include "feeds/httpclient.h"
#include "support/streaminghttpserver.h"

#include <QCoroTask>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace rl;
using namespace rl::test;
using namespace std::chrono_literals;

namespace {

using Framing = StreamingHttpServer::Framing;
using End = StreamingHttpServer::End;

enum class Outcome { Complete, TooLarge, TimedOut, Broken };

constexpr qint64 limit = 100'000;
const QString tooLarge = QStringLiteral("The server's answer is too large.");
const QString timedOut = QStringLiteral("The request timed out.");

// What may still reach the client after it refuses an answer: its read-ahead, the largest
// receive window the kernel may have grown for it, and room for the socket buffers themselves.
qint64 refusalSlack() {
    QFile file(QStringLiteral("/proc/sys/net/ipv4/tcp_rmem"));
    qint64 window = 6 * 1024 * 1024;
    if (file.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> fields = file.readAll().simplified().split(' ');
        if (fields.size() == 3)
            window = std::max(window, fields[2].toLongLong());
    }
    return window + 4 * 1024 * 1024;
}

Result<HttpResponse> fetch(HttpClient& client, const QString& address) {
    return QCoro::waitFor(client.send(QNetworkRequest(QUrl(address))));
}

} // namespace

Q_DECLARE_METATYPE(StreamingHttpServer::Answer)
Q_DECLARE_METATYPE(Outcome)

class TestHttpClient : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Answers are kept whole up to the limit and refused past it, however they are framed and
    // however they arrive; a refusal stops the transfer instead of reading on.
    void limitsTheBody_data() {
        QTest::addColumn<StreamingHttpServer::Answer>("answer");
        QTest::addColumn<Outcome>("outcome");
        // Far more than can sit in socket buffers: a client reading it all before it stops
        // shows in the server's count.
        const qint64 flood = 2 * refusalSlack() + 64 * 1024 * 1024;

        for (const auto& [framing, name] :
             {std::pair(Framing::ContentLength, "announced"),
              std::pair(Framing::Chunked, "chunked"),
              std::pair(Framing::CloseDelimited, "close-delimited")}) {
            QTest::addRow("exactly the limit, %s", name)
                << StreamingHttpServer::Answer{framing, limit, -1, -1, 16 * 1024, false, End::Close}
                << Outcome::Complete;
            QTest::addRow("a byte past the limit, %s", name)
                << StreamingHttpServer::Answer{framing,   limit + 1, -1,        -1,
                                               16 * 1024, false,     End::Stall}
                << Outcome::TooLarge;
            QTest::addRow("flood, %s", name)
                << StreamingHttpServer::Answer{framing, flood, -1, -1, 64 * 1024, false, End::Close}
                << Outcome::TooLarge;
        }
        // Refused on the headers alone: waiting for a body that never comes would time out.
        QTest::newRow("announced past the limit, then nothing")
            << StreamingHttpServer::Answer{Framing::ContentLength,
                                           0,
                                           1'000'000'000,
                                           -1,
                                           1,
                                           false,
                                           End::Stall}
            << Outcome::TooLarge;
        QTest::newRow("dribbling in small writes")
            << StreamingHttpServer::Answer{Framing::Chunked, 3000, -1, -1, 7, true, End::Close}
            << Outcome::Complete;
        QTest::newRow("dribbling past the limit")
            << StreamingHttpServer::Answer{Framing::CloseDelimited,
                                           limit + 2000,
                                           -1,
                                           -1,
                                           4096,
                                           true,
                                           End::Stall}
            << Outcome::TooLarge;
        QTest::newRow("reset mid-body, announced")
            << StreamingHttpServer::Answer{Framing::ContentLength,
                                           60'000,
                                           -1,
                                           30'000,
                                           4096,
                                           false,
                                           End::Reset}
            << Outcome::Broken;
        QTest::newRow("reset mid-body, chunked")
            << StreamingHttpServer::Answer{Framing::Chunked, 60'000, -1, 30'000, 4096, false,
                                           End::Reset}
            << Outcome::Broken;
        QTest::newRow("stalled mid-body") << StreamingHttpServer::Answer{Framing::ContentLength,
                                                                         60'000,
                                                                         -1,
                                                                         30'000,
                                                                         4096,
                                                                         false,
                                                                         End::Stall}
                                          << Outcome::TimedOut;
    }
    void limitsTheBody() {
        QFETCH(StreamingHttpServer::Answer, answer);
        QFETCH(Outcome, outcome);
        StreamingHttpServer server(answer);
        HttpClient client(2s);
        client.setMaxBodySize(limit);
        const auto result = fetch(client, server.base() + QStringLiteral("/scoreboard"));

        if (outcome == Outcome::Complete) {
            QVERIFY2(result, qPrintable(result ? QString() : result.error().message()));
            QCOMPARE(result.value().status, 200);
            QCOMPARE(result.value().body.size(), answer.bodySize);
            QVERIFY(result.value().body == StreamingHttpServer::body(answer.bodySize));
            return;
        }
        QVERIFY(!result);
        QCOMPARE(result.error().kind, FeedError::Kind::Transport);
        const QString message = result.error().message();
        switch (outcome) {
        case Outcome::TooLarge:
            QCOMPARE(message, tooLarge);
            QVERIFY2(server.bodyBytesWritten() <= limit + refusalSlack(),
                     qPrintable(QString::number(server.bodyBytesWritten())));
            break;
        case Outcome::TimedOut:
            QCOMPARE(message, timedOut);
            break;
        default:
            QVERIFY2(!message.isEmpty() && message != tooLarge && message != timedOut,
                     qPrintable(message));
        }
    }

    // Answers from files and data: addresses have no status and obey the same limit.
    void localAnswers_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("fromFile");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("file") << QByteArray(R"({"events":[]})") << true << true;
        QTest::newRow("file at the limit") << QByteArray(limit, 'x') << true << true;
        QTest::newRow("file past the limit") << QByteArray(limit + 1, 'x') << true << false;
        QTest::newRow("data") << QByteArray(R"({"events":[]})") << false << true;
        QTest::newRow("data past the limit") << QByteArray(limit + 1, 'x') << false << false;
    }
    void localAnswers() {
        QFETCH(QByteArray, content);
        QFETCH(bool, fromFile);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        QString address;
        if (fromFile) {
            QFile file(dir.filePath(QStringLiteral("scoreboard.json")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
            address = QUrl::fromLocalFile(file.fileName()).toString();
        } else {
            address = QStringLiteral("data:application/json;base64,") +
                      QString::fromLatin1(content.toBase64());
        }
        HttpClient client(2s);
        client.setMaxBodySize(limit);
        const auto result = fetch(client, address);
        if (!accepted) {
            QVERIFY(!result);
            QCOMPARE(result.error().message(), tooLarge);
            return;
        }
        QVERIFY2(result, qPrintable(result ? QString() : result.error().message()));
        QCOMPARE(result.value().status, 0);
        QCOMPARE(result.value().body, content);
    }
};

QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_httpclient.moc"
