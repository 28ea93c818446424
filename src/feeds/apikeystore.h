#pragma once

#include "platform/secretstore.h"

namespace rl {

// The two secrets kept outside the preferences: the Live Tennis API key and the relay token.
// Reads never fail towards their callers: an unreadable secret is a missing one. Whether the
// keyring could be reached at all is the state's to say, for the views.
class APIKeyStore {
public:
    static inline const QString liveTennisAccount = QStringLiteral("livetennisapi");
    static inline const QString relayTokenAccount = QStringLiteral("relay-token");

    explicit APIKeyStore(SecretStore& secrets) : m_secrets(secrets) {}

    // The text (possibly empty), or nothing when absent, unreadable or not valid UTF-8.
    QCoro::Task<std::optional<QString>> load(QString account);
    // Replaces any earlier item of the account; whether the keyring took it.
    QCoro::Task<bool> save(QString text, QString account);
    // Whether the item is gone (or never was).
    QCoro::Task<bool> remove(QString account);

    SecretStore::State state() const { return m_secrets.state(); }
    QCoro::Task<SecretStore::State> probe() { return m_secrets.probe(); }
    QMetaObject::Connection watchState(QObject* context, std::function<void()> slot) {
        return m_secrets.watchState(context, std::move(slot));
    }

private:
    SecretStore& m_secrets;
};

} // namespace rl
