// Peak resident memory while refusing a 200 MB answer from a loopback server, with and without
// Content-Length: HttpClient against the way it used to read (the reply buffering whatever
// arrives, aborted from the progress signal through the event loop), in the same run, also with
// the event loop held up for a second while the answer streams in. The peak (VmHWM) is reset
// before each fetch.
#include "feeds/httpclient.h"
#include "support/streaminghttpserver.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <thread>

using rl::test::StreamingHttpServer;

namespace {

constexpr qint64 bodySize = 200LL * 1024 * 1024;

double peakMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return -1;
}

// Gives freed memory back, then starts the peak over from what is resident now.
bool resetPeak() {
    malloc_trim(0);
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

// As a long layout would, while the answer streams in.
void holdUpEventLoop(bool busy) {
    if (busy)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

QString previousWay(const QUrl& url, bool busy) {
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(url)));
    holdUpEventLoop(busy);
    bool tooLarge = false;
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                     [&tooLarge, r = reply.get()](qint64 received, qint64 total) {
                         const qint64 limit = rl::HttpClient::defaultMaxBodySize;
                         if (!tooLarge && (received > limit || total > limit)) {
                             tooLarge = true;
                             QMetaObject::invokeMethod(r, &QNetworkReply::abort,
                                                       Qt::QueuedConnection);
                         }
                     });
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    return tooLarge ? QStringLiteral("refused") : reply->errorString();
}

QString now(const QUrl& url, bool busy) {
    rl::HttpClient client;
    auto task = client.send(QNetworkRequest(url));
    holdUpEventLoop(busy);
    const auto result = QCoro::waitFor(std::move(task));
    return result ? QStringLiteral("accepted (%1 bytes)").arg(result.value().body.size())
                  : result.error().message();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::printf("%-24s %-14s %10s %10s %12s  %s\n", "answer", "reader", "start MB", "peak MB",
                "server MB", "outcome");
    for (const auto framing : {StreamingHttpServer::Framing::ContentLength,
                               StreamingHttpServer::Framing::CloseDelimited}) {
        for (const bool busy : {false, true}) {
            for (const bool current : {true, false}) {
                StreamingHttpServer server(
                    {framing, bodySize, -1, -1, 64 * 1024, false, StreamingHttpServer::End::Close});
                const QUrl url(server.base() + QStringLiteral("/scoreboard"));
                if (!resetPeak())
                    std::printf("(the peak could not be reset: figures include earlier runs)\n");
                const double before = peakMegabytes();
                const QString outcome = current ? now(url, busy) : previousWay(url, busy);
                std::printf("%-24s %-14s %10.1f %10.1f %12.1f  %s\n",
                            qPrintable(QString::fromLatin1(
                                           framing == StreamingHttpServer::Framing::ContentLength
                                               ? "Content-Length"
                                               : "close-delimited") +
                                       (busy ? QStringLiteral(", busy") : QString())),
                            current ? "HttpClient" : "previous way", before, peakMegabytes(),
                            double(server.bodyBytesWritten()) / (1024 * 1024), qPrintable(outcome));
            }
        }
    }
    return 0;
}
