#include "model/scoregrid.h"

#include "platform/translations.h"

#include "model/matchtexts.h"
#include "model/scoring.h"

#include <algorithm>

namespace rl::ScoreGrid {

Cell gamesCell(const SetScore& set, bool isCurrent) {
    const bool strong = isCurrent || set.won;
    return {QString::number(set.games), strong, strong ? 1.0 : 0.45, isCurrent};
}

QList<Row> rows(const Match& match, MenubarScoreStyle style, bool showFlags) {
    const auto serving = servingIndex(match);
    const auto big = bigPoint(match);
    const bool live = match.state == MatchState::Live;
    QList<Row> result;
    for (qsizetype i = 0; i < match.sides.size(); ++i) {
        const Side& side = match.sides[i];
        Row row;
        row.serving = serving == i;
        row.name = side.shortName.toUpper();
        row.nameBold = side.isWinner;
        if (showFlags)
            row.flag = flags(side);
        if (style == MenubarScoreStyle::AllSets) {
            for (qsizetype j = 0; j < side.sets.size(); ++j)
                row.sets << gamesCell(side.sets[j], live && j == side.sets.size() - 1);
        } else {
            const auto won = std::count_if(side.sets.cbegin(), side.sets.cend(),
                                           [](const SetScore& set) { return set.won; });
            row.sets << Cell{QString::number(won), true, 1, false};
            row.divider = true;
            if (live && !side.sets.isEmpty())
                row.sets << gamesCell(side.sets.last(), true);
        }
        if (match.gamePoints && i < match.gamePoints->points.size()) {
            row.points =
                Cell{match.gamePoints->points[i], true, match.gamePoints->stale ? 0.4 : 1.0, false};
            row.pointsBig = big && big->side == i;
        }
        result << row;
    }
    return result;
}

QString line(const QList<Row>& rows) {
    QStringList sides;
    for (const Row& row : rows) {
        QStringList parts;
        parts << (row.serving ? QStringLiteral("• ") : QString()) + row.name;
        if (row.flag && !row.flag->isEmpty())
            parts << *row.flag;
        for (qsizetype j = 0; j < row.sets.size(); ++j)
            // Sets won: the bar between the count and the running set reads as a middle dot.
            parts << (row.divider && j > 0 ? QStringLiteral("· ") : QString()) + row.sets[j].text;
        if (row.points)
            parts << row.points->text;
        sides << parts.join(u' ');
    }
    return sides.join(QStringLiteral(" │ "));
}

QString setsLine(const Match& match, int first) {
    const auto& mine = match.sides[first].sets;
    const auto& theirs = match.sides[1 - first].sets;
    QStringList sets;
    for (qsizetype i = 0; i < std::min(mine.size(), theirs.size()); ++i) {
        QString text = QString::number(mine[i].games) + u'-' + QString::number(theirs[i].games);
        if (const auto tiebreak = mine[i].tiebreak ? mine[i].tiebreak : theirs[i].tiebreak)
            text += u'(' + QString::number(*tiebreak) + u')';
        sets << text;
    }
    return sets.join(u' ');
}

QString endingMark(const Match& match) {
    if (match.state != MatchState::Finished)
        return QString();
    switch (match.ending) {
    case Ending::Played:
        return QString();
    case Ending::Retired:
        return translate("ScoreGrid", "ret.", "retired");
    case Ending::Walkover:
        return translate("ScoreGrid", "w/o", "walkover");
    case Ending::Cancelled:
        return translate("ScoreGrid", "cancelled");
    }
    return QString();
}

QString resultLine(const Match& match, int winner) {
    const QString sets = setsLine(match, winner);
    if (match.ending == Ending::Played)
        return sets;
    if (match.ending == Ending::Retired && !sets.isEmpty())
        return sets + u' ' + endingMark(match);
    return endingMark(match);
}

} // namespace rl::ScoreGrid
