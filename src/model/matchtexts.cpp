#include "model/matchtexts.h"

#include "model/flags.h"
#include "model/scoring.h"
#include "platform/translations.h"

#include <QRegularExpression>

namespace rl {

namespace {

QString weekday(const QDate& date, const DateContext& context) {
    return context.locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
}

// Set pairs joined by `separator`, seen from side `first`.
QString setList(const Match& match, int first, QStringView separator) {
    const auto& mine = match.sides[first].sets;
    const auto& theirs = match.sides[1 - first].sets;
    QStringList pairs;
    for (qsizetype i = 0; i < std::min(mine.size(), theirs.size()); ++i)
        pairs << QString::number(mine[i].games) + u'-' + QString::number(theirs[i].games);
    return pairs.join(separator);
}

} // namespace

QString monthAndDay(const QDate& date, const DateContext& context) {
    const QString pattern = context.locale.dateFormat(QLocale::ShortFormat);
    const qsizetype day = pattern.indexOf(u'd');
    const qsizetype month = pattern.indexOf(u'M');
    const bool dayFirst = day >= 0 && month >= 0 && day < month;
    return context.locale.toString(date,
                                   dayFirst ? QStringLiteral("d MMM") : QStringLiteral("MMM d"));
}

QString shortTime(const QDateTime& instant, const DateContext& context) {
    // Some locales (C among them) put seconds into their short format; a start time has none.
    static const QRegularExpression seconds(QStringLiteral("[:.]?s+"));
    const QString pattern = context.locale.timeFormat(QLocale::ShortFormat).remove(seconds);
    return context.locale.toString(instant.toTimeZone(context.timeZone).time(), pattern);
}

std::optional<QString> startDay(const Match& match, const DateContext& context) {
    if (!match.startDate)
        return std::nullopt;
    const QDate today = context.today();
    const QDate day = context.localDate(*match.startDate);
    if (!day.isValid() || !today.isValid())
        return weekday(day, context);
    const qint64 ahead = today.daysTo(day);
    if (ahead == 0)
        return translate("MatchTexts", "Today");
    if (ahead == 1)
        return translate("MatchTexts", "Tomorrow");
    if (ahead >= 0 && ahead <= 6)
        return weekday(day, context);
    return monthAndDay(day, context);
}

std::optional<QString> startText(const Match& match, const DateContext& context) {
    const auto day = startDay(match, context);
    if (!day)
        return std::nullopt;
    return translate("MatchTexts", "%1 %2", "a day, then a time of day")
        .arg(*day, shortTime(*match.startDate, context));
}

std::optional<QString> shortStartText(const Match& match, const DateContext& context) {
    if (!match.startDate)
        return std::nullopt;
    const QString time = shortTime(*match.startDate, context);
    const QDate day = context.localDate(*match.startDate);
    if (day == context.today())
        return time;
    return translate("MatchTexts", "%1 %2", "a day, then a time of day")
        .arg(weekday(day, context), time);
}

QString joinScore(const Match& match, const QString& names) {
    if (match.sides.size() < 2)
        return names;
    const QString sets = setList(match, 0, u" ");
    return sets.isEmpty() ? names : names + u' ' + sets;
}

QString compactScore(const Match& match) {
    if (match.sides.size() != 2)
        return match.tournament;
    return joinScore(match, translate("MatchTexts", "%1 v %2", "one player or team against another")
                                .arg(match.sides[0].shortName, match.sides[1].shortName));
}

QString accessibilitySummary(const Match& match, const DateContext& context) {
    if (match.sides.size() != 2)
        return match.tournament;
    const Side& a = match.sides[0];
    const Side& b = match.sides[1];

    switch (match.state) {
    case MatchState::Scheduled:
        return translate("MatchTexts", "%1 versus %2, %3, %4", "players, start, tournament")
            .arg(
                a.name, b.name,
                startText(match, context).value_or(translate("MatchTexts", "time to be announced")),
                match.tournament);
    case MatchState::Finished: {
        const int winner = b.isWinner ? 1 : 0;
        return translate("MatchTexts", "%1 defeated %2, %3, %4", "winner, loser, sets, tournament")
            .arg(match.sides[winner].name, match.sides[1 - winner].name,
                 setList(match, winner, u", "), match.tournament);
    }
    case MatchState::Live:
        break;
    }

    QStringList phrases;
    phrases << translate("MatchTexts", "%1 versus %2, live, set %3")
                   .arg(a.name, b.name)
                   .arg(a.sets.size());
    const QString sets = setList(match, 0, u", ");
    if (!sets.isEmpty())
        phrases << translate("MatchTexts", "Sets %1").arg(sets);
    if (match.gamePoints && match.gamePoints->points.size() == 2)
        phrases << translate("MatchTexts", "Game %1-%2", "the points in the current game")
                       .arg(match.gamePoints->points[0], match.gamePoints->points[1]);
    if (const auto big = bigPoint(match)) {
        const QString& player = match.sides[big->side].name;
        switch (big->kind) {
        case BigPoint::Kind::MatchPoint:
            phrases << translate("MatchTexts", "Match point %1", "%1: the player").arg(player);
            break;
        case BigPoint::Kind::SetPoint:
            phrases << translate("MatchTexts", "Set point %1", "%1: the player").arg(player);
            break;
        case BigPoint::Kind::BreakPoint:
            phrases << translate("MatchTexts", "Break point %1", "%1: the player").arg(player);
            break;
        }
    }
    if (const auto server = servingIndex(match))
        phrases << translate("MatchTexts", "%1 serving").arg(match.sides[*server].name);
    return phrases.join(QStringLiteral(". "));
}

QString flags(const Side& side) {
    QString text;
    for (const QString& country : side.countries) {
        const auto iso = Flags::iocToISO().constFind(country.toLower());
        if (iso != Flags::iocToISO().cend())
            text += Flags::emoji(*iso);
    }
    return text;
}

bool involves(const Side& side, const QSet<QString>& names) {
    return std::ranges::any_of(side.players, [&](const QString& p) { return names.contains(p); });
}

bool involves(const Match& match, const QSet<QString>& names) {
    return std::ranges::any_of(match.sides, [&](const Side& s) { return involves(s, names); });
}

QString foldForSearch(const QString& text) {
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (QChar c : decomposed) {
        const auto category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing ||
            category == QChar::Mark_SpacingCombining)
            continue;
        folded += c;
    }
    return folded.toCaseFolded();
}

bool matchesSearch(const Match& match, const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Spaces and tabs only: line breaks are part of the search text.
    const auto blank = [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; };
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    if (begin == end)
        return true;
    const QString needle = foldForSearch(text.mid(begin, end - begin));

    if (foldForSearch(match.tournament).contains(needle))
        return true;
    for (const Side& side : match.sides) {
        if (foldForSearch(side.name).contains(needle))
            return true;
        for (const QString& player : side.players) {
            if (foldForSearch(player).contains(needle))
                return true;
        }
    }
    return false;
}

QString listFilterText(ListFilter filter) {
    switch (filter) {
    case ListFilter::All:
        return QStringLiteral("all");
    case ListFilter::Following:
        return QStringLiteral("following");
    case ListFilter::Atp:
        return QStringLiteral("atp");
    case ListFilter::Wta:
        return QStringLiteral("wta");
    }
    return {};
}

std::optional<ListFilter> listFilterFromText(const QString& text) {
    for (ListFilter f :
         {ListFilter::All, ListFilter::Following, ListFilter::Atp, ListFilter::Wta}) {
        if (listFilterText(f) == text)
            return f;
    }
    return std::nullopt;
}

bool includes(ListFilter filter, const Match& match, const QSet<QString>& followed,
              const QString& pinnedID) {
    switch (filter) {
    case ListFilter::All:
        return true;
    case ListFilter::Following:
        return match.id == pinnedID || involves(match, followed);
    case ListFilter::Atp:
        return match.tour == Tour::Atp;
    case ListFilter::Wta:
        return match.tour == Tour::Wta;
    }
    return false;
}

} // namespace rl
