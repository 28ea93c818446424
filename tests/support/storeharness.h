#pragma once

#include "demo/demofeed.h"
#include "feeds/apikeystore.h"
#include "model/preferencekeys.h"
#include "platform/preferences.h"
#include "store/scorestore.h"
#include "support/fakehttpserver.h"

#include <QHash>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

#include <QCoroSignal>

namespace rl::test {

// Secrets kept in memory, as a Secret Service would keep them.
class MemorySecretStore final : public SecretStore {
public:
    QHash<QString, QByteArray> items;
    QCoro::Task<std::optional<QByteArray>> read(QString account) override {
        if (!items.contains(account))
            co_return std::nullopt;
        co_return items.value(account);
    }
    QCoro::Task<> write(QString account, QByteArray data) override {
        items.insert(account, data);
        co_return;
    }
    QCoro::Task<> remove(QString account) override {
        items.remove(account);
        co_return;
    }
};

// Like MemorySecretStore, but while `gated` every operation waits for `release()`: the store's
// other work can run meanwhile, as with a slow Secret Service.
class GatedSecretStore final : public QObject, public SecretStore {
    Q_OBJECT
public:
    MemorySecretStore inner;
    bool gated = false;

    // Answers with what it held when asked, delivered once the gate opens.
    QCoro::Task<std::optional<QByteArray>> read(QString account) override {
        const auto value = co_await inner.read(account);
        co_await gate();
        co_return value;
    }
    QCoro::Task<> write(QString account, QByteArray data) override {
        co_await gate();
        co_await inner.write(account, data);
    }
    QCoro::Task<> remove(QString account) override {
        co_await gate();
        co_await inner.remove(account);
    }
    void release() { Q_EMIT released(); }

Q_SIGNALS:
    void released();

private:
    QCoro::Task<> gate() {
        if (gated)
            co_await qCoro(this, &GatedSecretStore::released);
    }
};

// A keyring that can be locked or missing. While locked, every read and write opens an unlock
// prompt, answered only when the test unlocks: nothing should open one.
class LockableSecretStore final : public QObject, public SecretStore {
    Q_OBJECT
public:
    MemorySecretStore inner;
    State current = State::Available;
    bool refuseWrites = false; // removals too
    int prompts = 0;

    // No co_await inside a larger expression: GCC 12 mishandles some of those.
    QCoro::Task<std::optional<QByteArray>> read(QString account) override {
        const bool reached = co_await reachable();
        if (!reached)
            co_return std::nullopt;
        co_return co_await inner.read(account);
    }
    QCoro::Task<> write(QString account, QByteArray data) override {
        co_await tryWrite(std::move(account), std::move(data));
    }
    QCoro::Task<> remove(QString account) override { co_await tryRemove(std::move(account)); }
    QCoro::Task<bool> tryWrite(QString account, QByteArray data) override {
        const bool reached = co_await reachable();
        if (!reached || refuseWrites)
            co_return false;
        co_await inner.write(account, data);
        co_return true;
    }
    QCoro::Task<bool> tryRemove(QString account) override {
        const bool reached = co_await reachable();
        if (!reached || refuseWrites)
            co_return false;
        co_await inner.remove(account);
        co_return true;
    }
    State state() const override { return current; }
    QCoro::Task<State> probe() override { co_return current; }
    QMetaObject::Connection watchState(QObject* context, std::function<void()> slot) override {
        return connect(this, &LockableSecretStore::stateChanged, context, std::move(slot));
    }

    // The service appears, or the user unlocks (answering any prompt).
    void makeAvailable() {
        current = State::Available;
        Q_EMIT stateChanged();
        Q_EMIT answered();
    }

Q_SIGNALS:
    void stateChanged();
    void answered();

private:
    QCoro::Task<bool> reachable() {
        if (current == State::Locked) {
            ++prompts;
            co_await qCoro(this, &LockableSecretStore::answered);
        }
        co_return current == State::Available;
    }
};

// Polling waits until the test says so; the delays asked for are recorded.
class ManualSleeper final : public QObject, public Sleeper {
    Q_OBJECT
public:
    QList<std::chrono::milliseconds> delays;

    QCoro::Task<> sleep(std::chrono::milliseconds delay, Cancellation& cancellation) override {
        delays << delay;
        if (cancellation.isCancelled())
            co_return;
        const auto connection =
            connect(&cancellation, &Cancellation::cancelled, this, &ManualSleeper::woken);
        co_await qCoro(this, &ManualSleeper::woken);
        disconnect(connection);
    }
    void wake() { Q_EMIT woken(); }

Q_SIGNALS:
    void woken();
};

// Builds a scoreboard document the way ESPN writes one: one event, singles draw.
struct EspnMatch {
    EspnMatch(QString id, QString state, QString a = QStringLiteral("Carlo Example"),
              QString b = QStringLiteral("Dan Sample"), QString score = {})
        : id(std::move(id)), state(std::move(state)), a(std::move(a)), b(std::move(b)),
          score(std::move(score)) {}
    QString id;
    QString state; // "pre", "in", "post"
    QString a;
    QString b;
    QString score; // "6-4 3-2" from a's view
    QString date = QStringLiteral("2026-03-10T10:00Z");
    QString tournament = QStringLiteral("Swiss Indoors Basel");
    bool aServing = false;
};

inline QByteArray scoreboard(const QList<EspnMatch>& matches) {
    QByteArray out = R"({"events":[)";
    QHash<QString, QList<EspnMatch>> byEvent;
    QStringList order;
    for (const EspnMatch& m : matches) {
        if (!byEvent.contains(m.tournament))
            order << m.tournament;
        byEvent[m.tournament] << m;
    }
    for (qsizetype e = 0; e < order.size(); ++e) {
        if (e)
            out += ',';
        out +=
            R"({"id":"e)" + QByteArray::number(e) + R"(","name":")" + order[e].toUtf8() +
            R"(","venue":{"displayName":"Basel, Switzerland"},"groupings":[{"grouping":{"slug":"mens-singles"},"competitions":[)";
        const auto& list = byEvent[order[e]];
        for (qsizetype i = 0; i < list.size(); ++i) {
            const EspnMatch& m = list[i];
            if (i)
                out += ',';
            QByteArray lines[2];
            const QStringList sets = m.score.split(u' ', Qt::SkipEmptyParts);
            for (int side = 0; side < 2; ++side) {
                QByteArrayList entries;
                for (qsizetype s = 0; s < sets.size(); ++s) {
                    const QStringList games = sets[s].split(u'-');
                    const int mine = games.value(side).toInt();
                    const int theirs = games.value(1 - side).toInt();
                    const bool over = s + 1 < sets.size() || m.state == u"post";
                    entries << R"({"value":)" + QByteArray::number(mine) + R"(,"winner":)" +
                                   (over && mine > theirs ? "true" : "false") + "}";
                }
                lines[side] = '[' + entries.join(',') + ']';
            }
            const auto competitor = [&](int side, const QString& name) {
                return R"({"order":)" + QByteArray::number(side + 1) + R"(,"possession":)" +
                       ((side == 0) == m.aServing && m.state == u"in" ? "true" : "false") +
                       R"(,"linescores":)" + lines[side] + R"(,"athlete":{"displayName":")" +
                       name.toUtf8() + R"("}})";
            };
            out += R"({"id":")" + m.id.toUtf8() + R"(","date":")" + m.date.toUtf8() +
                   R"(","status":{"type":{"state":")" + m.state.toUtf8() +
                   R"(","shortDetail":"x"}},"competitors":[)" + competitor(0, m.a) + ',' +
                   competitor(1, m.b) + "]}";
        }
        out += "]}]}";
    }
    return out + "]}";
}

// A demo store on temporary preferences with the demo presets, a settable clock and a sleeper
// that steps only when told; `draw` answers each point's random number.
struct DemoRig {
    QTemporaryDir dir;
    Preferences prefs{dir.filePath(QStringLiteral("p.ini"))};
    ManualSleeper sleeper;
    QDateTime clock = QDateTime(QDate(2026, 11, 15), QTime(14, 0), QTimeZone::utc());
    std::unique_ptr<ScoreStore> store;

    explicit DemoRig(double draw) {
        registerStandardDefaults(prefs);
        prefs.registerDefaults(Demo::defaults());
        StoreServices services{prefs};
        services.sleeper = &sleeper;
        services.clock = [this] { return clock; };
        store = std::make_unique<ScoreStore>(
            services,
            std::make_shared<DemoFeed>([this] { return clock; }, [draw] { return draw; }));
    }
    // Stopped, and its loop out of its last sleep, before anything goes.
    ~DemoRig() {
        store->stopPolling();
        QTest::qWait(20);
    }
};

} // namespace rl::test
