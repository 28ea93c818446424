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

    co_await qCoro(reply.get()).waitForFinished();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        if (reply->error() == QNetworkReply::NoError) // not HTTP (file:, data:)
            co_return HttpResponse{0, reply->readAll(), {}};
        // Qt reports its own transfer timeout as a cancellation.
        const bool timedOut = reply->error() == QNetworkReply::TimeoutError ||
                              (reply->error() == QNetworkReply::OperationCanceledError &&
                               !(cancellation && cancellation->isCancelled()));
        co_return FeedError::transport(timedOut ? QStringLiteral("The request timed out.")
                                                : reply->errorString());
    }
    co_return HttpResponse{status.toInt(), reply->readAll(), reply->rawHeaderPairs()};
}

} // namespace rl
