#pragma once

#include "platform/secretstore.h"

namespace rl {

// The two secrets kept outside the preferences: the Live Tennis API key and the relay token.
// Never fails towards its callers: an unreadable secret is a missing one.
class APIKeyStore {
public:
    static inline const QString liveTennisAccount = QStringLiteral("livetennisapi");
    static inline const QString relayTokenAccount = QStringLiteral("relay-token");

    explicit APIKeyStore(SecretStore& secrets) : m_secrets(secrets) {}

    // The text (possibly empty), or nothing when absent or not valid UTF-8.
    QCoro::Task<std::optional<QString>> load(QString account);
    // Replaces any earlier item of the account.
    QCoro::Task<> save(QString text, QString account);
    QCoro::Task<> remove(QString account);

private:
    SecretStore& m_secrets;
};

} // namespace rl
