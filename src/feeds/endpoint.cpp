#include "feeds/endpoint.h"

namespace rl {

namespace {

QString baseFromEnvironment(const char* variable, const char* fallback) {
    QString base = qEnvironmentVariable(variable);
    if (base.isEmpty())
        base = QString::fromLatin1(fallback);
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

} // namespace

QNetworkRequest Endpoint::request(const QString& path) const {
    QNetworkRequest request(QUrl(base + path, QUrl::StrictMode));
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    return request;
}

Endpoint Endpoint::espnDirect() {
    return {baseFromEnvironment("RALLYLINE_ESPN_BASE",
                                "https://site.api.espn.com/apis/site/v2/sports/tennis"),
            {}};
}

Endpoint Endpoint::liveTennisDirect(const QString& apiKey) {
    return {baseFromEnvironment("RALLYLINE_LIVE_TENNIS_BASE",
                                "https://livetennisapi.com/api/public/v1"),
            {{QByteArrayLiteral("X-API-Key"), apiKey.toUtf8()}}};
}

} // namespace rl
