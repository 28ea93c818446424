#include "feeds/espndocument.h"

#include "feeds/jsonreader.h"

namespace rl {

namespace {

using json::Node;

std::optional<QString> optionalText(const Node& node, std::string_view key) {
    return json::map<QString>(node.field(key), [](const Node& n) { return n.text(); });
}

std::optional<bool> optionalBool(const Node& node, std::string_view key) {
    return json::map<bool>(node.field(key), [](const Node& n) { return n.boolean(); });
}

std::optional<std::int64_t> optionalInteger(const Node& node, std::string_view key) {
    return json::map<std::int64_t>(node.field(key), [](const Node& n) { return n.integer(); });
}

template <typename T, typename F>
std::optional<QList<T>> optionalList(const Node& node, std::string_view key, F&& decodeOne) {
    const auto list = node.field(key);
    if (!list)
        return std::nullopt;
    QList<T> items;
    items.reserve(qsizetype(list->array().size()));
    json::forEach(list, [&](const Node& item) { items.append(decodeOne(item)); });
    return items;
}

// Text member of an optional nested object, e.g. venue.displayName.
std::optional<QString> nestedText(const Node& node, std::string_view object, std::string_view key) {
    const auto inner = node.field(object);
    if (!inner)
        return std::nullopt;
    inner->object();
    return optionalText(*inner, key);
}

EspnAthlete decodeAthlete(const Node& node) {
    node.object();
    return {optionalText(node, "displayName"), optionalText(node, "shortName"),
            nestedText(node, "flag", "href")};
}

EspnLinescore decodeLinescore(const Node& node) {
    node.object();
    return {json::map<double>(node.field("value"), [](const Node& n) { return n.number(); }),
            optionalInteger(node, "tiebreak"), optionalBool(node, "winner")};
}

EspnCompetitor decodeCompetitor(const Node& node) {
    node.object();
    EspnCompetitor competitor;
    competitor.order = optionalInteger(node, "order");
    competitor.winner = optionalBool(node, "winner");
    competitor.possession = optionalBool(node, "possession");
    if (const auto rank = node.field("curatedRank")) {
        rank->object();
        competitor.rank = optionalInteger(*rank, "current");
    }
    competitor.linescores = optionalList<EspnLinescore>(node, "linescores", decodeLinescore);
    competitor.athlete = json::map<EspnAthlete>(node.field("athlete"), decodeAthlete);
    if (const auto roster = node.field("roster")) {
        roster->object();
        competitor.roster =
            EspnRoster{optionalText(*roster, "displayName"),
                       optionalList<EspnAthlete>(*roster, "athletes", decodeAthlete)};
    }
    return competitor;
}

EspnCompetition decodeCompetition(const Node& node) {
    node.object();
    EspnCompetition competition;
    competition.id = node.required("id").text();
    competition.date = optionalText(node, "date");
    competition.court = nestedText(node, "venue", "court");
    if (const auto status = node.field("status")) {
        status->object();
        if (const auto type = status->field("type")) {
            type->object();
            competition.state = optionalText(*type, "state");
            competition.shortDetail = optionalText(*type, "shortDetail");
        }
    }
    competition.round = nestedText(node, "round", "displayName");
    competition.competitors = optionalList<EspnCompetitor>(node, "competitors", decodeCompetitor);
    return competition;
}

EspnGrouping decodeGrouping(const Node& node) {
    node.object();
    return {nestedText(node, "grouping", "slug"),
            optionalList<EspnCompetition>(node, "competitions", decodeCompetition)};
}

EspnEvent decodeEvent(const Node& node) {
    node.object();
    EspnEvent event;
    event.id = node.required("id").text();
    event.name = optionalText(node, "name");
    event.venue = nestedText(node, "venue", "displayName");
    event.groupings = optionalList<EspnGrouping>(node, "groupings", decodeGrouping);
    return event;
}

} // namespace

Result<EspnScoreboard> EspnScoreboard::decode(QByteArrayView bytes) {
    // One parser per thread: it keeps its buffers between documents.
    thread_local simdjson::dom::parser parser;
    try {
        const Node root(json::parse(parser, std::string_view(bytes.data(), size_t(bytes.size()))));
        root.object();
        return EspnScoreboard{optionalList<EspnEvent>(root, "events", decodeEvent)};
    } catch (const json::DecodeFailure& failure) {
        return FeedError::decoding(QStringLiteral("The scoreboard could not be read: ") +
                                   failure.message);
    }
}

} // namespace rl
