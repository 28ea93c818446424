#include "alerts/notifier.h"
#include "model/storedset.h"
#include "store/scorestore.h"
#include "support/matchbuilder.h"
#include "support/storeharness.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <thread>

Q_DECLARE_METATYPE(rl::SecretStore::State)

using namespace rl;
using namespace rl::test;
using namespace std::chrono_literals;

namespace {

const QString sinner = QStringLiteral("Jannik Sinner");

// One store with fake ESPN, Live Tennis API and relay servers, a settable clock and a sleeper
// that only wakes when told.
struct Rig {
    QTemporaryDir dir;
    Preferences prefs{dir.filePath(QStringLiteral("prefs.ini"))};
    MemorySecretStore secrets;
    APIKeyStore keys{secrets};
    ManualSleeper sleeper;
    QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc());
    FakeHttpServer espn;
    FakeHttpServer lta;
    FakeHttpServer relay;
    Notifier notifier{prefs, nullptr, [this] { return now; }};
    std::unique_ptr<ScoreStore> store;

    QList<EspnMatch> espnMatches;
    int espnStatus = 200;
    std::atomic<int> espnStalls = 0; // the next this many ESPN answers take 1.5 s
    QMap<QString, QString> espnHeaders;
    QByteArray ltaLive = R"({"data":[]})";
    int ltaStatus = 200;
    QMap<QString, QString> ltaHeaders;
    int relayEspnStatus = 200;
    bool relayHasLiveKey = true;
    QByteArray follows = R"({"players":[],"updatedAt":100,"phoneAlerts":false})";
    bool relayPatches = true; // false: a relay from before PATCH /follows

    Rig() {
        registerStandardDefaults(prefs);
        espn.setHandler([this](const FakeHttpServer::Request&) {
            // Read at arrival; the answer may then take its time (a stalled poll).
            FakeHttpServer::Answer answer{espnStatus, scoreboard(espnMatches), espnHeaders, {}};
            if (espnStalls.fetch_sub(1) > 0)
                std::this_thread::sleep_for(1500ms);
            return answer;
        });
        lta.setHandler([this](const FakeHttpServer::Request& r) { return ltaAnswer(r.target); });
        relay.setHandler([this](const FakeHttpServer::Request& r) {
            if (r.target.startsWith(QStringLiteral("/espn/")))
                return FakeHttpServer::Answer{relayEspnStatus, scoreboard(espnMatches), {}, {}};
            if (r.target.startsWith(QStringLiteral("/lta/")))
                return relayHasLiveKey ? ltaAnswer(r.target.mid(4))
                                       : FakeHttpServer::Answer{
                                             501,
                                             R"({"error":"This relay has no Live Tennis API key"})",
                                             {},
                                             {}};
            if (r.target == u"/follows" && r.method == u"PUT") {
                // Store what was sent, with a new stamp; an absent key keeps its value.
                QJsonObject record = QJsonDocument::fromJson(follows).object();
                const QJsonObject sent = QJsonDocument::fromJson(r.body).object();
                QJsonObject updated{{"players", sent.contains("players") ? sent.value("players")
                                                                         : record.value("players")},
                                    {"updatedAt", 500},
                                    {"phoneAlerts", sent.contains("phoneAlerts")
                                                        ? sent.value("phoneAlerts")
                                                        : record.value("phoneAlerts")}};
                follows = R"({"players":)" +
                          QJsonDocument(updated.value("players").toArray())
                              .toJson(QJsonDocument::Compact) +
                          R"(,"updatedAt":500,"phoneAlerts":)" +
                          (updated.value("phoneAlerts").toBool() ? "true" : "false") + "}";
            }
            if (r.target == u"/follows" && r.method == u"PATCH") {
                if (!relayPatches)
                    return FakeHttpServer::Answer{405, R"({"error":"Method not allowed"})", {}, {}};
                // The relay's merge: adds, then removes, in one step, with a later stamp.
                QJsonObject record = QJsonDocument::fromJson(follows).object();
                const QJsonObject sent = QJsonDocument::fromJson(r.body).object();
                QSet<QString> players;
                for (const auto name : record.value("players").toArray())
                    players.insert(name.toString());
                for (const auto name : sent.value("add").toArray())
                    players.insert(name.toString());
                for (const auto name : sent.value("remove").toArray())
                    players.remove(name.toString());
                QStringList sorted(players.begin(), players.end());
                sorted.sort();
                record.insert("players", QJsonArray::fromStringList(sorted));
                record.insert("updatedAt", std::max(500, record.value("updatedAt").toInt() + 1));
                follows = QJsonDocument(record).toJson(QJsonDocument::Compact);
            }
            if (r.target == u"/follows")
                return FakeHttpServer::Answer{200, follows, {}, {}};
            return FakeHttpServer::Answer{200, "{}", {}, {}};
        });
    }

    // Stops the loop and lets requests still under way (a usage query after a settings change,
    // say) finish before the store goes, so that no coroutine is left suspended.
    ~Rig() {
        if (store)
            store->stopPolling();
        // Requests chain (a refresh, then the usage): settled once nothing new arrived for a
        // while, so that no coroutine is left waiting on a reply when the store goes.
        qsizetype seen = -1;
        int quiet = 0;
        for (int i = 0; i < 80 && quiet < 5; ++i) {
            const qsizetype now =
                espn.requests().size() + lta.requests().size() + relay.requests().size();
            quiet = now == seen ? quiet + 1 : 0;
            seen = now;
            QTest::qWait(50);
        }
    }

    FakeHttpServer::Answer ltaAnswer(const QString& target) {
        if (target.endsWith(QStringLiteral("/usage")))
            return {
                200,
                R"({"tier":"pro","today":{"calls":5,"remaining_day":95},"limits":{"per_day":100}})",
                {},
                {}};
        return {ltaStatus, ltaLive, ltaHeaders, {}};
    }

    void makeStore() {
        StoreServices services{prefs};
        services.keys = &keys;
        services.notifier = &notifier;
        services.sleeper = &sleeper;
        services.clock = [this] { return now; };
        services.espnDirect = [this] { return Endpoint{espn.base(), {}}; };
        services.liveTennisDirect = [this](const QString& key) {
            return Endpoint{lta.base(QStringLiteral("/api/public/v1")),
                            {{"X-API-Key", key.toUtf8()}}};
        };
        services.httpTimeout = 3s;
        store = std::make_unique<ScoreStore>(services);
    }

    // Starts the store and waits for its first refresh.
    void start() {
        makeStore();
        QSignalSpy done(store.get(), &ScoreStore::refreshFinished);
        store->start();
        QVERIFY(done.wait(5000));
    }

    // Lets the polling loop run its next refresh after `seconds` have passed.
    void poll(int seconds = 30) {
        now = now.addSecs(seconds);
        QSignalSpy done(store.get(), &ScoreStore::refreshFinished);
        sleeper.wake();
        QVERIFY(done.wait(5000));
    }

    void refreshNow() { QCoro::waitFor(store->refresh()); }

    int liveCalls() const {
        int calls = 0;
        for (const auto& r : lta.requests())
            calls += r.target.contains(QStringLiteral("/matches?status=live")) ? 1 : 0;
        for (const auto& r : relay.requests())
            calls += r.target.contains(QStringLiteral("/lta/matches")) ? 1 : 0;
        return calls;
    }

    const Match* find(const QString& id) const {
        for (const Match& m : store->matches())
            if (m.id == id)
                return &m;
        return nullptr;
    }

    void useRelay() { useRelayOf(*this); }
    // Another computer of the same user: `owner`'s relay.
    void useRelayOf(Rig& owner) {
        secrets.items.insert(APIKeyStore::relayTokenAccount, "relay-secret");
        prefs.set(Keys::relayURL, owner.relay.base() + u'/');
    }
};

const QByteArray sinnerPoints =
    R"({"data":[{"players":{"p1":{"name":"J. Sinner"},"p2":{"name":"C. Example"}},"score":{"points":["30","15"],"server":1}}]})";

// Every service on the rig's fake servers, with the secrets from `keys`.
StoreServices fakeServices(Rig& rig, APIKeyStore& keys) {
    StoreServices services{rig.prefs};
    services.keys = &keys;
    services.sleeper = &rig.sleeper;
    services.espnDirect = [&rig] { return Endpoint{rig.espn.base(), {}}; };
    services.liveTennisDirect = [&rig](const QString& key) {
        return Endpoint{rig.lta.base(QStringLiteral("/api/public/v1")),
                        {{"X-API-Key", key.toUtf8()}}};
    };
    services.httpTimeout = 3s;
    return services;
}

// A store whose secrets come from `keys`, with the relay configured, started and through its
// first refresh; polling stopped.
std::unique_ptr<ScoreStore> startedRelayStore(Rig& rig, APIKeyStore& keys) {
    rig.prefs.set(Keys::relayURL, rig.relay.base());
    rig.espnMatches = {{"1", "pre"}};
    StoreServices services{rig.prefs};
    services.keys = &keys;
    services.sleeper = &rig.sleeper;
    services.espnDirect = [&rig] { return Endpoint{rig.espn.base(), {}}; };
    auto store = std::make_unique<ScoreStore>(services);
    QSignalSpy first(store.get(), &ScoreStore::refreshFinished);
    store->start();
    if (!first.wait(5000))
        qFatal("the first refresh did not finish");
    store->stopPolling();
    return store;
}

} // namespace

class TestScoreStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pollingDelayFollowsLiveMatches() {
        Rig rig;
        rig.espnMatches = {{"1", "in", "Carlo Example", "Dan Sample", "3-2"}};
        rig.start();
        QCOMPARE(rig.store->matches().size(), 1);
        QCOMPARE(rig.store->lastUpdated(), rig.now);
        QCOMPARE(rig.store->errorMessage(), std::nullopt);
        QCOMPARE(rig.store->sourceLabel(), QStringLiteral("ESPN"));
        QTRY_COMPARE(rig.sleeper.delays, (QList<std::chrono::milliseconds>{30s}));

        rig.espnMatches = {{"1", "post", "Carlo Example", "Dan Sample", "6-3 6-2"}};
        rig.poll();
        QTRY_COMPARE(rig.sleeper.delays, (QList<std::chrono::milliseconds>{30s, 300s}));
        rig.store->stopPolling();
    }

    void failedFetchKeepsTheList() {
        Rig rig;
        rig.espnMatches = {{"1", "pre"}};
        rig.start();
        const QDateTime firstUpdate = rig.now;
        rig.espnStatus = 500;
        rig.poll(300);
        QCOMPARE(rig.store->errorMessage(), QStringLiteral("Server error 500"));
        QCOMPARE(rig.store->matches().size(), 1);
        QCOMPARE(rig.store->lastUpdated(), firstUpdate);
        rig.espnStatus = 200;
        // Whoever hears of a publication finds the values that go with it already set.
        std::optional<QString> errorSeen = QStringLiteral("-");
        std::optional<QDateTime> updateSeen;
        QObject::connect(rig.store.get(), &ScoreStore::published, [&] {
            errorSeen = rig.store->errorMessage();
            updateSeen = rig.store->lastUpdated();
        });
        rig.poll(300);
        QCOMPARE(errorSeen, std::nullopt);
        QCOMPARE(updateSeen, rig.now);
        QCOMPARE(rig.store->errorMessage(), std::nullopt);
        QCOMPARE(rig.store->lastUpdated(), rig.now);
        rig.store->stopPolling();
    }

    void relayFallsBackToESPN_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("relay down") << 503 << "Server error 503";
        QTest::newRow("wrong token") << 401 << "Relay rejected the token";
    }
    void relayFallsBackToESPN() {
        QFETCH(int, status);
        QFETCH(QString, message);
        Rig rig;
        rig.useRelay();
        rig.relayEspnStatus = status;
        rig.espnMatches = {{"1", "pre"}};
        rig.start();
        QCOMPARE(rig.store->relayStatus(), ScoreStore::RelayStatus::unreachable(message));
        QCOMPARE(rig.store->sourceLabel(), QStringLiteral("ESPN"));
        QCOMPARE(rig.store->matches().size(), 1);
        QVERIFY(!rig.espn.requests().isEmpty());
        QVERIFY(!rig.store->hasLiveAPIKey());
        rig.store->stopPolling();
    }

    void relayCarriesFeedsAndKey() {
        Rig rig;
        rig.useRelay();
        rig.prefs.set(Keys::pinnedMatchID, QStringLiteral("atp-1"));
        rig.espnMatches = {{"1", "in", sinner, "Carlo Example", "2-1"}};
        rig.ltaLive = sinnerPoints;
        rig.start();
        QCOMPARE(rig.store->relayStatus(), ScoreStore::RelayStatus::connected(rig.now));
        QVERIFY(rig.store->hasLiveAPIKey());
        QCOMPARE(rig.store->sourceLabel(), QStringLiteral("Relay"));
        QVERIFY(rig.espn.requests().isEmpty());
        QVERIFY(rig.lta.requests().isEmpty());
        for (const auto& r : rig.relay.requests())
            QCOMPARE(r.headers.value(QStringLiteral("authorization")),
                     QStringLiteral("Bearer relay-secret"));
        QCOMPARE(rig.find(QStringLiteral("atp-1"))->gamePoints->points, (QStringList{"30", "15"}));
        QTRY_COMPARE(rig.store->liveUsage(),
                     (LiveTennisService::Usage{5, 95, 100, QStringLiteral("pro")}));
        rig.store->stopPolling();
    }

    void relayWithoutLiveKey_data() {
        QTest::addColumn<QString>("ownKey");
        QTest::newRow("own key") << QStringLiteral("k3y");
        QTest::newRow("no own key") << QString();
    }
    // A relay without a Live Tennis key leaves point scores to this computer's own key, and is
    // asked again only after a while.
    void relayWithoutLiveKey() {
        QFETCH(QString, ownKey);
        Rig rig;
        rig.useRelay();
        if (!ownKey.isEmpty())
            rig.secrets.items.insert(APIKeyStore::liveTennisAccount, ownKey.toUtf8());
        rig.relayHasLiveKey = false;
        rig.prefs.set(Keys::pinnedMatchID, QStringLiteral("atp-1"));
        rig.espnMatches = {{"1", "in", sinner, "Carlo Example", "2-1"}};
        rig.ltaLive = sinnerPoints;
        rig.start();
        QCOMPARE(rig.store->relayStatus(), ScoreStore::RelayStatus::connected(rig.now));
        QVERIFY(rig.store->relayWithoutLiveKey());
        const auto relayLiveCalls = [&rig] {
            int calls = 0;
            for (const auto& r : rig.relay.requests())
                calls += r.target.startsWith(QStringLiteral("/lta/matches")) ? 1 : 0;
            return calls;
        };
        QCOMPARE(relayLiveCalls(), 1);
        const auto points = [&rig] { return rig.find(QStringLiteral("atp-1"))->gamePoints; };
        if (ownKey.isEmpty()) {
            QVERIFY(!points());
            QVERIFY(!rig.store->hasLiveAPIKey());
            QCOMPARE(rig.store->livePointsError(),
                     QStringLiteral("Relay has no Live Tennis API key"));
            QVERIFY(rig.lta.requests().isEmpty());
        } else {
            QCOMPARE(points()->points, (QStringList{"30", "15"}));
            QVERIFY(rig.store->hasLiveAPIKey());
            QCOMPARE(rig.store->livePointsError(), std::nullopt);
            QVERIFY(!rig.lta.requests().isEmpty());
            for (const auto& r : rig.lta.requests())
                QCOMPARE(r.headers.value(QStringLiteral("x-api-key")), ownKey);
        }

        rig.poll(120);
        QCOMPARE(relayLiveCalls(), 1);
        QCOMPARE(bool(points()), !ownKey.isEmpty());

        // Keys get set: after an hour the relay is asked again and takes over.
        rig.relayHasLiveKey = true;
        rig.poll(3600);
        QCOMPARE(relayLiveCalls(), 2);
        QVERIFY(!rig.store->relayWithoutLiveKey());
        QVERIFY(points());
        rig.store->stopPolling();
    }

    void livePointsSpendTheQuotaByInterval() {
        Rig rig;
        rig.secrets.items.insert(APIKeyStore::liveTennisAccount, "k3y");
        rig.prefs.set(Keys::followedPlayers, sinner);
        rig.espnMatches = {{"1", "in", sinner, "Carlo Example", "2-1"},
                           {"2", "in", "Ann Other", "Bea Other", "1-1"}};
        rig.ltaLive = sinnerPoints;
        rig.start();
        QCOMPARE(rig.store->sourceLabel(), QStringLiteral("ESPN + Live Tennis API"));
        QCOMPARE(rig.liveCalls(), 1);
        QCOMPARE(rig.lta.requests().first().headers.value(QStringLiteral("x-api-key")),
                 QStringLiteral("k3y"));
        QVERIFY(rig.find(QStringLiteral("atp-1"))->gamePoints);
        QVERIFY(!rig.find(QStringLiteral("atp-2"))->gamePoints);

        rig.poll(30); // cached answer, no call
        QCOMPARE(rig.liveCalls(), 1);
        QVERIFY(rig.find(QStringLiteral("atp-1"))->gamePoints);
        rig.poll(30);
        QCOMPARE(rig.liveCalls(), 1);
        rig.poll(30); // 90 s since the call
        QCOMPARE(rig.liveCalls(), 2);

        rig.prefs.set(Keys::livePointsInterval, 0.0); // counts as 90
        rig.poll(60);
        QCOMPARE(rig.liveCalls(), 2);
        rig.poll(30);
        QCOMPARE(rig.liveCalls(), 3);

        rig.store->setScreenActive(false); // display asleep: no call, no cached points
        rig.poll(300);
        QCOMPARE(rig.liveCalls(), 3);
        QVERIFY(!rig.find(QStringLiteral("atp-1"))->gamePoints);
        rig.store->setScreenActive(true);

        rig.prefs.set(Keys::livePointsOffMatchIDs, QStringLiteral("atp-1"));
        rig.poll(300);
        QCOMPARE(rig.liveCalls(), 3);
        rig.store->stopPolling();
    }

    void rateLimitPauses_data() {
        QTest::addColumn<QString>("retryAfter");
        QTest::addColumn<int>("pause");
        QTest::newRow("retry after 120 s") << "120" << 120;
        QTest::newRow("no retry-after: an hour") << "" << 3600;
    }
    void rateLimitPauses() {
        QFETCH(QString, retryAfter);
        QFETCH(int, pause);
        Rig rig;
        rig.secrets.items.insert(APIKeyStore::liveTennisAccount, "k3y");
        rig.prefs.set(Keys::pinnedMatchID, QStringLiteral("atp-1"));
        rig.espnMatches = {{"1", "in", sinner, "Carlo Example", "2-1"}};
        rig.ltaStatus = 429;
        if (!retryAfter.isEmpty())
            rig.ltaHeaders.insert(QStringLiteral("Retry-After"), retryAfter);
        rig.start();
        QCOMPARE(rig.store->livePointsError(), QStringLiteral("Live Tennis API limit reached"));
        QCOMPARE(rig.liveCalls(), 1);
        rig.ltaStatus = 200;
        rig.ltaLive = sinnerPoints;
        rig.poll(pause - 1);
        QCOMPARE(rig.liveCalls(), 1);
        QVERIFY(!rig.find(QStringLiteral("atp-1"))->gamePoints);
        rig.poll(1);
        QCOMPARE(rig.liveCalls(), 2);
        QVERIFY(rig.find(QStringLiteral("atp-1"))->gamePoints);
        QCOMPARE(rig.store->livePointsError(), std::nullopt);
        rig.store->stopPolling();
    }

    void noTargetNoCall() {
        Rig rig;
        rig.secrets.items.insert(APIKeyStore::liveTennisAccount, "k3y");
        rig.prefs.set(Keys::followedPlayers, sinner);
        rig.prefs.set(Keys::pinnedMatchID, QStringLiteral("atp-9")); // pinned and finished
        rig.espnMatches = {{"1", "in", sinner, "Carlo Example", "2-1"},
                           {"9", "post", "A B", "C D", "6-0 6-0"}};
        rig.start();
        QCOMPARE(rig.liveCalls(), 0);
        rig.store->stopPolling();
    }

    void keyChanges() {
        Rig rig;
        rig.espnMatches = {{"1", "pre"}};
        rig.start();
        rig.store->stopPolling();
        QSignalSpy refreshed(rig.store.get(), &ScoreStore::refreshFinished);
        QCoro::waitFor(rig.store->setLiveAPIKey(QStringLiteral("  n3w-key \n")));
        QCOMPARE(rig.secrets.items.value(APIKeyStore::liveTennisAccount), QByteArray("n3w-key"));
        QVERIFY(rig.store->hasLiveAPIKey());
        QVERIFY(refreshed.wait(5000)); // a refresh follows the change
        QTRY_VERIFY(rig.store->liveUsage().has_value());

        QCoro::waitFor(rig.store->setLiveAPIKey(QStringLiteral("   ")));
        QVERIFY(!rig.secrets.items.contains(APIKeyStore::liveTennisAccount));
        QVERIFY(!rig.store->hasLiveAPIKey());
        QCOMPARE(rig.store->liveUsage(), std::nullopt);
        QVERIFY(refreshed.wait(5000));
    }

    void relaySettings() {
        Rig rig;
        rig.espnMatches = {{"1", "pre"}};
        rig.start();
        rig.store->stopPolling();
        QCOMPARE(QCoro::waitFor(rig.store->sendTestPhoneAlert()),
                 QStringLiteral("Relay not set up"));
        QVERIFY(rig.relay.requests().isEmpty());

        QSignalSpy refreshed(rig.store.get(), &ScoreStore::refreshFinished);
        QCoro::waitFor(
            rig.store->setRelay(QStringLiteral("  ") + rig.relay.base() + QStringLiteral(" "),
                                QStringLiteral(" tok ")));
        QCOMPARE(rig.prefs.string(Keys::relayURL), rig.relay.base());
        QCOMPARE(rig.secrets.items.value(APIKeyStore::relayTokenAccount), QByteArray("tok"));
        QVERIFY(refreshed.wait(5000));
        QCOMPARE(rig.store->sourceLabel(), QStringLiteral("Relay"));

        // An empty token keeps the stored one.
        QCoro::waitFor(rig.store->setRelay(rig.relay.base(), QString()));
        QCOMPARE(rig.store->relayStatus(), std::nullopt);
        QCOMPARE(rig.secrets.items.value(APIKeyStore::relayTokenAccount), QByteArray("tok"));
        QVERIFY(refreshed.wait(5000));
        QCOMPARE(QCoro::waitFor(rig.store->sendTestPhoneAlert()), std::nullopt);

        QTRY_VERIFY(rig.store->liveUsage().has_value()); // usage comes through the relay
        QVERIFY(rig.store->hasLiveAPIKey());

        QCoro::waitFor(rig.store->clearRelay());
        QVERIFY(!rig.secrets.items.contains(APIKeyStore::relayTokenAccount));
        QCOMPARE(rig.prefs.string(Keys::relayURL), QString());
        QVERIFY(!rig.store->relay());
        QCOMPARE(rig.store->relayStatus(), std::nullopt);
        QVERIFY(!rig.store->hasLiveAPIKey());
        QCOMPARE(rig.store->liveUsage(), std::nullopt);
        QVERIFY(refreshed.wait(5000));
        QCOMPARE(rig.store->sourceLabel(), QStringLiteral("ESPN"));
    }

    // A refresh while the token is being deleted already fetches directly, and nothing of the
    // relay may still show.
    void clearRelayResetsBeforeTheKeyStore() {
        Rig rig;
        GatedSecretStore secrets;
        secrets.inner.items.insert(APIKeyStore::relayTokenAccount, "tok");
        APIKeyStore keys(secrets);
        auto owned = startedRelayStore(rig, keys);
        ScoreStore& store = *owned;
        QTRY_VERIFY(store.liveUsage().has_value());
        QCOMPARE(store.sourceLabel(), QStringLiteral("Relay"));

        secrets.gated = true;
        auto clearing = store.clearRelay();
        QCoro::waitFor(store.refresh());
        QCOMPARE(store.sourceLabel(), QStringLiteral("ESPN"));
        QCOMPARE(store.relayStatus(), std::nullopt);
        QVERIFY(!store.hasLiveAPIKey());
        QCOMPARE(store.liveUsage(), std::nullopt);
        secrets.gated = false;
        secrets.release();
        QCoro::waitFor(clearing);
        QVERIFY(!secrets.inner.items.contains(APIKeyStore::relayTokenAccount));
        QTest::qWait(100); // the refresh that follows the change
    }

    // A secret saved while start-up still loads is newer than what start-up read.
    void startupLoadsNeverOverwriteANewerSecret_data() {
        QTest::addColumn<bool>("relay");
        QTest::newRow("live points key") << false;
        QTest::newRow("relay token") << true;
    }
    void startupLoadsNeverOverwriteANewerSecret() {
        QFETCH(bool, relay);
        Rig rig;
        GatedSecretStore secrets;
        secrets.inner.items.insert(
            relay ? APIKeyStore::relayTokenAccount : APIKeyStore::liveTennisAccount, "old");
        if (relay)
            rig.prefs.set(Keys::relayURL, rig.relay.base());
        APIKeyStore keys(secrets);
        rig.espnMatches = {{"1", "pre"}};
        StoreServices services{rig.prefs};
        services.keys = &keys;
        services.sleeper = &rig.sleeper;
        services.espnDirect = [&rig] { return Endpoint{rig.espn.base(), {}}; };
        services.liveTennisDirect = [&rig](const QString& key) {
            return Endpoint{rig.lta.base(QStringLiteral("/api/public/v1")),
                            {{"X-API-Key", key.toUtf8()}}};
        };
        ScoreStore store(services);
        secrets.gated = true;
        auto starting = store.start(); // reads "old", answered late
        secrets.gated = false;
        if (relay)
            QCoro::waitFor(store.setRelay(rig.relay.base(), QStringLiteral("new")));
        else
            QCoro::waitFor(store.setLiveAPIKey(QStringLiteral("new")));
        secrets.release();
        QCoro::waitFor(starting); // its usage query is the last request
        store.stopPolling();
        QTest::qWait(100);

        const auto requests = relay ? rig.relay.requests() : rig.lta.requests();
        QVERIFY(!requests.isEmpty());
        const QString header =
            relay ? QStringLiteral("authorization") : QStringLiteral("x-api-key");
        QCOMPARE(requests.last().headers.value(header),
                 relay ? QStringLiteral("Bearer new") : QStringLiteral("new"));
        QVERIFY(relay ? store.relay().has_value() : store.hasLiveAPIKey());
    }

    // The relay's key stands in for the own one: removing the own key changes nothing shown.
    void removingTheOwnKeyKeepsTheRelaysQuota() {
        Rig rig;
        rig.useRelay();
        rig.secrets.items.insert(APIKeyStore::liveTennisAccount, "own");
        rig.espnMatches = {{"1", "pre"}};
        rig.start();
        rig.store->stopPolling();
        QTRY_VERIFY(rig.store->liveUsage().has_value());
        QCoro::waitFor(rig.store->setLiveAPIKey(std::nullopt));
        QVERIFY(!rig.secrets.items.contains(APIKeyStore::liveTennisAccount));
        QVERIFY(rig.store->hasLiveAPIKey());
        QVERIFY(rig.store->liveUsage().has_value());
    }

    void phoneAlertsAndForcedFollowSync() {
        Rig rig;
        rig.useRelay();
        rig.espnMatches = {{"1", "pre"}};
        rig.follows = R"({"players":["A"],"updatedAt":100,"phoneAlerts":false,"ntfyTopic":"t0p"})";
        rig.start();
        rig.store->stopPolling();
        QCOMPARE(rig.store->relayFollows()->ntfyTopic, QStringLiteral("t0p"));

        // Within the throttle only a forced sync sees another machine's change.
        rig.follows = R"({"players":["A","B"],"updatedAt":200,"phoneAlerts":false})";
        rig.relay.clearRequests();
        QCoro::waitFor(rig.store->loadRelayFollows());
        QCOMPARE(rig.relay.requests().size(), 1);
        QCOMPARE(rig.prefs.string(Keys::followedPlayers), QStringLiteral("A\nB"));
        QCOMPARE(rig.store->relayFollows()->updatedAt, 200.0);

        rig.prefs.set(Keys::followedPlayers, QStringLiteral("A\nB\nC")); // not synced yet
        QCoro::waitFor(rig.store->setPhoneAlerts(true));
        const auto put = rig.relay.requests().last();
        QCOMPARE(put.method, QStringLiteral("PUT"));
        QCOMPARE(QJsonDocument::fromJson(put.body).object(),
                 (QJsonObject{{QStringLiteral("phoneAlerts"), true}}));
        QVERIFY(rig.store->relayFollows()->phoneAlerts);
        QCOMPARE(rig.prefs.string(Keys::followedPlayers), QStringLiteral("A\nB\nC"));

        // A relay that fails leaves the last known state.
        rig.relay.answer(500, "{}");
        QCoro::waitFor(rig.store->setPhoneAlerts(false));
        QVERIFY(rig.store->relayFollows()->phoneAlerts);
        QCOMPARE(QCoro::waitFor(rig.store->sendTestPhoneAlert()),
                 QStringLiteral("Server error 500"));
    }

    void followSync() {
        Rig rig;
        rig.useRelay();
        rig.espnMatches = {{"1", "pre"}};
        rig.prefs.set(Keys::followedPlayers, QStringLiteral("A"));
        rig.follows = R"({"players":["B"],"updatedAt":100,"phoneAlerts":false})";
        rig.start();
        const auto relayHolds = [&rig](const char* json) {
            return QJsonDocument::fromJson(rig.follows) == QJsonDocument::fromJson(json);
        };
        // First sync: this computer's follow goes up, and everybody agrees on the union.
        QVERIFY(relayHolds(R"({"players":["A","B"],"updatedAt":500,"phoneAlerts":false})"));
        QCOMPARE(rig.prefs.string(Keys::followedPlayers), QStringLiteral("A\nB"));
        QCOMPARE(rig.prefs.string(Keys::followsSyncedList), QStringLiteral("A\nB"));
        QCOMPARE(rig.prefs.real(Keys::followsSyncedAt), 500.0);
        QCOMPARE(rig.store->relayFollows()->players, (QStringList{"A", "B"}));

        // A local change goes up at once, throttle or not.
        rig.prefs.set(Keys::followedPlayers, QStringLiteral("A\nB\nC"));
        rig.poll(30);
        QVERIFY(relayHolds(R"({"players":["A","B","C"],"updatedAt":501,"phoneAlerts":false})"));

        // Another machine's change is picked up once the throttle has passed.
        rig.follows = R"({"players":["A","B","C","D"],"updatedAt":900,"phoneAlerts":true})";
        rig.poll(30);
        QCOMPARE(rig.prefs.string(Keys::followedPlayers), QStringLiteral("A\nB\nC"));
        rig.poll(300);
        QCOMPARE(rig.prefs.string(Keys::followedPlayers), QStringLiteral("A\nB\nC\nD"));
        QCOMPARE(rig.prefs.real(Keys::followsSyncedAt), 900.0);
        QVERIFY(rig.store->relayFollows()->phoneAlerts);
        rig.store->stopPolling();
    }

    // Two computers change their follows at once, or one while offline (across a restart):
    // each change reaches the relay as a change, so both end on the same list with every change
    // kept. Steps: "A+X" follows X on A, "B-X" unfollows on B, "A sync" syncs A with the relay,
    // "B restart" starts B's app again.
    void followsFromTwoComputers_data() {
        QTest::addColumn<QStringList>("initial");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("add here, add there")
            << QStringList{"P"} << QStringList{"A+X", "B+Y", "A sync", "B sync"}
            << QStringList{"P", "X", "Y"};
        QTest::newRow("removed here, another added there")
            << QStringList{"P"} << QStringList{"A-P", "A sync", "B+Q", "B sync"}
            << QStringList{"Q"};
        QTest::newRow("added here, removed there first")
            << QStringList{"P"} << QStringList{"B-P", "A+Q", "B sync", "A sync"}
            << QStringList{"Q"};
        QTest::newRow("removed there; removed and followed again here, which changes nothing")
            << QStringList{"P"} << QStringList{"B-P", "B sync", "A-P", "A+P", "A sync"}
            << QStringList{};
        QTest::newRow("removed there, followed again here after syncing")
            << QStringList{"P"} << QStringList{"B-P", "B sync", "A sync", "A+P", "A sync"}
            << QStringList{"P"};
        QTest::newRow("remove here, remove there")
            << QStringList{"P", "Q"} << QStringList{"A-P", "B-Q", "B sync", "A sync"}
            << QStringList{};
        QTest::newRow("offline for a day, restarted")
            << QStringList{"P"}
            << QStringList{"B+R", "B restart", "A+S", "A sync", "A-P", "A sync", "day", "B sync"}
            << QStringList{"R", "S"};
    }
    void followsFromTwoComputers() {
        QFETCH(QStringList, initial);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        Rig a;
        Rig b;
        a.espnMatches = {{"1", "pre"}};
        QStringList sortedInitial = initial;
        sortedInitial.sort();
        a.follows = R"({"players":)" +
                    QJsonDocument(QJsonArray::fromStringList(sortedInitial))
                        .toJson(QJsonDocument::Compact) +
                    R"(,"updatedAt":100,"phoneAlerts":false})";
        for (Rig* rig : {&a, &b}) {
            rig->useRelayOf(a);
            const QString list = StoredSet::encode(QSet<QString>(initial.begin(), initial.end()));
            rig->prefs.set(Keys::followedPlayers, list);
            rig->prefs.set(Keys::followsSyncedList, list);
            rig->prefs.set(Keys::followsSyncedAt, 100.0);
            rig->start();
            rig->store->stopPolling();
        }
        const auto local = [](Rig& rig) {
            QStringList names = StoredSet::read(rig.prefs, Keys::followedPlayers).values();
            names.sort();
            return names;
        };
        for (const QString& step : steps) {
            Rig& rig = step.startsWith(u'A') ? a : b;
            if (step == u"day") {
                a.now = a.now.addDays(1);
                b.now = b.now.addDays(1);
            } else if (step.endsWith(u" sync")) {
                QCoro::waitFor(rig.store->loadRelayFollows());
            } else if (step.endsWith(u" restart")) {
                rig.store.reset();
                rig.start();
                rig.store->stopPolling();
            } else {
                QSet<QString> names = StoredSet::read(rig.prefs, Keys::followedPlayers);
                if (step[1] == u'+')
                    names.insert(step.mid(2));
                else
                    names.remove(step.mid(2));
                rig.prefs.set(Keys::followedPlayers, StoredSet::encode(names));
            }
        }
        // Both check in once more: nothing is left to send, and both hold the relay's list.
        for (Rig* rig : {&a, &b, &a})
            QCoro::waitFor(rig->store->loadRelayFollows());
        QStringList onRelay;
        for (const auto name : QJsonDocument::fromJson(a.follows)["players"].toArray())
            onRelay << name.toString();
        QCOMPARE(onRelay, expected);
        QCOMPARE(local(a), expected);
        QCOMPARE(local(b), expected);
        for (const auto& r : a.relay.requests())
            QVERIFY2(r.method != u"PUT", "a whole list would undo the other computer's changes");
    }

    // A relay from before changes answers 405: the app falls back to sending its whole list.
    void followsToAnOlderRelay() {
        Rig rig;
        rig.useRelay();
        rig.relayPatches = false;
        rig.espnMatches = {{"1", "pre"}};
        rig.prefs.set(Keys::followedPlayers, QStringLiteral("A"));
        rig.start();
        rig.store->stopPolling();
        QCOMPARE(rig.follows,
                 QByteArray(R"({"players":["A"],"updatedAt":500,"phoneAlerts":false})"));
        QCOMPARE(rig.prefs.string(Keys::followsSyncedList), QStringLiteral("A"));
    }

    // A wake-up refresh beside a stalled poll: the newer answer is shown, the stalled one's
    // older answer is never published over it, nor its failure shown, and only one of them
    // spends a Live Tennis call.
    void overlappingRefreshes_data() {
        QTest::addColumn<int>("stalledStatus");
        QTest::newRow("the stalled poll answers late") << 200;
        QTest::newRow("the stalled poll fails late") << 500;
    }
    void overlappingRefreshes() {
        QFETCH(int, stalledStatus);
        Rig rig;
        rig.secrets.items.insert(APIKeyStore::liveTennisAccount, "own");
        rig.prefs.set(Keys::followedPlayers, sinner);
        rig.espnMatches = {{"1", "in", sinner, "Carlo Example", "6-4 1-1"}};
        rig.start();
        rig.store->stopPolling();
        rig.now = rig.now.addSecs(600); // live points due again
        rig.lta.clearRequests();
        const int callsBefore = rig.liveCalls();

        rig.espnStatus = stalledStatus;
        rig.espnMatches = {{"1", "in", sinner, "Carlo Example", "6-4 2-1"}};
        rig.espnStalls = 2; // both tours of the first refresh
        QSignalSpy finished(rig.store.get(), &ScoreStore::refreshFinished);
        rig.store->refresh(); // the stalled poll
        QTest::qWait(300);
        rig.espnStatus = 200;
        rig.espnMatches = {{"1", "in", sinner, "Carlo Example", "6-4 3-1"}};
        rig.store->refresh(); // the wake-up refresh
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 8000);
        QVERIFY(rig.find(QStringLiteral("atp-1")));
        const Match* shown = rig.find(QStringLiteral("atp-1"));
        QVERIFY(shown && shown->sides[0].sets.size() == 2);
        QCOMPARE(shown->sides[0].sets[1].games, 3);
        QCOMPARE(rig.store->errorMessage(), std::nullopt);
        QVERIFY(rig.liveCalls() - callsBefore <= 1);
    }

    // ESPN's 429 with Retry-After: nothing is asked of it again before then, whatever wakes
    // the store; afterwards it is asked as usual.
    void scoreboardRateLimit() {
        Rig rig;
        rig.espnMatches = {{"1", "pre"}};
        rig.start();
        rig.store->stopPolling();
        rig.espnStatus = 429;
        rig.espnHeaders = {{QStringLiteral("Retry-After"), QStringLiteral("600")}};
        rig.refreshNow();
        QCOMPARE(rig.store->errorMessage(), QStringLiteral("Server error 429"));
        const qsizetype asked = rig.espn.requests().size();
        rig.espnStatus = 200;
        rig.now = rig.now.addSecs(300);
        rig.refreshNow();
        QCOMPARE(rig.espn.requests().size(), asked);
        rig.now = rig.now.addSecs(301);
        rig.refreshNow();
        QVERIFY(rig.espn.requests().size() > asked);
        QCOMPARE(rig.store->errorMessage(), std::nullopt);
    }

    void firstSyncAdoptsALargerRemoteList() {
        Rig rig;
        rig.useRelay();
        rig.espnMatches = {{"1", "pre"}};
        rig.follows = R"({"players":["B","A"],"updatedAt":100,"phoneAlerts":false})";
        rig.start();
        QCOMPARE(rig.prefs.string(Keys::followedPlayers), QStringLiteral("A\nB"));
        QCOMPARE(rig.prefs.real(Keys::followsSyncedAt), 100.0);
        for (const auto& r : rig.relay.requests())
            QVERIFY(r.method != u"PUT");
        rig.store->stopPolling();
    }

    void pruningAndEvents() {
        Rig rig;
        rig.prefs.set(Keys::followedPlayers, sinner);
        rig.prefs.set(Keys::mutedMatchIDs, QStringLiteral("atp-2\natp-gone"));
        rig.prefs.set(Keys::collapsedTournaments,
                      QStringLiteral("atp|Swiss Indoors Basel\natp|Old Cup"));
        rig.espnMatches = {{"1", "pre", sinner, "Carlo Example"},
                           {"2", "pre", sinner, "Dan Sample"}};
        QSignalSpy posted(&rig.notifier, &Notifier::posted);
        rig.start();
        QCOMPARE(posted.size(), 0); // nothing to compare the first list with
        QCOMPARE(rig.prefs.string(Keys::mutedMatchIDs), QStringLiteral("atp-2"));
        QCOMPARE(rig.prefs.string(Keys::collapsedTournaments),
                 QStringLiteral("atp|Swiss Indoors Basel"));

        rig.espnMatches = {{"1", "in", sinner, "Carlo Example", "0-0"},
                           {"2", "in", sinner, "Dan Sample", "0-0"},
                           {"3", "in", sinner, "Eve New", "0-0"}};
        rig.poll(300);
        QCOMPARE(posted.size(), 1); // match 2 is muted, match 3 just appeared
        QCOMPARE(posted[0][0].toString(), QStringLiteral("atp-1-start"));

        rig.espnMatches.clear(); // an empty feed never clears what the user set
        rig.poll(30);
        QCOMPARE(rig.prefs.string(Keys::mutedMatchIDs), QStringLiteral("atp-2"));
        rig.store->stopPolling();
    }

    void storeGoneWhileSecretsLoad() {
        Rig rig;
        GatedSecretStore secrets;
        secrets.gated = true;
        APIKeyStore keys(secrets);
        StoreServices services{rig.prefs};
        services.keys = &keys;
        services.sleeper = &rig.sleeper;
        services.espnDirect = [&rig] { return Endpoint{rig.espn.base(), {}}; };
        auto store = std::make_unique<ScoreStore>(services);
        store->start();
        store.reset();
        secrets.gated = false;
        secrets.release(); // the load finishes for a store that is gone: nothing may touch it
        QTest::qWait(50);
        QVERIFY(rig.espn.requests().isEmpty());
    }

    // A keyring that is locked (its prompt left unanswered) or missing keeps neither polling
    // nor the list waiting; once it can be reached the secrets are read and one refresh puts
    // them to use: the relay takes over, the key fetches point scores.
    void keyringOutOfReach_data() {
        QTest::addColumn<SecretStore::State>("state");
        QTest::newRow("locked") << SecretStore::State::Locked;
        QTest::newRow("missing, appearing later") << SecretStore::State::Unavailable;
    }
    void keyringOutOfReach() {
        QFETCH(SecretStore::State, state);
        Rig rig;
        LockableSecretStore secrets;
        secrets.current = state;
        secrets.inner.items.insert(APIKeyStore::relayTokenAccount, "tok");
        secrets.inner.items.insert(APIKeyStore::liveTennisAccount, "k3y");
        APIKeyStore keys(secrets);
        rig.prefs.set(Keys::relayURL, rig.relay.base());
        rig.espnMatches = {{"1", "pre"}};
        ScoreStore store(fakeServices(rig, keys));
        QSignalSpy refreshed(&store, &ScoreStore::refreshFinished);
        store.start();
        QVERIFY(refreshed.wait(5000));
        QCOMPARE(store.matches().size(), 1);
        QCOMPARE(store.keyringState(), state);
        QVERIFY(!store.hasOwnLiveAPIKey() && !store.hasRelayToken());
        QVERIFY(rig.relay.requests().isEmpty());
        const qsizetype direct = rig.espn.requests().size();

        QCOMPARE(secrets.prompts, 0); // none that nobody may answer

        secrets.makeAvailable();
        QTRY_VERIFY(store.hasRelayToken() && store.hasOwnLiveAPIKey());
        QCOMPARE(store.keyringState(), SecretStore::State::Available);
        QTRY_VERIFY(!rig.relay.requests().isEmpty());
        QTRY_COMPARE(refreshed.size(), 2);
        QTest::qWait(200); // a second read of the same secrets changes nothing
        QCOMPARE(refreshed.size(), 2);
        QCOMPARE(rig.espn.requests().size(), direct);
        QCOMPARE(store.sourceLabel(), QStringLiteral("Relay"));
        store.stopPolling();
        QTest::qWait(200); // the usage query after the refresh
    }

    // A key or token set while the keyring is locked works at once, says it is not saved, and
    // is stored once the keyring unlocks; the older one read after the unlock never replaces
    // it. No unlock prompt opens meanwhile.
    void secretsSetWhileLocked_data() {
        QTest::addColumn<bool>("relay");
        QTest::newRow("live points key") << false;
        QTest::newRow("relay token") << true;
    }
    void secretsSetWhileLocked() {
        QFETCH(bool, relay);
        const QString account =
            relay ? APIKeyStore::relayTokenAccount : APIKeyStore::liveTennisAccount;
        Rig rig;
        LockableSecretStore secrets;
        secrets.current = SecretStore::State::Locked;
        secrets.inner.items.insert(account, "old");
        APIKeyStore keys(secrets);
        rig.espnMatches = {{"1", "pre"}};
        ScoreStore store(fakeServices(rig, keys));
        QSignalSpy refreshed(&store, &ScoreStore::refreshFinished);
        store.start();
        QVERIFY(refreshed.wait(5000));
        store.stopPolling();

        if (relay)
            QCoro::waitFor(store.setRelay(rig.relay.base(), QStringLiteral("new")));
        else
            QCoro::waitFor(store.setLiveAPIKey(QStringLiteral("new")));
        QVERIFY(relay ? store.relayTokenUnsaved() : store.liveAPIKeyUnsaved());
        QVERIFY(relay ? store.hasRelayToken() : store.hasOwnLiveAPIKey());
        QVERIFY(refreshed.wait(5000));
        if (relay)
            QCOMPARE(rig.relay.requests().first().headers.value(QStringLiteral("authorization")),
                     QStringLiteral("Bearer new"));

        QTest::qWait(50);
        QVERIFY(relay ? store.relayTokenUnsaved() : store.liveAPIKeyUnsaved());
        QCOMPARE(secrets.inner.items.value(account), QByteArray("old"));
        QCOMPARE(secrets.prompts, 0);

        secrets.makeAvailable();
        QTRY_COMPARE(secrets.inner.items.value(account), QByteArray("new"));
        QTRY_VERIFY(!(relay ? store.relayTokenUnsaved() : store.liveAPIKeyUnsaved()));
        QTest::qWait(100);
        if (relay)
            QCOMPARE(store.relay()->token(), QStringLiteral("new"));
        else
            QCOMPARE(store.liveTennisEndpoint()->headers.value(0).second, QByteArray("new"));
        QTest::qWait(200); // the usage query after the refresh
    }

    // A keyring that refuses a save: the key still works for this run, and says so.
    void refusedSaveIsReported() {
        Rig rig;
        LockableSecretStore secrets;
        secrets.refuseWrites = true;
        APIKeyStore keys(secrets);
        rig.espnMatches = {{"1", "pre"}};
        ScoreStore store(fakeServices(rig, keys));
        QSignalSpy changed(&store, &ScoreStore::keyringChanged);
        QCoro::waitFor(store.setLiveAPIKey(QStringLiteral("k3y")));
        QVERIFY(store.liveAPIKeyUnsaved());
        QVERIFY(store.hasOwnLiveAPIKey());
        QCOMPARE(changed.size(), 1);
        secrets.refuseWrites = false;
        QCoro::waitFor(store.setLiveAPIKey(QStringLiteral("k3y")));
        QVERIFY(!store.liveAPIKeyUnsaved());
        QTest::qWait(300); // the refresh and usage query that follow each change
    }

    void newRelayAddressNeverSeesTheOldToken() {
        Rig rig;
        FakeHttpServer other;
        other.answer(200, scoreboard({{"1", "pre"}}));
        GatedSecretStore secrets;
        secrets.inner.items.insert(APIKeyStore::relayTokenAccount, "old-token");
        APIKeyStore keys(secrets);
        auto owned = startedRelayStore(rig, keys);
        ScoreStore& store = *owned;

        secrets.gated = true; // the new token's save takes a while
        QSignalSpy usage(&store, &ScoreStore::liveUsageChanged);
        auto change = store.setRelay(other.base(), QStringLiteral("new-token"));
        QCoro::waitFor(store.refresh()); // a poll in between
        secrets.gated = false;
        secrets.release();
        QCoro::waitFor(change);
        QTRY_VERIFY(!other.requests().isEmpty()); // the refresh that follows the change
        QTRY_COMPARE(usage.size(), 2); // cleared by the change, then asked again after the refresh
        for (const auto& r : other.requests())
            QCOMPARE(r.headers.value(QStringLiteral("authorization")),
                     QStringLiteral("Bearer new-token"));
    }

    // Refreshes may overlap, but an answer that arrives after a newer one was shown is dropped:
    // what is shown never goes back in time.
    void olderAnswerArrivingLastIsDropped() {
        Rig rig;
        rig.makeStore();
        std::atomic<int> served = 0;
        rig.espn.setHandler([&served](const FakeHttpServer::Request& r) {
            // The first refresh is answered slowly and the second at once, so the second's
            // list arrives first and the first's last.
            const bool first = served++ < 2;
            const QList<EspnMatch> list = first ? QList<EspnMatch>{{"1", "pre"}, {"2", "pre"}}
                                                : QList<EspnMatch>{{"3", "pre"}};
            Q_UNUSED(r);
            return FakeHttpServer::Answer{200, scoreboard(list), {}, first ? 400ms : 0ms};
        });
        QList<QStringList> published;
        connect(rig.store.get(), &ScoreStore::published, this,
                [&] { published << ids(rig.store->matches()); });
        rig.store->refresh();
        QTest::qWait(100);
        rig.store->refresh();
        QTRY_COMPARE_WITH_TIMEOUT(published.size(), 1, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(served.load(), 4, 5000);
        QTest::qWait(300); // the slow answers are in
        QCOMPARE(published, QList<QStringList>{QStringList{QStringLiteral("atp-3")}});
        QCOMPARE(ids(rig.store->matches()), QStringList{QStringLiteral("atp-3")});
    }
};

QTEST_GUILESS_MAIN(TestScoreStore)
#include "tst_scorestore.moc"
