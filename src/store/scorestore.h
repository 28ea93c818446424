#pragma once

#include "alerts/alertmemory.h"
#include "feeds/apikeystore.h"
#include "feeds/endpoint.h"
#include "feeds/espnservice.h"
#include "feeds/livetennisservice.h"
#include "feeds/relayclient.h"
#include "model/datecontext.h"
#include "model/match.h"
#include "store/followsync.h"
#include "store/matchlists.h"
#include "store/secretkeeper.h"
#include "store/sleeper.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace rl {

class DemoFeed;
class Notifier;
class Preferences;

// What the store works with, passed in so that every rule can be exercised against fakes.
struct StoreServices {
    Preferences& preferences;
    APIKeyStore* keys = nullptr;  // absent: no secrets are read or written
    Notifier* notifier = nullptr; // absent: events are detected but not shown
    Sleeper* sleeper = nullptr;   // absent: real timers
    Clock clock = systemNow;
    std::function<Endpoint()> espnDirect = Endpoint::espnDirect;
    std::function<Endpoint(const QString& key)> liveTennisDirect = Endpoint::liveTennisDirect;
    std::chrono::milliseconds httpTimeout = std::chrono::seconds(15);
};

// The one observable object: the current match list, kept fresh by polling, with the status
// texts the views show. Everything runs on the main thread; refreshes may overlap and
// interleave at their network calls.
class ScoreStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(QDateTime lastUpdated READ lastUpdatedOrNull NOTIFY lastUpdatedChanged)
    Q_PROPERTY(QString errorMessage READ errorMessageOrEmpty NOTIFY errorMessageChanged)
    Q_PROPERTY(bool hasLiveAPIKey READ hasLiveAPIKey NOTIFY hasLiveAPIKeyChanged)
    Q_PROPERTY(QString livePointsError READ livePointsErrorOrEmpty NOTIFY livePointsErrorChanged)
    Q_PROPERTY(QString sourceLabel READ sourceLabel NOTIFY sourceLabelChanged)
    Q_PROPERTY(bool relayWithoutLiveKey READ relayWithoutLiveKey NOTIFY relayWithoutLiveKeyChanged)
    Q_PROPERTY(bool isDemo READ isDemo CONSTANT)

public:
    struct RelayStatus {
        enum class Kind { Connected, Unreachable };
        Kind kind = Kind::Connected;
        QDateTime time;  // Connected
        QString message; // Unreachable
        static RelayStatus connected(QDateTime at) { return {Kind::Connected, std::move(at), {}}; }
        static RelayStatus unreachable(QString text) {
            return {Kind::Unreachable, {}, std::move(text)};
        }
        bool operator==(const RelayStatus&) const = default;
    };

    explicit ScoreStore(StoreServices services, QObject* parent = nullptr);
    // Demo mode: the list comes from the feed, a step every 2.5 s; no network, no secrets.
    ScoreStore(StoreServices services, std::shared_ptr<DemoFeed> feed, QObject* parent = nullptr);
    ~ScoreStore() override;

    // Loads the two secrets, starts polling and asks for the key's usage once. Polling waits
    // for the secrets only while the keyring answers without asking the user (see
    // SecretKeeper::start()); a secret that arrives later is put to use by one refresh.
    QCoro::Task<> start();
    void startPolling();
    void stopPolling();

    const QList<Match>& matches() const { return m_matches; }
    const std::optional<QDateTime>& lastUpdated() const { return m_lastUpdated; }
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    bool hasLiveAPIKey() const { return m_hasLiveAPIKey; }
    const std::optional<QString>& livePointsError() const { return m_livePointsError; }
    const std::optional<LiveTennisService::Usage>& liveUsage() const { return m_liveUsage; }
    const std::optional<RelayStatus>& relayStatus() const { return m_relayStatus; }
    const std::optional<RelayClient::FollowState>& relayFollows() const {
        return m_followSync.state();
    }
    QString sourceLabel() const;
    bool isDemo() const { return m_isDemo; }
    // Whether this computer keeps its own Live Tennis API key and a relay token (the settings
    // window words its rows by them).
    bool hasOwnLiveAPIKey() const { return ownLiveAPIKey().has_value(); }
    bool hasRelayToken() const { return relayToken().has_value(); }
    // The keyring as last found.
    SecretStore::State keyringState() const { return m_secrets.keyringState(); }
    // A secret in use that the keyring does not hold as it stands (set while the keyring was
    // locked or missing, or refused): it lasts for this run and is stored once the keyring can
    // take it.
    bool liveAPIKeyUnsaved() const {
        return m_secrets.secret(SecretKeeper::Account::LiveAPIKey).unsaved;
    }
    bool relayTokenUnsaved() const {
        return m_secrets.secret(SecretKeeper::Account::RelayToken).unsaved;
    }
    // The relay answered that it keeps no Live Tennis API key: point scores then come with this
    // computer's own key, if it has one.
    bool relayWithoutLiveKey() const { return m_relayWithoutLiveKeySince.has_value(); }

    QList<Match> live() const { return MatchLists::live(m_matches); }
    QList<Match> upcoming() const { return MatchLists::upcoming(m_matches, m_services.clock()); }
    QList<Match> finished() const { return MatchLists::finished(m_matches, m_services.clock()); }
    std::optional<Match> headline(const QString& pinnedID, const QSet<QString>& followed) const {
        return MatchLists::headline(m_matches, pinnedID, followed);
    }
    // With the stored pin and followed players.
    std::optional<Match> headline() const;

    // False while the display sleeps or the screen is locked: stops paid point-level calls.
    void setScreenActive(bool active) { m_isScreenActive = active; }
    bool isScreenActive() const { return m_isScreenActive; }

    QCoro::Task<> refresh();
    QCoro::Task<> refreshUsage();
    QCoro::Task<> setLiveAPIKey(std::optional<QString> key);

    std::optional<RelayClient> relay() const;
    std::optional<Endpoint> liveTennisEndpoint() const;
    QCoro::Task<> setRelay(QString url, QString token);
    QCoro::Task<> clearRelay();
    // Follow sync with the relay at once, whatever its throttle; only while it is reachable.
    QCoro::Task<> loadRelayFollows();
    QCoro::Task<> setPhoneAlerts(bool on);
    // Nothing on success, else the text to show.
    QCoro::Task<std::optional<QString>> sendTestPhoneAlert();

    // Alerts for what changed in the followed and pinned matches since each was last seen.
    void notifyEvents(const QList<Match>& current);
    void pruneStoredState(const QList<Match>& matches);

    // The 2.5 s demo tick publishes through this; nothing else in demo mode touches the list.
    void publishDemoStep(QList<Match> matches);

Q_SIGNALS:
    void matchesChanged();
    void lastUpdatedChanged();
    void errorMessageChanged();
    void hasLiveAPIKeyChanged();
    void livePointsErrorChanged();
    void liveUsageChanged();
    void relayStatusChanged();
    void relayFollowsChanged();
    void sourceLabelChanged();
    void relayWithoutLiveKeyChanged();
    // The keyring's state, or whether a secret is unsaved, changed.
    void keyringChanged();
    // Every refresh, successful or not, has run to its end.
    void refreshFinished();
    // A new list is published and every value that goes with it is set.
    void published();

private:
    QDateTime lastUpdatedOrNull() const { return m_lastUpdated.value_or(QDateTime()); }
    QString errorMessageOrEmpty() const { return m_errorMessage.value_or(QString()); }
    QString livePointsErrorOrEmpty() const { return m_livePointsError.value_or(QString()); }
    const std::optional<QString>& ownLiveAPIKey() const {
        return m_secrets.secret(SecretKeeper::Account::LiveAPIKey).value;
    }
    const std::optional<QString>& relayToken() const {
        return m_secrets.secret(SecretKeeper::Account::RelayToken).value;
    }

    QCoro::Task<> attachLivePoints(QList<Match>& matches, Endpoint endpoint, bool viaRelay);
    // False for a while after the relay said it has no Live Tennis API key; then it is asked
    // again, in case one was set since.
    bool relayMayHaveLiveKey() const;
    void setRelayWithoutLiveKeySince(std::optional<QDateTime> value);
    void accept(QList<Match> matches);
    void refreshThenUsageLater();
    void secretsLoadedLater(SecretKeeper::Loaded loaded);

    void setMatches(QList<Match> matches);
    void setLastUpdated(std::optional<QDateTime> value);
    void setErrorMessage(std::optional<QString> value);
    void setHasLiveAPIKey(bool value);
    void setLivePointsError(std::optional<QString> value);
    void setLiveUsage(std::optional<LiveTennisService::Usage> value);
    void setRelayStatus(std::optional<RelayStatus> value);

    static QCoro::Task<> pollLoop(QPointer<ScoreStore> store, std::shared_ptr<Cancellation> cancel);
    static QCoro::Task<> demoLoop(QPointer<ScoreStore> store, std::shared_ptr<DemoFeed> feed,
                                  std::shared_ptr<Cancellation> cancel);

    StoreServices m_services;
    std::unique_ptr<Sleeper> m_ownSleeper;
    EspnService m_service;
    LiveTennisService m_liveService;
    HttpClient m_relayHttp;
    SecretKeeper m_secrets;
    FollowSync m_followSync;

    QList<Match> m_matches;
    std::optional<QDateTime> m_lastUpdated;
    AlertMemory m_alertMemory;
    std::optional<QString> m_errorMessage;
    bool m_hasLiveAPIKey = false;
    std::optional<QString> m_livePointsError;
    std::optional<LiveTennisService::Usage> m_liveUsage;
    std::optional<RelayStatus> m_relayStatus;

    bool m_isScreenActive = true;
    bool m_isDemo = false;
    std::shared_ptr<Cancellation> m_pollCancel;
    std::optional<QDateTime> m_relayWithoutLiveKeySince;
    std::optional<QDateTime> m_livePointsPausedUntil;
    QList<LiveTennisService::LiveMatch> m_cachedLiveMatches;
    std::optional<QDateTime> m_lastLiveFetch;
    bool m_liveFetchInFlight = false; // a second refresh meanwhile merges the cached points
    // Refreshes overlap (a wake-up refresh beside a stalled poll): each takes a number when it
    // starts, and an answer older than the one shown is neither published nor reported.
    quint64 m_refreshesStarted = 0;
    quint64 m_shownRefresh = 0;
    // ESPN (or the relay in front of it) asked to wait with a 429 and Retry-After.
    std::optional<QDateTime> m_scoreboardPausedUntil;
};

} // namespace rl
