#include "model/statustext.h"

#include "model/matchtexts.h"
#include "model/scoregrid.h"
#include "model/scoring.h"

#include <QEasingCurve>

namespace rl::StatusText {

namespace {

const QString racket = QStringLiteral("\U0001F3BE");

} // namespace

QString summary(const std::optional<Match>& headline, qsizetype liveCount,
                const DateContext& context) {
    if (headline)
        return QStringLiteral("Rallyline: ") + accessibilitySummary(*headline, context);
    if (liveCount == 0)
        return QStringLiteral("Rallyline");
    return QStringLiteral("Rallyline: ") + QString::number(liveCount) +
           QStringLiteral(" live matches");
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
    constexpr double peak = 0.45;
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
        return QString::number(content.liveCount) + QStringLiteral(" live");
    case LabelContent::Kind::Racket:
        return QString();
    case LabelContent::Kind::Scoreboard:
        return scoreLine(*content.match, style, showFlags);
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
