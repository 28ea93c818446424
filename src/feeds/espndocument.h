#pragma once

#include "feeds/feederror.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace rl {

// The parts of ESPN's scoreboard document that Rallyline reads. Absent = missing or null.
struct EspnAthlete {
    std::optional<QString> displayName;
    std::optional<QString> shortName;
    std::optional<QString> flagHref;
    bool operator==(const EspnAthlete&) const = default;
};

struct EspnLinescore {
    std::optional<double> value;
    std::optional<std::int64_t> tiebreak;
    std::optional<bool> winner;
    bool operator==(const EspnLinescore&) const = default;
};

struct EspnRoster {
    std::optional<QString> displayName;
    std::optional<QList<EspnAthlete>> athletes;
    bool operator==(const EspnRoster&) const = default;
};

struct EspnCompetitor {
    std::optional<std::int64_t> order;
    std::optional<bool> winner;
    std::optional<bool> possession;
    std::optional<std::int64_t> rank;
    std::optional<QList<EspnLinescore>> linescores;
    std::optional<EspnAthlete> athlete;
    std::optional<EspnRoster> roster;
    bool operator==(const EspnCompetitor&) const = default;
};

struct EspnCompetition {
    QString id;
    std::optional<QString> date;
    std::optional<QString> court;
    std::optional<QString> state;
    std::optional<QString> shortDetail;
    std::optional<QString> round;
    std::optional<QList<EspnCompetitor>> competitors;
    bool operator==(const EspnCompetition&) const = default;
};

struct EspnGrouping {
    std::optional<QString> slug;
    std::optional<QList<EspnCompetition>> competitions;
    bool operator==(const EspnGrouping&) const = default;
};

struct EspnEvent {
    QString id;
    std::optional<QString> name;
    std::optional<QString> venue;
    std::optional<QList<EspnGrouping>> groupings;
    bool operator==(const EspnEvent&) const = default;
};

struct EspnScoreboard {
    std::optional<QList<EspnEvent>> events;
    bool operator==(const EspnScoreboard&) const = default;

    // Strict: a missing required key or a wrong JSON type anywhere fails the whole document.
    static Result<EspnScoreboard> decode(QByteArrayView bytes);
};

} // namespace rl
