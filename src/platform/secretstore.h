#pragma once

#include <QByteArray>
#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace rl {

// The system's secret store (Secret Service on Linux, Keychain on macOS), one item per account
// under the service "local.rallyline". Never falls back to plain files: without a secret
// service a secret is simply absent and writes go nowhere.
class SecretStore {
public:
    // Whether the secrets can be reached without asking the user anything.
    enum class State {
        Available,   // reads and writes go through
        Locked,      // the keyring is locked: a read or write asks the user to unlock it first
        Unavailable, // no keyring answers
    };

    virtual ~SecretStore() = default;
    virtual QCoro::Task<std::optional<QByteArray>> read(QString account) = 0;
    virtual QCoro::Task<> write(QString account, QByteArray data) = 0;
    virtual QCoro::Task<> remove(QString account) = 0;

    // Like write() and remove(), answering whether the keyring took the change; a store that
    // cannot refuse always does.
    virtual QCoro::Task<bool> tryWrite(QString account, QByteArray data);
    virtual QCoro::Task<bool> tryRemove(QString account);

    // The state last found; a store with no keyring behind it is always available.
    virtual State state() const { return State::Available; }
    // Looks again without prompting; state() answers the same afterwards.
    virtual QCoro::Task<State> probe();
    // `slot` runs in `context` whenever state() changes.
    virtual QMetaObject::Connection watchState(QObject* context, std::function<void()> slot);
};

// QtKeychain for the items; the Secret Service's default collection, watched on the session
// bus, for the state: locked or not, and whether a service is there at all (one may start
// later).
class KeychainSecretStore final : public QObject, public SecretStore {
    Q_OBJECT

public:
    explicit KeychainSecretStore(QString service = QStringLiteral("local.rallyline"),
                                 QObject* parent = nullptr);

    QCoro::Task<std::optional<QByteArray>> read(QString account) override;
    QCoro::Task<> write(QString account, QByteArray data) override;
    QCoro::Task<> remove(QString account) override;
    QCoro::Task<bool> tryWrite(QString account, QByteArray data) override;
    QCoro::Task<bool> tryRemove(QString account) override;

    State state() const override { return m_state; }
    QCoro::Task<State> probe() override;
    QMetaObject::Connection watchState(QObject* context, std::function<void()> slot) override;

Q_SIGNALS:
    void stateChanged();

private Q_SLOTS:
    void recheck();

private:
    QString m_service;
    QDBusConnection m_bus;
    // Optimistic until probed: as before the keyring was watched at all.
    State m_state = State::Available;
    // Answers may arrive out of order: only the latest probe's counts.
    quint64 m_probes = 0;
};

} // namespace rl
