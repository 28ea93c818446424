#pragma once

#include <QList>
#include <QNetworkRequest>
#include <QPair>
#include <QString>

namespace rl {

// Where one feed's requests go: a base text and the header fields set on every request.
struct Endpoint {
    QString base;
    QList<QPair<QByteArray, QByteArray>> headers;

    // GET for base + path (plain concatenation; the query is part of the path).
    QNetworkRequest request(const QString& path) const;

    // ESPN's tennis site API; RALLYLINE_ESPN_BASE replaces the base.
    static Endpoint espnDirect();
    // The Live Tennis API under the user's key; RALLYLINE_LIVE_TENNIS_BASE replaces the base.
    static Endpoint liveTennisDirect(const QString& apiKey);

    bool operator==(const Endpoint&) const = default;
};

} // namespace rl
