#include "feeds/espndocument.h"

#include "platform/translations.h"

#include "feeds/jsonreader.h"

#include <memory>

namespace rl {

namespace {

using json::Node;

// The scoreboard is the hot path: every object is read in one pass over its members.

template <typename List, typename F> List listOf(const Node& node, F&& decodeOne) {
    const auto array = node.array();
    List items;
    items.reserve(qsizetype(array.size()));
    std::int64_t index = 0;
    for (simdjson::dom::element child : array)
        items.append(decodeOne(node.element(child, index++)));
    return items;
}

// A repeated key replaces the earlier list. Qt 6.4's QVarLengthArray leaks its heap block when
// it is move-assigned over while holding one, so the old list is destroyed and the new one built
// in its place. (Resetting the optional and emplacing afterwards does the same, but GCC 14 then
// takes the emptied list for uninitialised.)
template <typename List> void replace(std::optional<List>& slot, List&& list) {
    if (!slot) {
        slot.emplace(std::move(list));
        return;
    }
    std::destroy_at(&*slot);
    std::construct_at(&*slot, std::move(list));
}

// The text member `key` of an object (e.g. venue.displayName); other members are ignored.
std::optional<Utf8> textMember(const Node& node, std::string_view key) {
    std::optional<Utf8> text;
    node.members([&](std::string_view name, const Node& value) {
        if (name == key && !text)
            text = value.utf8();
    });
    return text;
}

EspnAthlete decodeAthlete(const Node& node) {
    EspnAthlete athlete;
    node.members([&](std::string_view key, const Node& value) {
        if (key == "displayName")
            athlete.displayName = value.utf8();
        else if (key == "shortName")
            athlete.shortName = value.utf8();
        else if (key == "flag")
            athlete.flagHref = textMember(value, "href");
    });
    return athlete;
}

EspnLinescore decodeLinescore(const Node& node) {
    EspnLinescore line;
    node.members([&](std::string_view key, const Node& value) {
        if (key == "value")
            line.value = value.number();
        else if (key == "tiebreak")
            line.tiebreak = value.integer();
        else if (key == "winner")
            line.winner = value.boolean();
    });
    return line;
}

EspnCompetitor decodeCompetitor(const Node& node) {
    EspnCompetitor competitor;
    node.members([&](std::string_view key, const Node& value) {
        if (key == "order") {
            competitor.order = value.integer();
        } else if (key == "winner") {
            competitor.winner = value.boolean();
        } else if (key == "possession") {
            competitor.possession = value.boolean();
        } else if (key == "curatedRank") {
            value.members([&](std::string_view k, const Node& v) {
                if (k == "current")
                    competitor.rank = v.integer();
            });
        } else if (key == "linescores") {
            replace(competitor.linescores,
                    listOf<QVarLengthArray<EspnLinescore, 5>>(value, decodeLinescore));
        } else if (key == "athlete") {
            competitor.athlete = decodeAthlete(value);
        } else if (key == "roster") {
            // Decoded in place: a later "roster" key replaces an earlier one.
            EspnRoster& roster = competitor.roster.emplace();
            value.members([&](std::string_view k, const Node& v) {
                if (k == "displayName")
                    roster.displayName = v.utf8();
                else if (k == "athletes")
                    replace(roster.athletes,
                            listOf<QVarLengthArray<EspnAthlete, 2>>(v, decodeAthlete));
            });
        }
    });
    return competitor;
}

EspnCompetition decodeCompetition(const Node& node) {
    EspnCompetition competition;
    bool hasID = false;
    node.members([&](std::string_view key, const Node& value) {
        if (key == "id") {
            competition.id = value.utf8();
            hasID = true;
        } else if (key == "date") {
            competition.date = value.utf8();
        } else if (key == "venue") {
            competition.court = textMember(value, "court");
        } else if (key == "status") {
            value.members([&](std::string_view k, const Node& type) {
                if (k != "type")
                    return;
                type.members([&](std::string_view t, const Node& v) {
                    if (t == "state")
                        competition.state = v.utf8();
                    else if (t == "shortDetail")
                        competition.shortDetail = v.utf8();
                    else if (t == "name")
                        competition.statusName = v.utf8();
                    else if (t == "completed")
                        competition.completed = v.boolean();
                });
            });
        } else if (key == "round") {
            competition.round = textMember(value, "displayName");
        } else if (key == "competitors") {
            replace(competition.competitors,
                    listOf<QVarLengthArray<EspnCompetitor, 2>>(value, decodeCompetitor));
        }
    });
    if (!hasID)
        node.missing("id");
    return competition;
}

EspnGrouping decodeGrouping(const Node& node) {
    EspnGrouping grouping;
    node.members([&](std::string_view key, const Node& value) {
        if (key == "grouping")
            grouping.slug = textMember(value, "slug");
        else if (key == "competitions")
            grouping.competitions = listOf<QList<EspnCompetition>>(value, decodeCompetition);
    });
    return grouping;
}

EspnEvent decodeEvent(const Node& node) {
    EspnEvent event;
    bool hasID = false;
    node.members([&](std::string_view key, const Node& value) {
        if (key == "id") {
            event.id = value.utf8();
            hasID = true;
        } else if (key == "name") {
            event.name = value.utf8();
        } else if (key == "venue") {
            event.venue = textMember(value, "displayName");
        } else if (key == "groupings") {
            event.groupings = listOf<QList<EspnGrouping>>(value, decodeGrouping);
        }
    });
    if (!hasID)
        node.missing("id");
    return event;
}

} // namespace

Result<EspnScoreboard> EspnScoreboard::decode(QByteArrayView bytes) {
    auto parser = json::pooledParser();
    try {
        const Node root(json::parse(*parser, std::string_view(bytes.data(), size_t(bytes.size()))));
        EspnScoreboard scoreboard;
        scoreboard.storage = parser;
        root.members([&](std::string_view key, const Node& value) {
            if (key == "events")
                scoreboard.events = listOf<QList<EspnEvent>>(value, decodeEvent);
        });
        return scoreboard;
    } catch (const json::DecodeFailure& failure) {
        return FeedError::decoding(
            translate("FeedError", "The scoreboard could not be read: %1").arg(failure.message));
    }
}

} // namespace rl
