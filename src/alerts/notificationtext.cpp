#include "alerts/notificationtext.h"

#include "model/scoregrid.h"
#include "platform/translations.h"

namespace rl {

QString NotificationTexts::join(const QList<std::optional<QString>>& parts) {
    QStringList kept;
    for (const auto& part : parts) {
        if (part && !part->isEmpty())
            kept << *part;
    }
    return kept.join(QStringLiteral(" · "));
}

QString NotificationTexts::setsLine(const Match& match, int first) {
    return ScoreGrid::setsLine(match, first);
}

QString NotificationTexts::gamesLine(const Match& match) {
    const auto games = [](const Side& side) {
        return side.sets.isEmpty() ? std::int64_t(0) : side.sets.last().games;
    };
    return QString::number(games(match.sides[0])) + u'-' + QString::number(games(match.sides[1]));
}

NotificationText NotificationTexts::forEvent(const MatchEvent& event, const Match& match) {
    const QString& a = match.sides[0].name;
    const QString& b = match.sides[1].name;
    const QString tournament = join({match.tournament, match.round});
    const QString points = match.gamePoints ? match.gamePoints->points.join(u'-') : QString();

    switch (event.kind) {
    case MatchEvent::Kind::Started:
        return {QStringLiteral("start"),
                translate("NotificationTexts", "Underway: %1 v %2").arg(a, b), tournament};
    case MatchEvent::Kind::SetWon: {
        const QString n = QString::number(event.setNumber);
        return {
            QStringLiteral("set") + n,
            translate("NotificationTexts", "%1 takes set %2").arg(match.sides[event.side].name, n),
            join({setsLine(match), tournament})};
    }
    case MatchEvent::Kind::BreakOfServe:
        return {QStringLiteral("break-") + QString::number(match.sides[0].sets.size()) + u'-' +
                    gamesLine(match),
                translate("NotificationTexts", "Break: %1", "a break of serve by %1")
                    .arg(match.sides[event.side].name),
                join({setsLine(match), tournament})};
    case MatchEvent::Kind::MatchPoint:
        return {QStringLiteral("mp-") + gamesLine(match) + u'-' + points,
                translate("NotificationTexts", "Match point: %1").arg(match.sides[event.side].name),
                join({setsLine(match), points, tournament})};
    case MatchEvent::Kind::Ended: {
        if (match.ending == Ending::Cancelled)
            return {QStringLiteral("end"),
                    translate("NotificationTexts", "%1 v %2 cancelled").arg(a, b), tournament};
        const int winner = match.sides[1].isWinner ? 1 : 0;
        return {QStringLiteral("end"),
                translate("NotificationTexts", "%1 def. %2", "winner, loser")
                    .arg(match.sides[winner].name, match.sides[1 - winner].name),
                join({ScoreGrid::resultLine(match, winner), tournament})};
    }
    }
    return {};
}

bool NotificationTexts::isQuiet(int minutesNow, int start, int end) {
    if (start == end)
        return false;
    if (start < end)
        return start <= minutesNow && minutesNow < end;
    return minutesNow >= start || minutesNow < end;
}

} // namespace rl
