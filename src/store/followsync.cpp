#include "store/followsync.h"

#include "model/preferencekeys.h"
#include "model/storedset.h"
#include "platform/preferences.h"

#include <QPointer>

#include <algorithm>

namespace rl {

namespace {

constexpr qint64 checkThrottle = 300;

} // namespace

FollowChange followChange(const QSet<QString>& from, const QSet<QString>& to) {
    FollowChange change;
    for (const QString& name : to)
        if (!from.contains(name))
            change.add << name;
    for (const QString& name : from)
        if (!to.contains(name))
            change.remove << name;
    std::sort(change.add.begin(), change.add.end());
    std::sort(change.remove.begin(), change.remove.end());
    return change;
}

FollowSync::FollowSync(Preferences& preferences, Clock clock, HttpClient& http, QObject* parent)
    : QObject(parent), m_preferences(preferences), m_clock(std::move(clock)), m_http(http) {}

QCoro::Task<> FollowSync::sync(RelayClient relay) {
    QPointer<FollowSync> self(this);
    const QSet<QString> local = StoredSet::read(m_preferences, Keys::followedPlayers);
    const QSet<QString> synced = StoredSet::read(m_preferences, Keys::followsSyncedList);
    const QDateTime now = m_clock();
    if (m_lastCheck && local == synced && m_lastCheck->secsTo(now) < checkThrottle)
        co_return;

    const auto downloaded = co_await relay.loadFollows(m_http);
    if (!self || !downloaded)
        co_return;
    m_lastCheck = m_clock();
    const RelayClient::FollowState& state = downloaded.value();
    const double syncedAt = m_preferences.real(Keys::followsSyncedAt);

    const FollowChange change = followChange(synced, local);
    if (!change.isEmpty()) {
        co_await upload(relay, change, local);
        co_return;
    }
    if (syncedAt == 0 || syncedAt < state.updatedAt)
        adopt(state);
    setState(state);
}

QCoro::Task<> FollowSync::syncNow(RelayClient relay) {
    m_lastCheck.reset();
    co_await sync(std::move(relay));
}

QCoro::Task<> FollowSync::upload(const RelayClient& relay, FollowChange change,
                                 QSet<QString> sentLocal) {
    QPointer<FollowSync> self(this);
    auto saved = co_await relay.changeFollows(m_http, change.add, change.remove);
    if (self && !saved && saved.error().kind == FeedError::Kind::RelayHttp &&
        saved.error().status == 405) {
        // A relay from before changes takes only the whole list.
        QStringList sorted(sentLocal.begin(), sentLocal.end());
        std::sort(sorted.begin(), sorted.end());
        saved = co_await relay.saveFollows(m_http, sorted, std::nullopt);
    }
    if (!self || !saved)
        co_return;
    const QSet<QString> now = StoredSet::read(m_preferences, Keys::followedPlayers);
    adopt(saved.value(), followChange(sentLocal, now));
    setState(saved.value());
}

void FollowSync::adopt(const RelayClient::FollowState& state, const FollowChange& pending) {
    const QSet<QString> agreed(state.players.begin(), state.players.end());
    QSet<QString> local = agreed;
    local.unite(QSet<QString>(pending.add.begin(), pending.add.end()));
    local.subtract(QSet<QString>(pending.remove.begin(), pending.remove.end()));
    const QString text = StoredSet::encode(local);
    if (m_preferences.string(Keys::followedPlayers) != text)
        m_preferences.set(Keys::followedPlayers, text);
    m_preferences.set(Keys::followsSyncedList, StoredSet::encode(agreed));
    m_preferences.set(Keys::followsSyncedAt, state.updatedAt);
}

QCoro::Task<> FollowSync::setPhoneAlerts(RelayClient relay, bool on) {
    QPointer<FollowSync> self(this);
    const auto saved = co_await relay.saveFollows(m_http, std::nullopt, on);
    if (self && saved)
        setState(saved.value());
}

void FollowSync::setState(std::optional<RelayClient::FollowState> value) {
    m_state = std::move(value);
    Q_EMIT stateChanged();
}

} // namespace rl
