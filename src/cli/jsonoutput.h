#pragma once

#include "model/datecontext.h"
#include "model/match.h"

#include <QJsonObject>

namespace rl {

class ScoreStore;
class StatusLabel;

// The machine-readable forms of the headless modes.
namespace JsonOutput {

QJsonObject match(const Match& match, const DateContext& context);
// The whole store, as `--print --json` prints it.
QJsonObject snapshot(const ScoreStore& store, const std::optional<Match>& headline,
                     const DateContext& context);
// One line of `--watch --json` after a publication of the list.
QJsonObject update(const ScoreStore& store, const std::optional<Match>& headline,
                   const DateContext& context);
QJsonObject notification(const QString& identifier, const QString& matchID, const QString& title,
                         const QString& body, bool sound);
QString time(const QDateTime& instant);
// One line of `--bar --json`, a waybar custom module's object: "text" (the label in words),
// "tooltip" (the summary), both escaped for Pango markup, "class" ("live", "scheduled",
// "finished" or "idle": the headline's state; "live" too for the live count) and "alt" (which
// form the label takes).
QJsonObject bar(const StatusLabel& label);

} // namespace JsonOutput
} // namespace rl
