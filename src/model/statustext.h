#pragma once

#include "model/datecontext.h"
#include "model/match.h"

#include <optional>

namespace rl {

// How the tray's scoreboard shows sets; stored under "menubarScoreStyle".
enum class MenubarScoreStyle { AllSets, SetsWon };
QString menubarScoreStyleText(MenubarScoreStyle style);
std::optional<MenubarScoreStyle> menubarScoreStyleFromText(const QString& text);

// What the tray label shows, the first row of its table that applies.
struct LabelContent {
    enum class Kind {
        LiveCount,   // the racket and the number of live matches
        Racket,      // the racket alone
        Scoreboard,  // the headline's mini scoreboard
        MatchText,   // compact score, " · " and the start text
        StartsLater, // the racket and the short start text
    };
    Kind kind = Kind::Racket;
    qsizetype liveCount = 0;
    QString text;               // MatchText and StartsLater
    std::optional<Match> match; // the headline, when there is one

    bool operator==(const LabelContent&) const = default;
};

// What a game change of the headline looks like: the flash compares two of these.
struct ScoreSignature {
    QString matchID;
    bool isLive = false;
    QList<std::int64_t> games; // side 0's games in set order, then side 1's

    bool operator==(const ScoreSignature&) const = default;
};

} // namespace rl

namespace rl::StatusText {

LabelContent content(const std::optional<Match>& headline, qsizetype liveCount,
                     const DateContext& context);

std::optional<ScoreSignature> signature(const std::optional<Match>& headline);
// A game of the same live match ended: never on the first value or a change of match.
bool flashes(const std::optional<ScoreSignature>& last, const std::optional<ScoreSignature>& next);
// The flash's opacity `seconds` after it began: up to 0.45 in 0.15 s, back to 0 from 0.4 s
// over 1.2 s, both easing out.
double flashOpacity(double seconds);
inline constexpr double flashDuration = 1.6;
inline constexpr double flashPeak = 0.45;

// The mini scoreboard as one line, for panels that show text beside the icon and for `--bar`:
// "• SINNER 6 2 15 │ ALCARAZ 3 4 40" (the server marked, sides apart by a thin bar).
QString scoreLine(const Match& match, MenubarScoreStyle style, bool showFlags);
// The label in words: "3 live", nothing for the racket alone, the score line, the match text,
// the short start text.
QString labelText(const LabelContent& content, MenubarScoreStyle style, bool showFlags);

// The tray item's one-line summary, also its accessible name.
// `appName`: what the program calls itself ("Rallyline", "Rallyline Demo").
QString summary(const std::optional<Match>& headline, qsizetype liveCount,
                const DateContext& context, const QString& appName);

// The tray item's tooltip body for hosts that show text only (Plasma): the headline's score in
// a few lines of the small HTML subset they render, the live count otherwise. The summary stays
// the accessible name; this is for the eye.
QString toolTip(const std::optional<Match>& headline, qsizetype liveCount,
                const DateContext& context);

// The tray label as plain text: the racket and the live count, the headline's score, or its
// start time when it is an hour or more away.
QString label(const std::optional<Match>& headline, qsizetype liveCount,
              const DateContext& context);

// Compact score, then " · " and the start text when there is one.
QString matchText(const Match& match, const DateContext& context);

} // namespace rl::StatusText
