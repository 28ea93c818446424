#pragma once

#include "feeds/feederror.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QObject>

#include <QCoroTask>

#include <chrono>

namespace rl {

struct HttpResponse {
    int status = 0; // 0: the answer was not HTTP
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;

    QByteArray header(const QByteArray& name) const;
};

// Lets one request be abandoned from outside (the other tour's fetch failed, say).
class Cancellation : public QObject {
    Q_OBJECT
public:
    void cancel() {
        m_cancelled = true;
        Q_EMIT cancelled();
    }
    bool isCancelled() const { return m_cancelled; }
Q_SIGNALS:
    void cancelled();

private:
    bool m_cancelled = false;
};

// One HTTP session: never answered from a cache, every transfer limited by `timeout`.
class HttpClient : public QObject {
    Q_OBJECT

public:
    // Far above the largest real document (a Grand-Slam scoreboard is about 2 MB).
    static constexpr qint64 defaultMaxBodySize = 32 * 1024 * 1024;

    explicit HttpClient(std::chrono::milliseconds timeout = std::chrono::seconds(15),
                        QObject* parent = nullptr);

    // An answer announcing or growing past this is abandoned at once and fails; the caller keeps
    // what it had.
    void setMaxBodySize(qint64 bytes) { m_maxBodySize = bytes; }

    // Any complete HTTP answer is a response (whatever its status); transport failures, also
    // those after the headers (a dropped connection, a stalled body), are errors.
    QCoro::Task<Result<HttpResponse>> send(QNetworkRequest request,
                                           QByteArray method = QByteArrayLiteral("GET"),
                                           QByteArray body = {},
                                           Cancellation* cancellation = nullptr);

private:
    QNetworkAccessManager m_manager;
    std::chrono::milliseconds m_timeout;
    qint64 m_maxBodySize = defaultMaxBodySize;
};

} // namespace rl
