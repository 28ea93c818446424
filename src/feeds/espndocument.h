#pragma once

#include "feeds/feederror.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVarLengthArray>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace rl {

// Texts of the document as UTF-8 views into its parsed form, which the scoreboard keeps alive;
// the mapping turns into QString only what a match keeps.
using Utf8 = std::string_view;

// The parts of ESPN's scoreboard document that Rallyline reads. Absent = missing or null.
// Per-match lists are short and kept inline: this runs for thousands of matches per refresh.
struct EspnAthlete {
    std::optional<Utf8> displayName;
    std::optional<Utf8> shortName;
    std::optional<Utf8> flagHref;
    bool operator==(const EspnAthlete&) const = default;
};

struct EspnLinescore {
    std::optional<double> value;
    std::optional<std::int64_t> tiebreak;
    std::optional<bool> winner;
    bool operator==(const EspnLinescore&) const = default;
};

struct EspnRoster {
    std::optional<Utf8> displayName;
    std::optional<QVarLengthArray<EspnAthlete, 2>> athletes;
    bool operator==(const EspnRoster&) const = default;
};

struct EspnCompetitor {
    std::optional<std::int64_t> order;
    std::optional<bool> winner;
    std::optional<bool> possession;
    std::optional<std::int64_t> rank;
    std::optional<QVarLengthArray<EspnLinescore, 5>> linescores;
    std::optional<EspnAthlete> athlete;
    std::optional<EspnRoster> roster;
    bool operator==(const EspnCompetitor&) const = default;
};

struct EspnCompetition {
    Utf8 id;
    std::optional<Utf8> date;
    std::optional<Utf8> court;
    std::optional<Utf8> state;
    std::optional<Utf8> shortDetail;
    std::optional<Utf8> statusName; // STATUS_FINAL, STATUS_RETIRED, STATUS_CANCELED...
    std::optional<bool> completed;
    std::optional<Utf8> round;
    std::optional<QVarLengthArray<EspnCompetitor, 2>> competitors;
    bool operator==(const EspnCompetition&) const = default;
};

struct EspnGrouping {
    std::optional<Utf8> slug;
    std::optional<QList<EspnCompetition>> competitions;
    bool operator==(const EspnGrouping&) const = default;
};

struct EspnEvent {
    Utf8 id;
    std::optional<Utf8> name;
    std::optional<Utf8> venue;
    std::optional<QList<EspnGrouping>> groupings;
    bool operator==(const EspnEvent&) const = default;
};

struct EspnScoreboard {
    std::optional<QList<EspnEvent>> events;
    std::shared_ptr<const void> storage; // owns the memory the texts point into

    bool operator==(const EspnScoreboard& other) const { return events == other.events; }

    // Strict: a missing required key or a wrong JSON type anywhere fails the whole document.
    static Result<EspnScoreboard> decode(QByteArrayView bytes);
};

} // namespace rl
