#include "feeds/relayclient.h"

#include "platform/translations.h"

#include "feeds/jsonreader.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace rl {

namespace {

bool isLoopback(const QString& host) {
    if (host.compare(u"localhost", Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QByteArray bearer(const QString& token) {
    return QByteArrayLiteral("Bearer ") + token.toUtf8();
}

} // namespace

Result<RelayClient::FollowState> RelayClient::FollowState::decode(QByteArrayView bytes) {
    thread_local simdjson::dom::parser parser;
    try {
        const json::Node root(
            json::parse(parser, std::string_view(bytes.data(), size_t(bytes.size()))));
        root.object();
        FollowState state;
        const json::Node players = root.required("players");
        json::forEach(std::optional(players),
                      [&](const json::Node& p) { state.players << p.text(); });
        state.updatedAt = root.required("updatedAt").number();
        state.phoneAlerts = root.required("phoneAlerts").boolean();
        state.ntfyTopic = json::map<QString>(root.field("ntfyTopic"),
                                             [](const json::Node& n) { return n.text(); });
        return state;
    } catch (const json::DecodeFailure& failure) {
        return FeedError::decoding(
            translate("FeedError", "The relay's answer could not be read: %1")
                .arg(failure.message));
    }
}

std::optional<QUrl> RelayClient::validURL(const QString& text) {
    QString trimmed = text.trimmed();
    if (trimmed.endsWith(u'/'))
        trimmed.chop(1);
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (url.host().isEmpty())
        return std::nullopt;
    if (scheme == u"https" || (scheme == u"http" && isLoopback(url.host())))
        return url;
    return std::nullopt;
}

Endpoint RelayClient::endpoint(const QString& path) const {
    return {m_baseURL.toString(QUrl::FullyEncoded) + path, {{"Authorization", bearer(m_token)}}};
}

QCoro::Task<Result<QByteArray>> RelayClient::send(HttpClient& http, QByteArray method, QString path,
                                                  QByteArray body) const {
    QUrl url = m_baseURL;
    QString basePath = url.path();
    if (!basePath.endsWith(u'/'))
        basePath += u'/';
    url.setPath(basePath + path.mid(1));

    QNetworkRequest request(url);
    request.setRawHeader("Authorization", bearer(m_token));
    request.setRawHeader("Content-Type", "application/json");
    const auto response = co_await http.send(request, method, body);
    if (!response)
        co_return response.error();
    const int status = response.value().status;
    if (status >= 200 && status <= 299)
        co_return response.value().body;
    co_return status == 401 ? FeedError::relayUnauthorized() : FeedError::relayHttp(status);
}

QCoro::Task<Result<RelayClient::FollowState>> RelayClient::loadFollows(HttpClient& http) const {
    const auto body = co_await send(http, QByteArrayLiteral("GET"), QStringLiteral("/follows"));
    if (!body)
        co_return body.error();
    co_return FollowState::decode(body.value());
}

QCoro::Task<Result<RelayClient::FollowState>>
RelayClient::saveFollows(HttpClient& http, std::optional<QStringList> players,
                         std::optional<bool> phoneAlerts) const {
    QJsonObject object;
    if (players)
        object.insert(QStringLiteral("players"), QJsonArray::fromStringList(*players));
    if (phoneAlerts)
        object.insert(QStringLiteral("phoneAlerts"), *phoneAlerts);
    const auto body = co_await send(http, QByteArrayLiteral("PUT"), QStringLiteral("/follows"),
                                    QJsonDocument(object).toJson(QJsonDocument::Compact));
    if (!body)
        co_return body.error();
    co_return FollowState::decode(body.value());
}

QCoro::Task<Result<RelayClient::FollowState>>
RelayClient::changeFollows(HttpClient& http, const QStringList& add,
                           const QStringList& remove) const {
    const QJsonObject object{{QStringLiteral("add"), QJsonArray::fromStringList(add)},
                             {QStringLiteral("remove"), QJsonArray::fromStringList(remove)}};
    const auto body = co_await send(http, QByteArrayLiteral("PATCH"), QStringLiteral("/follows"),
                                    QJsonDocument(object).toJson(QJsonDocument::Compact));
    if (!body)
        co_return body.error();
    co_return FollowState::decode(body.value());
}

QCoro::Task<Result<bool>> RelayClient::sendTestAlert(HttpClient& http) const {
    const auto body =
        co_await send(http, QByteArrayLiteral("POST"), QStringLiteral("/alerts/test"));
    if (!body)
        co_return body.error();
    co_return decodeTestAlert(body.value());
}

Result<bool> RelayClient::decodeTestAlert(QByteArrayView bytes) {
    thread_local simdjson::dom::parser parser;
    try {
        json::parse(parser, std::string_view(bytes.data(), size_t(bytes.size())));
    } catch (const json::DecodeFailure& failure) {
        return FeedError::decoding(
            translate("FeedError", "The relay's answer could not be read: %1")
                .arg(failure.message));
    }
    return true;
}

} // namespace rl
