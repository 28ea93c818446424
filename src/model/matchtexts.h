#pragma once

#include "model/datecontext.h"
#include "model/match.h"

#include <QSet>

#include <optional>

namespace rl {

// Abbreviated month and day number, in the order the locale writes dates ("Mar 5", "5 Mar").
QString monthAndDay(const QDate& date, const DateContext& context);
// Hours and minutes in the user's zone and locale.
QString shortTime(const QDateTime& instant, const DateContext& context);
std::optional<QString> startDay(const Match& match, const DateContext& context);
std::optional<QString> startText(const Match& match, const DateContext& context);
std::optional<QString> shortStartText(const Match& match, const DateContext& context);

// `names` followed by the set scores from side 0's view; needs two sides.
QString joinScore(const Match& match, const QString& names);
QString compactScore(const Match& match);
QString accessibilitySummary(const Match& match, const DateContext& context);

QString flags(const Side& side);
bool involves(const Side& side, const QSet<QString>& names);
bool involves(const Match& match, const QSet<QString>& names);

// Case- and diacritic-insensitive form used by search.
QString foldForSearch(const QString& text);
bool matchesSearch(const Match& match, const QString& text);

enum class ListFilter { All, Following, Atp, Wta };

QString listFilterText(ListFilter filter);
std::optional<ListFilter> listFilterFromText(const QString& text);
bool includes(ListFilter filter, const Match& match, const QSet<QString>& followed,
              const QString& pinnedID);

} // namespace rl
