#include "feeds/httpclient.h"
#include "support/streaminghttpserver.h"

#include <QCoroTask>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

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
        using Answer = StreamingHttpServer::Answer;
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<qint64>("maxBody");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<bool>("busy"); // the event loop is held up while the answer streams in
        // A limit reached only after many reads, and an answer far larger than socket buffers
        // hold, so that reading on after the refusal shows in the server's count.
        const qint64 large = 4 * 1024 * 1024;
        const qint64 flood = large + 2 * refusalSlack() + 64 * 1024 * 1024;

        for (const auto& [framing, name] :
             {std::pair(Framing::ContentLength, "announced"),
              std::pair(Framing::Chunked, "chunked"),
              std::pair(Framing::CloseDelimited, "close-delimited")}) {
            QTest::addRow("exactly the limit, %s", name)
                << Answer{.framing = framing, .bodySize = limit} << limit << Outcome::Complete
                << false;
            QTest::addRow("a byte past the limit, %s", name)
                << Answer{.framing = framing, .bodySize = limit + 1, .end = End::Stall} << limit
                << Outcome::TooLarge << false;
            // An announced flood is refused before its body: there is no reading to hold up.
            for (const bool busy : {false, true}) {
                if (busy && framing == Framing::ContentLength)
                    continue;
                QTest::addRow("flood%s, %s", busy ? " while busy" : "", name)
                    << Answer{.framing = framing, .bodySize = flood} << large << Outcome::TooLarge
                    << busy;
            }
        }
        // Refused on the headers alone: waiting for a body that never comes would time out.
        QTest::newRow("announced past the limit, then nothing")
            << Answer{.framing = Framing::ContentLength,
                      .announced = 1'000'000'000,
                      .breakAfter = 0,
                      .end = End::Stall}
            << limit << Outcome::TooLarge << false;
        QTest::newRow("dribbling in small writes") << Answer{.framing = Framing::Chunked,
                                                             .bodySize = 3000,
                                                             .writeSize = 7,
                                                             .dribble = true}
                                                   << limit << Outcome::Complete << false;
        QTest::newRow("dribbling past the limit") << Answer{.framing = Framing::CloseDelimited,
                                                            .bodySize = limit + 2000,
                                                            .writeSize = 4096,
                                                            .dribble = true,
                                                            .end = End::Stall}
                                                  << limit << Outcome::TooLarge << false;
        // Not here: a chunked answer cut short. Qt finishes it as complete when it notices the
        // break as a disconnect rather than as a socket error, and then only its reader can
        // tell that the document is incomplete.
        for (const auto& [end, name] :
             {std::pair(End::Reset, "reset"), std::pair(End::Close, "closed")}) {
            QTest::addRow("%s mid-body", name) << Answer{.framing = Framing::ContentLength,
                                                         .bodySize = 60'000,
                                                         .breakAfter = 30'000,
                                                         .end = end}
                                               << limit << Outcome::Broken << false;
        }
        QTest::newRow("stalled mid-body") << Answer{.framing = Framing::ContentLength,
                                                    .bodySize = 60'000,
                                                    .breakAfter = 30'000,
                                                    .end = End::Stall}
                                          << limit << Outcome::TimedOut << false;
    }
    void limitsTheBody() {
        QFETCH(StreamingHttpServer::Answer, answer);
        QFETCH(qint64, maxBody);
        QFETCH(Outcome, outcome);
        QFETCH(bool, busy);
        StreamingHttpServer server(answer);
        HttpClient client(2s);
        client.setMaxBodySize(maxBody);
        auto task = client.send(QNetworkRequest(QUrl(server.base() + QStringLiteral("/x"))));
        if (busy) {
            QTRY_VERIFY(server.bodyBytesWritten() > 0);
            // As a long layout or decode would, until the transfer stalls by itself or has run
            // past what a bounded reader takes in.
            qint64 seen = -1;
            for (int quiet = 0;
                 quiet < 10 && server.bodyBytesWritten() <= maxBody + refusalSlack();) {
                std::this_thread::sleep_for(20ms);
                const qint64 now = server.bodyBytesWritten();
                quiet = now == seen ? quiet + 1 : 0;
                seen = now;
            }
        }
        const auto result = QCoro::waitFor(std::move(task));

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
            QVERIFY2(server.bodyBytesWritten() <= maxBody + refusalSlack(),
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
