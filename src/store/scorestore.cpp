#include "store/scorestore.h"

#include "platform/translations.h"

#include "alerts/matchevents.h"
#include "alerts/notifier.h"
#include "demo/demofeed.h"
#include "model/matchtexts.h"
#include "model/preferencekeys.h"
#include "model/storedset.h"
#include "platform/preferences.h"
#include "store/surfacememory.h"

#include <QHash>

namespace rl {

using namespace std::chrono_literals;

namespace {

constexpr double defaultLivePointsInterval = 90;
constexpr qint64 rateLimitPause = 3600;
// How long a relay that said it has no Live Tennis API key is taken at its word.
constexpr qint64 relayLiveKeyRecheck = 3600;

QString trimmedText(const std::optional<QString>& text) {
    return text.value_or(QString()).trimmed();
}

} // namespace

ScoreStore::ScoreStore(StoreServices services, QObject* parent)
    : QObject(parent), m_services(std::move(services)),
      m_service(m_services.clock, m_services.httpTimeout), m_liveService(m_services.httpTimeout),
      m_relayHttp(m_services.httpTimeout), m_secrets(m_services.keys),
      m_followSync(m_services.preferences, m_services.clock, m_relayHttp) {
    if (!m_services.sleeper) {
        m_ownSleeper = std::make_unique<TimerSleeper>();
        m_services.sleeper = m_ownSleeper.get();
    }
    connect(&m_secrets, &SecretKeeper::changed, this, &ScoreStore::keyringChanged);
    connect(&m_secrets, &SecretKeeper::loadedLater, this, &ScoreStore::secretsLoadedLater);
    connect(&m_followSync, &FollowSync::stateChanged, this, &ScoreStore::relayFollowsChanged);
}

ScoreStore::ScoreStore(StoreServices services, std::shared_ptr<DemoFeed> feed, QObject* parent)
    : ScoreStore(std::move(services), parent) {
    m_isDemo = true;
    setMatches(feed->snapshot());
    setLastUpdated(m_services.clock());
    setLiveUsage(LiveTennisService::Usage{23, 77, 100, QStringLiteral("demo")});
    setHasLiveAPIKey(true);
    m_pollCancel = std::make_shared<Cancellation>();
    demoLoop(this, std::move(feed), m_pollCancel);
}

QCoro::Task<> ScoreStore::demoLoop(QPointer<ScoreStore> store, std::shared_ptr<DemoFeed> feed,
                                   std::shared_ptr<Cancellation> cancel) {
    int generation = feed->generation();
    while (!cancel->isCancelled() && store) {
        // A sleep cut short still ends in one more step; the check after it stops the loop.
        co_await store->m_services.sleeper->sleep(2500ms, *cancel);
        if (!store)
            co_return;
        QList<Match> step = feed->advance();
        // The simulation started over: its matches may start and end again.
        if (feed->generation() != generation) {
            generation = feed->generation();
            store->m_alertMemory = AlertMemory();
        }
        store->publishDemoStep(std::move(step));
    }
}

ScoreStore::~ScoreStore() {
    stopPolling();
}

QCoro::Task<> ScoreStore::start() {
    QPointer<ScoreStore> self(this);
    co_await m_secrets.start();
    if (!self)
        co_return;
    setHasLiveAPIKey(ownLiveAPIKey().has_value());
    startPolling();
    co_await refreshUsage();
}

void ScoreStore::secretsLoadedLater(SecretKeeper::Loaded loaded) {
    if (loaded.liveAPIKey)
        setHasLiveAPIKey(true);
    // Once, for a key or token that arrived after polling began.
    if (m_pollCancel)
        refreshThenUsageLater();
}

void ScoreStore::startPolling() {
    stopPolling();
    m_pollCancel = std::make_shared<Cancellation>();
    pollLoop(this, m_pollCancel);
}

void ScoreStore::stopPolling() {
    if (m_pollCancel)
        m_pollCancel->cancel();
    m_pollCancel.reset();
}

QCoro::Task<> ScoreStore::pollLoop(QPointer<ScoreStore> store,
                                   std::shared_ptr<Cancellation> cancel) {
    while (!cancel->isCancelled() && store) {
        co_await store->refresh();
        if (cancel->isCancelled() || !store)
            co_return;
        // Counted from the end of the refresh: 30 s while anything is live, else 5 minutes.
        auto delay = store->live().isEmpty() ? std::chrono::milliseconds(300s)
                                             : std::chrono::milliseconds(30s);
        // Asked to wait longer (429 with Retry-After): no request before then.
        if (store->m_scoreboardPausedUntil)
            delay = std::max(delay, std::chrono::milliseconds(store->m_services.clock().msecsTo(
                                        *store->m_scoreboardPausedUntil)));
        co_await store->m_services.sleeper->sleep(delay, *cancel);
    }
}

std::optional<Match> ScoreStore::headline() const {
    const Preferences& prefs = m_services.preferences;
    return headline(prefs.string(Keys::pinnedMatchID),
                    StoredSet::read(prefs, Keys::followedPlayers));
}

QString ScoreStore::sourceLabel() const {
    if (m_isDemo)
        return translate("ScoreStore", "Simulated", "where the scores come from");
    if (m_relayStatus && m_relayStatus->kind == RelayStatus::Kind::Connected)
        return translate("ScoreStore", "Relay", "where the scores come from");
    return m_hasLiveAPIKey ? QStringLiteral("ESPN + Live Tennis API") : QStringLiteral("ESPN");
}

// --- one refresh ---------------------------------------------------------------------------

QCoro::Task<> ScoreStore::refresh() {
    if (m_isDemo)
        co_return;
    QPointer<ScoreStore> self(this);
    if (m_scoreboardPausedUntil && *m_scoreboardPausedUntil > m_services.clock()) {
        Q_EMIT refreshFinished();
        co_return;
    }
    m_scoreboardPausedUntil.reset();
    const quint64 ticket = ++m_refreshesStarted;
    const auto superseded = [this, ticket] { return ticket < m_shownRefresh; };

    if (const auto relayClient = relay()) {
        auto fetched = co_await m_service.fetchAll(relayClient->endpoint(QStringLiteral("/espn")));
        if (!self)
            co_return;
        if (fetched) {
            setRelayStatus(RelayStatus::connected(m_services.clock()));
            QList<Match> list = std::move(fetched).value();
            if (relayMayHaveLiveKey()) {
                setHasLiveAPIKey(true);
                co_await attachLivePoints(list, relayClient->endpoint(QStringLiteral("/lta")),
                                          true);
            } else if (ownLiveAPIKey()) {
                setHasLiveAPIKey(true);
                co_await attachLivePoints(list, m_services.liveTennisDirect(*ownLiveAPIKey()),
                                          false);
            } else {
                setHasLiveAPIKey(false);
            }
            if (!self)
                co_return;
            if (superseded()) {
                Q_EMIT refreshFinished();
                co_return;
            }
            m_shownRefresh = ticket;
            accept(std::move(list));
            co_await m_followSync.sync(*relayClient);
            if (self)
                Q_EMIT refreshFinished();
            co_return;
        }
        setRelayStatus(RelayStatus::unreachable(fetched.error().message()));
        setHasLiveAPIKey(ownLiveAPIKey().has_value());
    }

    auto fetched = co_await m_service.fetchAll(m_services.espnDirect());
    if (!self)
        co_return;
    if (!fetched) {
        if (const auto wait = fetched.error().retryAfter)
            m_scoreboardPausedUntil =
                m_services.clock().addMSecs(qint64(std::clamp(*wait, 0.0, 3600.0) * 1000));
        // A newer answer is already shown: this one's failure is old news.
        if (!superseded())
            setErrorMessage(fetched.error().message());
        Q_EMIT refreshFinished();
        co_return;
    }
    QList<Match> list = std::move(fetched).value();
    if (ownLiveAPIKey()) {
        co_await attachLivePoints(list, m_services.liveTennisDirect(*ownLiveAPIKey()), false);
        if (!self)
            co_return;
    }
    if (superseded()) {
        Q_EMIT refreshFinished();
        co_return;
    }
    m_shownRefresh = ticket;
    accept(std::move(list));
    Q_EMIT refreshFinished();
}

void ScoreStore::accept(QList<Match> matches) {
    Preferences& prefs = m_services.preferences;
    SurfaceMemory::remember(matches, prefs);
    SurfaceMemory::applyRemembered(matches, prefs);
    notifyEvents(matches);
    setMatches(matches);
    pruneStoredState(matches);
    setLastUpdated(m_services.clock());
    setErrorMessage(std::nullopt);
    Q_EMIT published();
}

void ScoreStore::publishDemoStep(QList<Match> matches) {
    notifyEvents(matches);
    setMatches(std::move(matches));
    setLastUpdated(m_services.clock());
    Q_EMIT published();
}

void ScoreStore::notifyEvents(const QList<Match>& current) {
    const Preferences& prefs = m_services.preferences;
    const QSet<QString> followed = StoredSet::read(prefs, Keys::followedPlayers);
    const QString pinned = prefs.string(Keys::pinnedMatchID);
    const QSet<QString> muted = StoredSet::read(prefs, Keys::mutedMatchIDs);

    // Every match goes through the memory, followed or not, so that one followed later is
    // compared with what was really seen of it.
    const QDateTime now = m_services.clock();
    QSet<QString> done;
    for (const Match& match : current) {
        if (done.contains(match.id))
            continue; // an event in both tours' feeds
        done.insert(match.id);
        const bool wanted =
            (match.id == pinned || involves(match, followed)) && !muted.contains(match.id);
        const QList<MatchEvent> events = m_alertMemory.step(match, now, wanted);
        if (!wanted)
            continue;
        for (const MatchEvent& event : events) {
            if (m_services.notifier && prefs.boolean(event.preferenceKey()))
                m_services.notifier->notify(event, match, false);
        }
    }
    m_alertMemory.prune(now);
}

void ScoreStore::pruneStoredState(const QList<Match>& matches) {
    if (matches.isEmpty())
        return; // an empty feed never clears what the user set
    Preferences& prefs = m_services.preferences;
    QSet<QString> ids;
    QSet<QString> groups;
    for (const Match& match : matches) {
        ids.insert(match.id);
        groups.insert(tournamentKey(match.tour, match.tournament));
    }
    StoredSet::prune(prefs, Keys::livePointsOffMatchIDs, ids);
    StoredSet::prune(prefs, Keys::mutedMatchIDs, ids);
    StoredSet::prune(prefs, Keys::collapsedTournaments, groups);
}

// --- live points ---------------------------------------------------------------------------

QCoro::Task<> ScoreStore::attachLivePoints(QList<Match>& matches, Endpoint endpoint,
                                           bool viaRelay) {
    if (!m_isScreenActive)
        co_return;
    const QDateTime now = m_services.clock();
    if (m_livePointsPausedUntil && *m_livePointsPausedUntil > now)
        co_return;

    const Preferences& prefs = m_services.preferences;
    const auto target = MatchLists::headline(matches, prefs.string(Keys::pinnedMatchID),
                                             StoredSet::read(prefs, Keys::followedPlayers));
    if (!target || target->state != MatchState::Live)
        co_return;
    if (StoredSet::read(prefs, Keys::livePointsOffMatchIDs).contains(target->id))
        co_return;

    double interval = prefs.real(Keys::livePointsInterval);
    if (interval <= 0)
        interval = defaultLivePointsInterval;
    if (m_liveFetchInFlight ||
        (m_lastLiveFetch && m_lastLiveFetch->msecsTo(now) < qint64(interval * 1000))) {
        LiveTennisService::merge(m_cachedLiveMatches, matches);
        co_return;
    }

    QPointer<ScoreStore> self(this);
    m_liveFetchInFlight = true;
    const auto live = co_await m_liveService.fetchLive(endpoint);
    if (!self)
        co_return;
    m_liveFetchInFlight = false;
    // The relay's own answer for "no key here": this computer's key takes over, or nothing does.
    if (viaRelay && !live && live.error().kind == FeedError::Kind::ServiceHttp &&
        live.error().status == FeedError::relayWithoutLiveKey().status) {
        setRelayWithoutLiveKeySince(m_services.clock());
        if (ownLiveAPIKey()) {
            co_await attachLivePoints(matches, m_services.liveTennisDirect(*ownLiveAPIKey()),
                                      false);
            co_return;
        }
        setHasLiveAPIKey(false);
        setLivePointsError(FeedError::relayWithoutLiveKey().message());
        co_return;
    }
    if (live) {
        if (viaRelay)
            setRelayWithoutLiveKeySince(std::nullopt);
        m_cachedLiveMatches = live.value();
        m_lastLiveFetch = m_services.clock();
        setLivePointsError(std::nullopt);
        m_livePointsPausedUntil.reset();
        co_await refreshUsage();
        if (!self)
            co_return;
        LiveTennisService::merge(m_cachedLiveMatches, matches);
        co_return;
    }
    setLivePointsError(live.error().message());
    co_await refreshUsage();
    if (!self)
        co_return;
    if (live.error().kind == FeedError::Kind::ServiceRateLimited) {
        const double wait = live.error().retryAfter.value_or(double(rateLimitPause));
        m_livePointsPausedUntil = m_services.clock().addMSecs(qint64(wait * 1000));
    }
}

bool ScoreStore::relayMayHaveLiveKey() const {
    return !m_relayWithoutLiveKeySince ||
           m_relayWithoutLiveKeySince->secsTo(m_services.clock()) >= relayLiveKeyRecheck;
}

std::optional<Endpoint> ScoreStore::liveTennisEndpoint() const {
    if (const auto relayClient = relay(); relayClient && relayMayHaveLiveKey()) {
        if (!m_relayStatus || m_relayStatus->kind == RelayStatus::Kind::Connected)
            return relayClient->endpoint(QStringLiteral("/lta"));
    }
    if (ownLiveAPIKey())
        return m_services.liveTennisDirect(*ownLiveAPIKey());
    return std::nullopt;
}

QCoro::Task<> ScoreStore::refreshUsage() {
    const auto endpoint = liveTennisEndpoint();
    if (!endpoint)
        co_return;
    QPointer<ScoreStore> self(this);
    const auto usage = co_await m_liveService.usage(*endpoint);
    if (!self)
        co_return;
    setLiveUsage(usage ? std::optional(usage.value()) : std::nullopt);
}

QCoro::Task<> ScoreStore::setLiveAPIKey(std::optional<QString> key) {
    if (m_isDemo)
        co_return;
    QPointer<ScoreStore> self(this);
    const QString trimmed = trimmedText(key);
    const auto value = trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
    // Not into a locked keyring: the key holds meanwhile and is stored once it unlocks.
    const bool saved = co_await m_secrets.save(SecretKeeper::Account::LiveAPIKey, value);
    if (!self)
        co_return;
    m_secrets.set(SecretKeeper::Account::LiveAPIKey, value, saved);
    if (value)
        setHasLiveAPIKey(true);
    // The relay's state as it is now: a refresh may have run while the key store worked.
    const bool relayConnected =
        m_relayStatus && m_relayStatus->kind == RelayStatus::Kind::Connected;
    if (trimmed.isEmpty())
        setHasLiveAPIKey(relayConnected && relayMayHaveLiveKey());
    setLivePointsError(std::nullopt);
    m_livePointsPausedUntil.reset();
    m_lastLiveFetch.reset();
    if (!relayConnected)
        setLiveUsage(std::nullopt);
    refreshThenUsageLater();
}

void ScoreStore::refreshThenUsageLater() {
    [](QPointer<ScoreStore> self) -> QCoro::Task<> {
        co_await self->refresh();
        if (self)
            co_await self->refreshUsage();
    }(this);
}

// --- relay ---------------------------------------------------------------------------------

std::optional<RelayClient> ScoreStore::relay() const {
    const auto& token = relayToken();
    if (!token)
        return std::nullopt;
    const auto url = RelayClient::validURL(m_services.preferences.string(Keys::relayURL));
    if (!url)
        return std::nullopt;
    return RelayClient(*url, *token);
}

QCoro::Task<> ScoreStore::setRelay(QString url, QString token) {
    if (m_isDemo)
        co_return;
    QPointer<ScoreStore> self(this);
    const QString trimmedToken = token.trimmed();
    bool saved = false;
    if (!trimmedToken.isEmpty()) {
        saved = co_await m_secrets.save(SecretKeeper::Account::RelayToken, trimmedToken);
        if (!self)
            co_return;
    }
    // Address and token change together: no refresh may pair the new address with the old
    // token, which would hand the old token to a host the user just typed.
    m_services.preferences.set(Keys::relayURL, url.trimmed());
    if (!trimmedToken.isEmpty())
        m_secrets.set(SecretKeeper::Account::RelayToken, trimmedToken, saved);
    setRelayStatus(std::nullopt);
    setRelayWithoutLiveKeySince(std::nullopt);
    setHasLiveAPIKey(ownLiveAPIKey().has_value());
    setLiveUsage(std::nullopt);
    refreshThenUsageLater();
}

QCoro::Task<> ScoreStore::clearRelay() {
    QPointer<ScoreStore> self(this);
    m_services.preferences.remove(Keys::relayURL);
    m_secrets.forget(SecretKeeper::Account::RelayToken);
    // Before the key store is awaited: a refresh in between fetches directly and must not find
    // the relay's status or quota still shown.
    if (!m_isDemo) {
        setRelayStatus(std::nullopt);
        setHasLiveAPIKey(ownLiveAPIKey().has_value());
        setLiveUsage(std::nullopt);
    }
    co_await m_secrets.remove(SecretKeeper::Account::RelayToken);
    if (!self)
        co_return;
    co_await setRelay(QString(), QString());
}

QCoro::Task<> ScoreStore::loadRelayFollows() {
    const auto relayClient = relay();
    if (!relayClient || !m_relayStatus || m_relayStatus->kind == RelayStatus::Kind::Unreachable)
        co_return;
    co_await m_followSync.syncNow(*relayClient);
}

QCoro::Task<> ScoreStore::setPhoneAlerts(bool on) {
    const auto relayClient = relay();
    if (!relayClient)
        co_return;
    co_await m_followSync.setPhoneAlerts(*relayClient, on);
}

QCoro::Task<std::optional<QString>> ScoreStore::sendTestPhoneAlert() {
    const auto relayClient = relay();
    if (!relayClient)
        co_return translate("ScoreStore", "Relay not set up");
    const auto sent = co_await relayClient->sendTestAlert(m_relayHttp);
    if (sent)
        co_return std::nullopt;
    co_return sent.error().message();
}

// --- observable assignments: every assignment notifies -------------------------------------

void ScoreStore::setMatches(QList<Match> matches) {
    m_matches = std::move(matches);
    Q_EMIT matchesChanged();
}

void ScoreStore::setLastUpdated(std::optional<QDateTime> value) {
    m_lastUpdated = std::move(value);
    Q_EMIT lastUpdatedChanged();
}

void ScoreStore::setErrorMessage(std::optional<QString> value) {
    m_errorMessage = std::move(value);
    Q_EMIT errorMessageChanged();
}

void ScoreStore::setHasLiveAPIKey(bool value) {
    m_hasLiveAPIKey = value;
    Q_EMIT hasLiveAPIKeyChanged();
    Q_EMIT sourceLabelChanged();
}

void ScoreStore::setRelayWithoutLiveKeySince(std::optional<QDateTime> value) {
    const bool changed = value.has_value() != m_relayWithoutLiveKeySince.has_value();
    m_relayWithoutLiveKeySince = std::move(value);
    if (changed)
        Q_EMIT relayWithoutLiveKeyChanged();
}

void ScoreStore::setLivePointsError(std::optional<QString> value) {
    m_livePointsError = std::move(value);
    Q_EMIT livePointsErrorChanged();
}

void ScoreStore::setLiveUsage(std::optional<LiveTennisService::Usage> value) {
    m_liveUsage = std::move(value);
    Q_EMIT liveUsageChanged();
}

void ScoreStore::setRelayStatus(std::optional<RelayStatus> value) {
    m_relayStatus = std::move(value);
    Q_EMIT relayStatusChanged();
    Q_EMIT sourceLabelChanged();
}

} // namespace rl
