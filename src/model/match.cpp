#include "model/match.h"

#include "platform/translations.h"

#include "model/datecontext.h"

#include <algorithm>

namespace rl {

QString tourText(Tour tour) {
    return tour == Tour::Atp ? QStringLiteral("atp") : QStringLiteral("wta");
}

QString stateText(MatchState state) {
    switch (state) {
    case MatchState::Scheduled:
        break;
    case MatchState::Live:
        return QStringLiteral("live");
    case MatchState::Finished:
        return QStringLiteral("finished");
    }
    return QStringLiteral("scheduled");
}

std::optional<Tour> tourFromText(const QString& text) {
    if (text == u"atp")
        return Tour::Atp;
    if (text == u"wta")
        return Tour::Wta;
    return std::nullopt;
}

QString CourtSurface::kindText(Kind kind) {
    switch (kind) {
    case Kind::Hard:
        return QStringLiteral("Hard");
    case Kind::Clay:
        return QStringLiteral("Clay");
    case Kind::Grass:
        return QStringLiteral("Grass");
    }
    return {};
}

std::optional<CourtSurface::Kind> CourtSurface::kindFromText(const QString& text) {
    for (Kind kind : {Kind::Hard, Kind::Clay, Kind::Grass}) {
        if (kindText(kind) == text)
            return kind;
    }
    return std::nullopt;
}

QString CourtSurface::label() const {
    switch (kind) {
    case Kind::Hard:
        return indoor ? translate("CourtSurface", "Indoor hard")
                      : translate("CourtSurface", "Hard");
    case Kind::Clay:
        return indoor ? translate("CourtSurface", "Indoor clay")
                      : translate("CourtSurface", "Clay");
    case Kind::Grass:
        return indoor ? translate("CourtSurface", "Indoor grass")
                      : translate("CourtSurface", "Grass");
    }
    return {};
}

QString tournamentKey(Tour tour, const QString& tournament) {
    return tourText(tour) + u'|' + tournament;
}

QString TournamentGroup::id() const {
    return tournamentKey(tour, name);
}

int TournamentGroup::liveCount() const {
    return int(
        std::ranges::count_if(matches, [](const Match& m) { return m.state == MatchState::Live; }));
}

int TournamentGroup::todayCount(const DateContext& context) const {
    const QDate today = context.today();
    return int(std::ranges::count_if(matches, [&](const Match& m) {
        return m.state == MatchState::Scheduled && m.startDate &&
               context.localDate(*m.startDate) == today;
    }));
}

} // namespace rl
