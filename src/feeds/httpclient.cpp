#include "feeds/httpclient.h"

#include <QNetworkReply>

#include <QCoroNetworkReply>

namespace rl {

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
        co_return FeedError::transport(QStringLiteral("Invalid address: ") +
                                       request.url().toString());
    if (cancellation && cancellation->isCancelled())
        co_return FeedError::transport(QStringLiteral("Operation canceled"));

    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(int(m_timeout.count()));

    std::unique_ptr<QNetworkReply> reply(body.isEmpty() && method == "GET"
                                             ? m_manager.get(request)
                                             : m_manager.sendCustomRequest(request, method, body));
    if (cancellation)
        // Queued: a failure already on its way is delivered first instead of being aborted twice.
        connect(
            cancellation, &Cancellation::cancelled, reply.get(),
            [r = reply.get()] {
                if (!r->isFinished())
                    r->abort();
            },
            Qt::QueuedConnection);

    bool tooLarge = false;
    const auto checkSize = [&tooLarge, r = reply.get(), limit = m_maxBodySize](qint64 received,
                                                                               qint64 total) {
        if (!tooLarge && (received > limit || total > limit)) {
            tooLarge = true;
            // Queued: aborting finishes the reply, which must not end the coroutine (and
            // delete the reply) while the reply is still emitting this signal.
            QMetaObject::invokeMethod(r, &QNetworkReply::abort, Qt::QueuedConnection);
        }
    };
    connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(), checkSize);

    co_await qCoro(reply.get()).waitForFinished();

    if (tooLarge)
        co_return FeedError::transport(QStringLiteral("The server's answer is too large."));
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Qt also flags HTTP error statuses (404, 500...) as errors; those answers are complete.
    // Errors of the network layer (codes below 100) mean the transfer itself broke, even when
    // the headers had already arrived.
    const bool transferFailed =
        error != QNetworkReply::NoError &&
        (!status.isValid() || error < QNetworkReply::ProxyConnectionRefusedError);
    if (!transferFailed) {
        if (!status.isValid()) // not HTTP (file:, data:)
            co_return HttpResponse{0, reply->readAll(), {}};
        co_return HttpResponse{status.toInt(), reply->readAll(), reply->rawHeaderPairs()};
    }
    // Qt reports its own transfer timeout as a cancellation.
    const bool timedOut =
        error == QNetworkReply::TimeoutError || (error == QNetworkReply::OperationCanceledError &&
                                                 !(cancellation && cancellation->isCancelled()));
    co_return FeedError::transport(timedOut ? QStringLiteral("The request timed out.")
                                            : reply->errorString());
}

} // namespace rl
