#pragma once

#include "feeds/endpoint.h"
#include "feeds/feederror.h"
#include "feeds/httpclient.h"
#include "model/match.h"

#include <QSet>

namespace rl {

// Point-level scores from the Live Tennis API, matched to ESPN's matches by player surnames.
class LiveTennisService {
public:
    struct LiveMatch {
        QSet<QString> p1;
        QSet<QString> p2;
        QStringList points;
        std::optional<std::int64_t> server;
        bool isTiebreak = false;
        bool stale = false;
        std::optional<CourtSurface> surface;
        bool operator==(const LiveMatch&) const = default;
    };

    struct Usage {
        std::int64_t callsToday = 0;
        std::int64_t remainingToday = 0;
        std::int64_t perDay = 0;
        QString tier;
        bool operator==(const Usage&) const = default;
    };

    explicit LiveTennisService(std::chrono::milliseconds timeout = std::chrono::seconds(15));

    // The body of a 2xx answer, or the API's error for the status.
    QCoro::Task<Result<QByteArray>> get(QString path, Endpoint endpoint);
    QCoro::Task<Result<QList<LiveMatch>>> fetchLive(Endpoint endpoint);
    QCoro::Task<Result<Usage>> usage(Endpoint endpoint);

    // Only matches with exactly two point texts are kept.
    static Result<QList<LiveMatch>> decodeLive(QByteArrayView bytes);
    static Result<Usage> decodeUsage(QByteArrayView bytes);
    // Seconds from a numeric Retry-After; anything else gives nothing.
    static std::optional<double> retryAfter(const QByteArray& header);

    static QString surnameKey(const QString& name);
    static QSet<QString> nameKeys(const QString& name);
    static void merge(const QList<LiveMatch>& live, QList<Match>& matches);

private:
    HttpClient m_http;
};

} // namespace rl
