#include "cli/jsonoutput.h"

#include "menubar/statuslabel.h"
#include "model/matchtexts.h"
#include "model/scoring.h"
#include "model/statustext.h"
#include "model/tournamenttier.h"
#include "platform/bundleinfo.h"
#include "platform/translations.h"
#include "store/scorestore.h"

#include <QJsonArray>

namespace rl::JsonOutput {

namespace {

template <typename T> QJsonValue orNull(const std::optional<T>& value) {
    if (!value)
        return QJsonValue::Null;
    if constexpr (std::is_same_v<T, std::int64_t>)
        return QJsonValue(qint64(*value));
    else
        return QJsonValue(*value);
}

QJsonArray ids(const QList<Match>& matches) {
    QJsonArray list;
    for (const Match& m : matches)
        list.append(m.id);
    return list;
}

QJsonObject side(const Side& side) {
    QJsonArray sets;
    for (const SetScore& set : side.sets)
        sets.append(QJsonObject{
            {"games", qint64(set.games)}, {"tiebreak", orNull(set.tiebreak)}, {"won", set.won}});
    return {{"name", side.name},
            {"players", QJsonArray::fromStringList(side.players)},
            {"shortName", side.shortName},
            {"rank", orNull(side.rank)},
            {"sets", sets},
            {"isWinner", side.isWinner},
            {"isServing", side.isServing},
            {"countries", QJsonArray::fromStringList(side.countries)},
            {"flags", flags(side)}};
}

QJsonValue bigPointJson(const std::optional<BigPoint>& point) {
    if (!point)
        return QJsonValue::Null;
    static const char* kinds[] = {"matchPoint", "setPoint", "breakPoint"};
    return QJsonObject{{"kind", QLatin1String(kinds[int(point->kind)])}, {"side", point->side}};
}

} // namespace

QString time(const QDateTime& instant) {
    return instant.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

QJsonObject match(const Match& m, const DateContext& context) {
    QJsonArray sides;
    for (const Side& s : m.sides)
        sides.append(side(s));
    QJsonValue surface = QJsonValue::Null;
    if (m.surface)
        surface = QJsonObject{{"kind", CourtSurface::kindText(m.surface->kind)},
                              {"indoor", m.surface->indoor}};
    QJsonValue points = QJsonValue::Null;
    if (m.gamePoints)
        points = QJsonObject{{"points", QJsonArray::fromStringList(m.gamePoints->points)},
                             {"serverIndex", orNull(m.gamePoints->serverIndex)},
                             {"isTiebreak", m.gamePoints->isTiebreak},
                             {"stale", m.gamePoints->stale}};
    return {{"id", m.id},
            {"tour", tourText(m.tour)},
            {"tournament", m.tournament},
            {"isDoubles", m.isDoubles},
            {"round", orNull(m.round)},
            {"venue", orNull(m.venue)},
            {"court", orNull(m.court)},
            {"surface", surface},
            {"state", stateText(m.state)},
            {"detail", m.detail},
            {"startDate", m.startDate ? QJsonValue(time(*m.startDate)) : QJsonValue::Null},
            {"sides", sides},
            {"gamePoints", points},
            {"setsToWin", setsToWin(m)},
            {"isInTiebreak", isInTiebreak(m)},
            {"servingIndex", orNull(servingIndex(m))},
            {"bigPoint", bigPointJson(bigPoint(m))},
            {"startText", orNull(startText(m, context))},
            {"shortStartText", orNull(shortStartText(m, context))},
            {"compactScore", compactScore(m)},
            {"summary", accessibilitySummary(m, context)},
            {"badge", orNull(TournamentTier::badge(m.tour, m.tournament, m.venue))}};
}

// The documents' texts stay English: programs read them whatever the user's language.

QJsonObject snapshot(const ScoreStore& store, const std::optional<Match>& headline,
                     const DateContext& context) {
    const EnglishTexts english;
    QJsonValue relay = QJsonValue::Null;
    if (const auto& status = store.relayStatus()) {
        relay = status->kind == ScoreStore::RelayStatus::Kind::Connected
                    ? QJsonObject{{"connected", time(status->time)}}
                    : QJsonObject{{"unreachable", status->message}};
    }
    QJsonArray matches;
    for (const Match& m : store.matches())
        matches.append(match(m, context));
    const qsizetype liveCount = store.live().size();
    return {
        {"lastUpdated",
         store.lastUpdated() ? QJsonValue(time(*store.lastUpdated())) : QJsonValue::Null},
        {"errorMessage", orNull(store.errorMessage())},
        {"sourceLabel", store.sourceLabel()},
        {"relayStatus", relay},
        {"headline", headline ? QJsonValue(headline->id) : QJsonValue::Null},
        {"summary", StatusText::summary(headline, liveCount, context, BundleInfo::displayName())},
        {"live", ids(store.live())},
        {"upcoming", ids(store.upcoming())},
        {"finished", ids(store.finished())},
        {"matches", matches}};
}

QJsonObject update(const ScoreStore& store, const std::optional<Match>& headline,
                   const DateContext& context) {
    const EnglishTexts english;
    const qsizetype liveCount = store.live().size();
    return {
        {"type", "update"},
        {"lastUpdated",
         store.lastUpdated() ? QJsonValue(time(*store.lastUpdated())) : QJsonValue::Null},
        {"headline", headline ? QJsonValue(headline->id) : QJsonValue::Null},
        {"summary", StatusText::summary(headline, liveCount, context, BundleInfo::displayName())},
        {"liveCount", qint64(liveCount)},
        {"errorMessage", orNull(store.errorMessage())}};
}

QJsonObject notification(const QString& identifier, const QString& matchID, const QString& title,
                         const QString& body, bool sound) {
    return {{"type", "notification"}, {"identifier", identifier},
            {"matchID", matchID},     {"title", title},
            {"body", body},           {"sound", sound}};
}

QJsonObject bar(const StatusLabel& label) {
    const LabelContent& content = label.content();
    QString state = content.kind == LabelContent::Kind::LiveCount ? QStringLiteral("live")
                                                                  : QStringLiteral("idle");
    if (content.match)
        state = stateText(content.match->state);
    QString form;
    switch (content.kind) {
    case LabelContent::Kind::LiveCount:
        form = QStringLiteral("count");
        break;
    case LabelContent::Kind::Racket:
        form = QStringLiteral("racket");
        break;
    case LabelContent::Kind::Scoreboard:
        form = QStringLiteral("scoreboard");
        break;
    case LabelContent::Kind::MatchText:
        form = QStringLiteral("text");
        break;
    case LabelContent::Kind::StartsLater:
        form = QStringLiteral("later");
        break;
    }
    // waybar reads both as Pango markup.
    return {{QStringLiteral("text"), label.englishText().toHtmlEscaped()},
            {QStringLiteral("tooltip"), label.englishSummary().toHtmlEscaped()},
            {QStringLiteral("class"), state},
            {QStringLiteral("alt"), form}};
}

} // namespace rl::JsonOutput
