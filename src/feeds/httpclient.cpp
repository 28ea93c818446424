#include "feeds/httpclient.h"

#include "platform/translations.h"

#include <QNetworkReply>

#include <coroutine>

namespace rl {

namespace {

constexpr qint64 readBufferSize = 256 * 1024;

// Resumes the coroutine from the event loop once the reply has finished, never from inside one
// of the reply's signals: the reply finishes while emitting when a handler aborts it, and the
// coroutine deletes it on its way out.
struct FinishedLater {
    QNetworkReply* reply;

    bool await_ready() const noexcept { return reply->isFinished(); }
    void await_suspend(std::coroutine_handle<> coroutine) const {
        QObject::connect(
            reply, &QNetworkReply::finished, reply, [coroutine] { coroutine.resume(); },
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    }
    void await_resume() const noexcept {}
};

FeedError tooLargeError() {
    return FeedError::transport(translate("FeedError", "The server's answer is too large."));
}

QByteArray joined(const QList<QByteArray>& pieces, qint64 size) {
    if (pieces.size() == 1)
        return pieces.constFirst();
    QByteArray whole;
    whole.reserve(size);
    for (const QByteArray& piece : pieces)
        whole += piece;
    return whole;
}

} // namespace

QByteArray HttpResponse::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

HttpClient::HttpClient(std::chrono::milliseconds timeout, QObject* parent)
    : QObject(parent), m_timeout(timeout) {
    m_manager.setAutoDeleteReplies(false);
}

QCoro::Task<Result<HttpResponse>> HttpClient::send(QNetworkRequest request, QByteArray method,
                                                   QByteArray body, Cancellation* cancellation) {
    if (!request.url().isValid() || request.url().scheme().isEmpty())
        co_return FeedError::transport(
            translate("FeedError", "Invalid address: %1").arg(request.url().toString()));
    if (cancellation && cancellation->isCancelled())
        co_return FeedError::transport(translate("FeedError", "Operation canceled"));

    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(int(m_timeout.count()));

    // Declared before the reply: its handlers below use them until it goes. The body is kept in
    // the pieces it came in until it is complete: one growing array would be copied as it grows
    // and briefly take twice the memory of a refused answer.
    QList<QByteArray> received;
    qint64 receivedSize = 0;
    bool tooLarge = false;
    bool aborting = false;

    std::unique_ptr<QNetworkReply> reply(body.isEmpty() && method == "GET"
                                             ? m_manager.get(request)
                                             : m_manager.sendCustomRequest(request, method, body));
    QNetworkReply* const r = reply.get();
    if (cancellation)
        // Queued: a failure already on its way is delivered first instead of being aborted twice.
        connect(
            cancellation, &Cancellation::cancelled, r,
            [r] {
                if (!r->isFinished())
                    r->abort();
            },
            Qt::QueuedConnection);

    // The network thread reads no further ahead than this, so an answer past the limit costs
    // the limit and this buffer, never the whole stream.
    r->setReadBufferSize(readBufferSize);
    const qint64 limit = m_maxBodySize;
    const auto refuse = [&tooLarge, &aborting, r] {
        tooLarge = true;
        aborting = true;
        r->abort();
        aborting = false;
    };
    connect(r, &QNetworkReply::metaDataChanged, r, [&tooLarge, r, limit, refuse] {
        const QVariant length = r->header(QNetworkRequest::ContentLengthHeader);
        if (!tooLarge && length.isValid() && length.toLongLong() > limit)
            refuse();
    });
    connect(r, &QNetworkReply::readyRead, r,
            [&received, &receivedSize, &tooLarge, r, limit, refuse] {
                if (tooLarge)
                    return;
                received << r->readAll();
                receivedSize += received.constLast().size();
                if (receivedSize > limit)
                    refuse();
            });

    co_await FinishedLater{r};
    // Qt goes on using the reply after abort() has emitted `finished`; it is deleted below.
    Q_ASSERT(!aborting);

    if (tooLarge)
        co_return tooLargeError();
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Qt also flags HTTP error statuses (404, 500...) as errors; those answers are complete.
    // Errors of the network layer (codes below 100) mean the transfer itself broke, even when
    // the headers had already arrived.
    const bool transferFailed =
        error != QNetworkReply::NoError &&
        (!status.isValid() || error < QNetworkReply::ProxyConnectionRefusedError);
    if (!transferFailed) {
        if (QByteArray rest = reply->readAll(); !rest.isEmpty()) {
            receivedSize += rest.size();
            received << std::move(rest);
        }
        if (receivedSize > limit)
            co_return tooLargeError();
        if (!status.isValid()) // not HTTP (file:, data:)
            co_return HttpResponse{0, joined(received, receivedSize), {}};
        co_return HttpResponse{status.toInt(), joined(received, receivedSize),
                               reply->rawHeaderPairs()};
    }
    // Qt reports its own transfer timeout as a cancellation.
    const bool timedOut =
        error == QNetworkReply::TimeoutError || (error == QNetworkReply::OperationCanceledError &&
                                                 !(cancellation && cancellation->isCancelled()));
    co_return FeedError::transport(timedOut ? translate("FeedError", "The request timed out.")
                                            : reply->errorString());
}

} // namespace rl
