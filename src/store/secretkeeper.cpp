#include "store/secretkeeper.h"

#include <QPointer>

namespace rl {

namespace {

QString accountName(SecretKeeper::Account account) {
    return account == SecretKeeper::Account::LiveAPIKey ? APIKeyStore::liveTennisAccount
                                                        : APIKeyStore::relayTokenAccount;
}

// What a read starting now must still find to apply: a secret waiting to be stored is newer
// than anything the read can find.
quint64 readTicket(const SecretKeeper::Secret& secret) {
    return secret.unsaved ? ~quint64(0) : secret.changes;
}

// Nothing read never drops a secret in use: the read may have met a locked keyring.
bool adoptRead(SecretKeeper::Secret& secret, const std::optional<QString>& read, quint64 ticket) {
    if (!read || ticket != secret.changes || read == secret.value)
        return false;
    secret.value = read;
    return true;
}

} // namespace

SecretKeeper::SecretKeeper(APIKeyStore* keys, QObject* parent) : QObject(parent), m_keys(keys) {}

const SecretKeeper::Secret& SecretKeeper::secret(Account account) const {
    return account == Account::LiveAPIKey ? m_liveAPIKey : m_relayToken;
}

SecretKeeper::Secret& SecretKeeper::held(Account account) {
    return account == Account::LiveAPIKey ? m_liveAPIKey : m_relayToken;
}

bool SecretKeeper::keyringLocked() const {
    return m_keys && m_keyringState == SecretStore::State::Locked;
}

QCoro::Task<> SecretKeeper::start() {
    if (!m_keys)
        co_return;
    QPointer<SecretKeeper> self(this);
    m_keys->watchState(this, [this] { keyringStateChanged(); });
    const SecretStore::State state = co_await m_keys->probe();
    if (!self)
        co_return;
    setKeyringState(state);
    if (state == SecretStore::State::Available)
        co_await load();
    else if (state == SecretStore::State::Unavailable)
        syncLater();
}

QCoro::Task<SecretKeeper::Loaded> SecretKeeper::load() {
    QPointer<SecretKeeper> self(this);
    const quint64 keyTicket = readTicket(m_liveAPIKey);
    const quint64 tokenTicket = readTicket(m_relayToken);
    const auto key = co_await m_keys->load(APIKeyStore::liveTennisAccount);
    if (!self)
        co_return Loaded{};
    const auto token = co_await m_keys->load(APIKeyStore::relayTokenAccount);
    if (!self)
        co_return Loaded{};
    co_return Loaded{adoptRead(m_liveAPIKey, key, keyTicket),
                     adoptRead(m_relayToken, token, tokenTicket)};
}

void SecretKeeper::syncLater() {
    for (const Account account : {Account::LiveAPIKey, Account::RelayToken})
        if (secret(account).unsaved)
            storeLater(account);
    [](QPointer<SecretKeeper> self) -> QCoro::Task<> {
        const Loaded loaded = co_await self->load();
        if (self && loaded.any())
            Q_EMIT self->loadedLater(loaded);
    }(this);
}

void SecretKeeper::storeLater(Account account) {
    [](QPointer<SecretKeeper> self, Account account) -> QCoro::Task<> {
        const quint64 changes = self->secret(account).changes;
        const bool stored = co_await self->save(account, self->secret(account).value);
        if (self && stored && changes == self->secret(account).changes)
            self->setUnsaved(account, false);
    }(this, account);
}

void SecretKeeper::keyringStateChanged() {
    const SecretStore::State state = m_keys->state();
    const bool reachable =
        state == SecretStore::State::Available && m_keyringState != SecretStore::State::Available;
    setKeyringState(state);
    if (reachable)
        syncLater();
}

QCoro::Task<bool> SecretKeeper::save(Account account, std::optional<QString> value) {
    if (!m_keys)
        co_return true;
    if (keyringLocked())
        co_return false;
    // Not one conditional expression: GCC 12 mishandles co_await in both of its arms.
    if (value)
        co_return co_await m_keys->save(*value, accountName(account));
    co_return co_await m_keys->remove(accountName(account));
}

void SecretKeeper::set(Account account, std::optional<QString> value, bool saved) {
    Secret& secret = held(account);
    secret.value = std::move(value);
    ++secret.changes;
    setUnsaved(account, !saved);
}

void SecretKeeper::forget(Account account) {
    Secret& secret = held(account);
    secret.value.reset();
    ++secret.changes;
}

QCoro::Task<> SecretKeeper::remove(Account account) {
    if (keyringLocked()) {
        setUnsaved(account, true);
        co_return;
    }
    if (!m_keys)
        co_return;
    QPointer<SecretKeeper> self(this);
    const quint64 changes = held(account).changes;
    const bool removed = co_await m_keys->remove(accountName(account));
    if (self && changes == held(account).changes)
        setUnsaved(account, !removed);
}

void SecretKeeper::setKeyringState(SecretStore::State state) {
    if (state == m_keyringState)
        return;
    m_keyringState = state;
    Q_EMIT changed();
}

void SecretKeeper::setUnsaved(Account account, bool unsaved) {
    bool& flag = held(account).unsaved;
    if (flag == unsaved)
        return;
    flag = unsaved;
    Q_EMIT changed();
}

} // namespace rl
