#pragma once

#include "feeds/apikeystore.h"

#include <QObject>

#include <QCoroTask>

#include <optional>

namespace rl {

// The two secrets in use this run, the Live Tennis API key and the relay token, and how far the
// keyring holds them. A secret set while the keyring is locked or missing, or refused by it,
// works at once and is stored once the keyring can take it; the keyring's older copy, read
// meanwhile, never replaces it. A locked keyring is never read or written: that would open an
// unlock prompt the user may never answer, and QtKeychain runs one job at a time, so every later
// read and write would wait behind it.
class SecretKeeper : public QObject {
    Q_OBJECT

public:
    enum class Account { LiveAPIKey, RelayToken };

    struct Secret {
        std::optional<QString> value;
        // Counted so that no keyring answer overwrites a value set while it was awaited.
        quint64 changes = 0;
        // In use, but the keyring does not hold it as it stands.
        bool unsaved = false;
        bool operator==(const Secret&) const = default;
    };

    // Which secrets a read of the keyring replaced.
    struct Loaded {
        bool liveAPIKey = false;
        bool relayToken = false;
        bool any() const { return liveAPIKey || relayToken; }
        bool operator==(const Loaded&) const = default;
    };

    // Without `keys` nothing is read or written, and every value counts as saved.
    explicit SecretKeeper(APIKeyStore* keys, QObject* parent = nullptr);

    const Secret& secret(Account account) const;
    // The keyring as last found.
    SecretStore::State keyringState() const { return m_keyringState; }

    // Follows the keyring from now on and reads the secrets: awaited while the keyring answers
    // without asking the user, in the background while it is missing (another back end may ask
    // first), not before it unlocks while locked. They are read again, and unsaved ones stored,
    // whenever the keyring can be reached anew.
    QCoro::Task<> start();
    // Into the keyring (out of it, for no value) unless it is locked; whether it holds `value`.
    QCoro::Task<bool> save(Account account, std::optional<QString> value);
    // The value in use from now on; unsaved unless `saved`.
    void set(Account account, std::optional<QString> value, bool saved);
    // Out of use at once; remove() then takes it out of the keyring.
    void forget(Account account);
    // Unsaved while the keyring is locked or refuses, removed once it can be.
    QCoro::Task<> remove(Account account);

Q_SIGNALS:
    // The keyring's state, or whether a secret is unsaved, changed.
    void changed();
    // A read in the background replaced a secret in use.
    void loadedLater(SecretKeeper::Loaded loaded);

private:
    Secret& held(Account account);
    bool keyringLocked() const;
    QCoro::Task<Loaded> load();
    void syncLater();
    void storeLater(Account account);
    void keyringStateChanged();
    void setKeyringState(SecretStore::State state);
    void setUnsaved(Account account, bool unsaved);

    APIKeyStore* m_keys;
    Secret m_liveAPIKey;
    Secret m_relayToken;
    SecretStore::State m_keyringState = SecretStore::State::Available;
};

} // namespace rl
