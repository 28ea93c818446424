#include "feeds/livetennisservice.h"

#include "platform/translations.h"

#include "feeds/jsonreader.h"
#include "model/matchtexts.h"

#include <QRegularExpression>

namespace rl {

namespace {

using json::Node;
constexpr bool snake = true;

template <typename T, typename F> Result<T> decodeWith(QByteArrayView bytes, F&& decode) {
    thread_local simdjson::dom::parser parser;
    try {
        const Node root(json::parse(parser, std::string_view(bytes.data(), size_t(bytes.size()))));
        root.object();
        return decode(root);
    } catch (const json::DecodeFailure& failure) {
        return FeedError::decoding(
            translate("FeedError", "The Live Tennis API's answer could not be read: %1")
                .arg(failure.message));
    }
}

// "hard", "HARD" -> "Hard": every word capitalised, the rest lower case.
QString capitalised(const QString& text) {
    QString out = text.toLower();
    bool wordStart = true;
    for (QChar& c : out) {
        if (c.isLetterOrNumber()) {
            if (wordStart)
                c = c.toUpper();
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    return out;
}

std::optional<LiveTennisService::LiveMatch> decodeMatch(const Node& node) {
    node.object();
    const Node players = node.required("players", snake);
    players.object();
    const Node p1 = players.required("p1", snake);
    const Node p2 = players.required("p2", snake);
    p1.object();
    p2.object();
    const QString name1 = p1.required("name", snake).text();
    const QString name2 = p2.required("name", snake).text();

    std::optional<QStringList> points;
    std::optional<std::int64_t> server;
    bool isTiebreak = false;
    bool stale = false;
    if (const auto score = node.field("score", snake)) {
        score->object();
        if (const auto list = score->field("points", snake)) {
            points = QStringList();
            json::forEach(list, [&](const Node& p) { *points << p.text(); });
        }
        server = json::map<std::int64_t>(score->field("server", snake),
                                         [](const Node& n) { return n.integer(); });
        if (const auto flag = score->field("isTiebreak", snake))
            isTiebreak = flag->boolean();
        if (const auto flag = score->field("stale", snake))
            stale = flag->boolean();
    }
    const auto surfaceText =
        json::map<QString>(node.field("surface", snake), [](const Node& n) { return n.text(); });
    const bool indoor = json::map<bool>(node.field("indoor", snake), [](const Node& n) {
                            return n.boolean();
                        }).value_or(false);

    if (!points || points->size() != 2)
        return std::nullopt;
    LiveTennisService::LiveMatch match;
    match.p1 = LiveTennisService::nameKeys(name1);
    match.p2 = LiveTennisService::nameKeys(name2);
    match.points = *points;
    match.server = server;
    match.isTiebreak = isTiebreak;
    match.stale = stale;
    if (surfaceText) {
        if (const auto kind = CourtSurface::kindFromText(capitalised(*surfaceText)))
            match.surface = CourtSurface{*kind, indoor};
    }
    return match;
}

} // namespace

LiveTennisService::LiveTennisService(std::chrono::milliseconds timeout) : m_http(timeout) {}

std::optional<double> LiveTennisService::retryAfter(const QByteArray& header) {
    static const QRegularExpression plainNumber(QRegularExpression::anchoredPattern(
        QStringLiteral("[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?")));
    const QString text = QString::fromLatin1(header);
    if (!plainNumber.match(text).hasMatch())
        return std::nullopt;
    return text.toDouble();
}

QCoro::Task<Result<QByteArray>> LiveTennisService::get(QString path, Endpoint endpoint) {
    const auto response = co_await m_http.send(endpoint.request(path));
    if (!response)
        co_return response.error();
    const HttpResponse& answer = response.value();
    const int status = answer.status;
    if (status == 0 || (status >= 200 && status <= 299))
        co_return answer.body;
    if (status == 401 || status == 403)
        co_return FeedError{FeedError::Kind::ServiceUnauthorized, status, {}, {}};
    if (status == 429)
        co_return FeedError{FeedError::Kind::ServiceRateLimited,
                            status,
                            retryAfter(answer.header("Retry-After")),
                            {}};
    co_return FeedError{FeedError::Kind::ServiceHttp, status, {}, {}};
}

QCoro::Task<Result<QList<LiveTennisService::LiveMatch>>>
LiveTennisService::fetchLive(Endpoint endpoint) {
    const auto body = co_await get(QStringLiteral("/matches?status=live&limit=200"), endpoint);
    if (!body)
        co_return body.error();
    co_return decodeLive(body.value());
}

QCoro::Task<Result<LiveTennisService::Usage>> LiveTennisService::usage(Endpoint endpoint) {
    const auto body = co_await get(QStringLiteral("/usage"), endpoint);
    if (!body)
        co_return body.error();
    co_return decodeUsage(body.value());
}

Result<QList<LiveTennisService::LiveMatch>> LiveTennisService::decodeLive(QByteArrayView bytes) {
    return decodeWith<QList<LiveMatch>>(bytes, [](const Node& root) {
        QList<LiveMatch> matches;
        json::forEach(std::optional(root.required("data", snake)), [&](const Node& item) {
            if (auto match = decodeMatch(item))
                matches << *match;
        });
        return matches;
    });
}

Result<LiveTennisService::Usage> LiveTennisService::decodeUsage(QByteArrayView bytes) {
    return decodeWith<Usage>(bytes, [](const Node& root) {
        Usage usage;
        usage.tier = root.required("tier", snake).text();
        const Node today = root.required("today", snake);
        today.object();
        usage.callsToday = today.required("calls", snake).integer();
        usage.remainingToday = today.required("remainingDay", snake).integer();
        const Node limits = root.required("limits", snake);
        limits.object();
        usage.perDay = limits.required("perDay", snake).integer();
        return usage;
    });
}

QString LiveTennisService::surnameKey(const QString& name) {
    const QString folded = foldForSearch(name);
    const QStringList pieces = folded.split(u' ', Qt::SkipEmptyParts);
    return pieces.isEmpty() ? folded : pieces.last();
}

QSet<QString> LiveTennisService::nameKeys(const QString& name) {
    QSet<QString> keys;
    for (const QString& piece : name.split(u'/', Qt::SkipEmptyParts))
        keys.insert(surnameKey(piece));
    return keys;
}

void LiveTennisService::merge(const QList<LiveMatch>& live, QList<Match>& matches) {
    for (Match& match : matches) {
        if (match.state != MatchState::Live || match.sides.size() != 2)
            continue;
        QSet<QString> keys[2];
        for (int i = 0; i < 2; ++i) {
            for (const QString& player : match.sides[i].players)
                keys[i].insert(surnameKey(player));
        }
        const auto partner = std::ranges::find_if(live, [&](const LiveMatch& l) {
            return (l.p1 == keys[0] && l.p2 == keys[1]) || (l.p1 == keys[1] && l.p2 == keys[0]);
        });
        if (partner == live.end())
            continue;
        const bool reversed = partner->p1 == keys[1] && partner->p1 != keys[0];

        GamePoints points;
        points.points = partner->points;
        if (reversed)
            std::reverse(points.points.begin(), points.points.end());
        if (partner->server == 1 || partner->server == 2) {
            const int server = int(*partner->server);
            points.serverIndex = reversed ? 2 - server : server - 1;
        }
        points.isTiebreak = partner->isTiebreak;
        points.stale = partner->stale;
        match.gamePoints = points;
        if (partner->surface)
            match.surface = partner->surface;
    }
}

} // namespace rl
