#pragma once

#include "feeds/endpoint.h"
#include "feeds/feederror.h"
#include "feeds/httpclient.h"

#include <QStringList>
#include <QUrl>

#include <QCoroTask>

#include <optional>

namespace rl {

// The user's own relay: forwards ESPN ("/espn") and the Live Tennis API ("/lta"), keeps the
// followed players and pushes phone alerts. Every request carries the bearer token.
class RelayClient {
public:
    struct FollowState {
        QStringList players;
        double updatedAt = 0;
        bool phoneAlerts = false;
        std::optional<QString> ntfyTopic;

        static Result<FollowState> decode(QByteArrayView bytes);
        bool operator==(const FollowState&) const = default;
    };

    RelayClient(QUrl baseURL, QString token)
        : m_baseURL(std::move(baseURL)), m_token(std::move(token)) {}

    // The address as typed, trimmed and without one trailing slash. The token travels in the
    // clear over plain http, so http is only accepted for this machine's own addresses.
    static std::optional<QUrl> validURL(const QString& text);

    const QUrl& baseURL() const { return m_baseURL; }
    const QString& token() const { return m_token; }

    Endpoint endpoint(const QString& path) const;

    // The relay's own requests; `path` starts with "/". Returns the body of a 2xx answer.
    QCoro::Task<Result<QByteArray>> send(HttpClient& http, QByteArray method, QString path,
                                         QByteArray body = {}) const;
    QCoro::Task<Result<FollowState>> loadFollows(HttpClient& http) const;
    QCoro::Task<Result<FollowState>> saveFollows(HttpClient& http,
                                                 std::optional<QStringList> players,
                                                 std::optional<bool> phoneAlerts) const;
    // Adds and removes names in one step of the relay, which answers the merged list: changes
    // made on other computers in the meantime are kept. An older relay answers 405.
    QCoro::Task<Result<FollowState>> changeFollows(HttpClient& http, const QStringList& add,
                                                   const QStringList& remove) const;
    // Succeeds on any JSON answer.
    QCoro::Task<Result<bool>> sendTestAlert(HttpClient& http) const;
    static Result<bool> decodeTestAlert(QByteArrayView bytes);

    bool operator==(const RelayClient&) const = default;

private:
    QUrl m_baseURL;
    QString m_token;
};

} // namespace rl
