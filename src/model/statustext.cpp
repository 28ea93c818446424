#include "model/statustext.h"

#include "model/matchtexts.h"
#include "model/scoregrid.h"
#include "model/scoring.h"
#include "platform/translations.h"

#include <QEasingCurve>

namespace rl::StatusText {

namespace {

const QString racket = QStringLiteral("\U0001F3BE");

QString surname(const Side& side) {
    return (side.shortName.isEmpty() ? side.name : side.shortName).toHtmlEscaped();
}

// Sets, then the game or tiebreak in progress: "6-3 2-4 · Game 15-40", "6-3 6-6 · Tiebreak 5-4".
// Stale points may belong to an earlier game, so they are left out.
QString liveScore(const Match& match) {
    QStringList parts;
    if (const QString sets = ScoreGrid::setsLine(match); !sets.isEmpty())
        parts << sets;
    const bool tiebreak = isInTiebreak(match);
    const auto& points = match.gamePoints;
    if (points && points->points.size() == 2 && !points->stale)
        parts << (tiebreak ? translate("StatusText", "Tiebreak %1", "the tiebreak's points")
                           : translate("StatusText", "Game %1", "the points in the current game"))
                     .arg(points->points.join(u'-').toHtmlEscaped());
    else if (tiebreak)
        parts << translate("StatusText", "Tiebreak");
    return parts.join(QStringLiteral(" · "));
}

// "Break point Sinner · Alcaraz serving"
QString liveSituation(const Match& match) {
    QStringList parts;
    if (const auto big = bigPoint(match)) {
        const QString kind = big->kind == BigPoint::Kind::MatchPoint
                                 ? translate("StatusText", "Match point %1", "%1: the player")
                             : big->kind == BigPoint::Kind::SetPoint
                                 ? translate("StatusText", "Set point %1", "%1: the player")
                                 : translate("StatusText", "Break point %1", "%1: the player");
        parts << kind.arg(surname(match.sides[big->side]));
    }
    if (const auto serving = servingIndex(match))
        parts << translate("StatusText", "%1 serving").arg(surname(match.sides[*serving]));
    return parts.join(QStringLiteral(" · "));
}

} // namespace

QString summary(const std::optional<Match>& headline, qsizetype liveCount,
                const DateContext& context, const QString& appName) {
    if (headline)
        return translate("StatusText", "%1: %2", "the app's name, then what it shows")
            .arg(appName, accessibilitySummary(*headline, context));
    if (liveCount == 0)
        return appName;
    return translate("StatusText", "%1: %2", "the app's name, then what it shows")
        .arg(appName,
             translate("StatusText", "%n live matches",
                       "the spoken summary; English keeps the plural for 1 too", int(liveCount)));
}

QString toolTip(const std::optional<Match>& headline, qsizetype liveCount,
                const DateContext& context) {
    if (!headline) {
        if (liveCount == 0)
            return translate("StatusText", "No live matches");
        return translate("StatusText", "%n live match(es)", nullptr, int(liveCount));
    }
    const Match& match = *headline;
    // Hosts take the text for markup only when it starts with a tag: without one, an escaped
    // "&amp;" would show as typed.
    if (match.sides.size() != 2)
        return QStringLiteral("<b>") + matchText(match, context).toHtmlEscaped() +
               QStringLiteral("</b>");

    const auto bold = [](const Side& side) {
        return QStringLiteral("<b>") + side.name.toHtmlEscaped() + QStringLiteral("</b>");
    };
    const QString versus = translate("StatusText", "%1 v %2", "one player or team against another");
    QStringList lines;
    switch (match.state) {
    case MatchState::Scheduled:
        lines
            << versus.arg(bold(match.sides[0]), bold(match.sides[1]))
            << startText(match, context).value_or(translate("StatusText", "Time to be announced"));
        break;
    case MatchState::Live:
        lines << versus.arg(bold(match.sides[0]), bold(match.sides[1])) << liveScore(match)
              << liveSituation(match);
        break;
    case MatchState::Finished: {
        if (match.ending == Ending::Cancelled) {
            lines << versus.arg(bold(match.sides[0]), bold(match.sides[1]))
                  << ScoreGrid::resultLine(match, 0);
            break;
        }
        const int winner = match.sides[1].isWinner ? 1 : 0;
        lines << translate("StatusText", "%1 def. %2", "winner, loser")
                     .arg(bold(match.sides[winner]), bold(match.sides[1 - winner]))
              << ScoreGrid::resultLine(match, winner);
        break;
    }
    }
    QStringList where{match.tournament};
    if (match.round)
        where << *match.round;
    where.removeAll(QString());
    lines << where.join(QStringLiteral(" · ")).toHtmlEscaped();
    lines.removeAll(QString());
    // GTK hosts (waybar, GNOME's extension) read Pango markup, which has no <br>: lines break
    // at newlines, which Plasma's tooltip keeps too.
    return lines.join(u'\n');
}

QString matchText(const Match& match, const DateContext& context) {
    const auto start = startText(match, context);
    return start ? compactScore(match) + QStringLiteral(" · ") + *start : compactScore(match);
}

QString label(const std::optional<Match>& headline, qsizetype liveCount,
              const DateContext& context) {
    const LabelContent shown = content(headline, liveCount, context);
    switch (shown.kind) {
    case LabelContent::Kind::LiveCount:
        return racket + u' ' + QString::number(shown.liveCount);
    case LabelContent::Kind::Racket:
        return racket;
    case LabelContent::Kind::Scoreboard: {
        // The tray draws the game score beside the sets; in text it follows them.
        const Match& match = *shown.match;
        const bool points = match.gamePoints && match.gamePoints->points.size() == 2;
        return points ? compactScore(match) + QStringLiteral(" · ") +
                            match.gamePoints->points.join(u'-')
                      : compactScore(match);
    }
    case LabelContent::Kind::MatchText:
        return shown.text;
    case LabelContent::Kind::StartsLater:
        return shown.text.isEmpty() ? racket : racket + u' ' + shown.text;
    }
    return racket;
}

LabelContent content(const std::optional<Match>& headline, qsizetype liveCount,
                     const DateContext& context) {
    using Kind = LabelContent::Kind;
    if (!headline)
        return {liveCount > 0 ? Kind::LiveCount : Kind::Racket, liveCount, {}, std::nullopt};
    const Match& match = *headline;
    if (match.state != MatchState::Scheduled) {
        if (match.sides.size() == 2)
            return {Kind::Scoreboard, liveCount, {}, match};
        return {Kind::MatchText, liveCount, matchText(match, context), match};
    }
    if (match.startDate && context.now.secsTo(*match.startDate) < 3600)
        return {Kind::MatchText, liveCount, matchText(match, context), match};
    return {Kind::StartsLater, liveCount, shortStartText(match, context).value_or(QString()),
            match};
}

std::optional<ScoreSignature> signature(const std::optional<Match>& headline) {
    if (!headline)
        return std::nullopt;
    ScoreSignature result{headline->id, headline->state == MatchState::Live, {}};
    for (const Side& side : headline->sides)
        for (const SetScore& set : side.sets)
            result.games << set.games;
    return result;
}

bool flashes(const std::optional<ScoreSignature>& last, const std::optional<ScoreSignature>& next) {
    return next && last && last->matchID == next->matchID && next->isLive &&
           last->games != next->games;
}

double flashOpacity(double seconds) {
    static const QEasingCurve easeOut(QEasingCurve::OutQuad);
    constexpr double peak = flashPeak;
    if (seconds < 0 || seconds >= flashDuration)
        return 0;
    if (seconds < 0.15)
        return peak * easeOut.valueForProgress(seconds / 0.15);
    if (seconds < 0.4)
        return peak;
    return peak * (1 - easeOut.valueForProgress((seconds - 0.4) / 1.2));
}

QString scoreLine(const Match& match, MenubarScoreStyle style, bool showFlags) {
    return ScoreGrid::line(ScoreGrid::rows(match, style, showFlags));
}

QString labelText(const LabelContent& content, MenubarScoreStyle style, bool showFlags) {
    switch (content.kind) {
    case LabelContent::Kind::LiveCount:
        return translate("StatusText", "%n live", nullptr, int(content.liveCount));
    case LabelContent::Kind::Racket:
        return QString();
    case LabelContent::Kind::Scoreboard: {
        const QString mark = ScoreGrid::endingMark(*content.match);
        const QString line = scoreLine(*content.match, style, showFlags);
        return mark.isEmpty() ? line : line + u' ' + mark;
    }
    case LabelContent::Kind::MatchText:
    case LabelContent::Kind::StartsLater:
        return content.text;
    }
    return QString();
}

} // namespace rl::StatusText

namespace rl {

QString menubarScoreStyleText(MenubarScoreStyle style) {
    return style == MenubarScoreStyle::AllSets ? QStringLiteral("allSets")
                                               : QStringLiteral("setsWon");
}

std::optional<MenubarScoreStyle> menubarScoreStyleFromText(const QString& text) {
    if (text == u"allSets")
        return MenubarScoreStyle::AllSets;
    if (text == u"setsWon")
        return MenubarScoreStyle::SetsWon;
    return std::nullopt;
}

} // namespace rl
