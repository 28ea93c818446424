#include "model/statustext.h"

#include "model/matchtexts.h"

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
    if (!headline)
        return liveCount > 0 ? racket + u' ' + QString::number(liveCount) : racket;
    const Match& match = *headline;
    if (match.state != MatchState::Scheduled) {
        if (match.sides.size() != 2)
            return matchText(match, context);
        // The tray draws the game score beside the sets; in text it follows them.
        const bool points = match.gamePoints && match.gamePoints->points.size() == 2;
        return points ? compactScore(match) + QStringLiteral(" · ") +
                            match.gamePoints->points.join(u'-')
                      : compactScore(match);
    }
    if (match.startDate && context.now.secsTo(*match.startDate) < 3600)
        return matchText(match, context);
    const auto start = shortStartText(match, context);
    return start ? racket + u' ' + *start : racket;
}

} // namespace rl::StatusText
