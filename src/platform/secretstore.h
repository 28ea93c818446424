#pragma once

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace rl {

// The system's secret store (Secret Service on Linux, Keychain on macOS), one item per account
// under the service "local.rallyline". Never falls back to plain files: without a secret
// service a secret is simply absent and writes go nowhere.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    virtual QCoro::Task<std::optional<QByteArray>> read(QString account) = 0;
    virtual QCoro::Task<> write(QString account, QByteArray data) = 0;
    virtual QCoro::Task<> remove(QString account) = 0;
};

class KeychainSecretStore final : public SecretStore {
public:
    explicit KeychainSecretStore(QString service = QStringLiteral("local.rallyline"));

    QCoro::Task<std::optional<QByteArray>> read(QString account) override;
    QCoro::Task<> write(QString account, QByteArray data) override;
    QCoro::Task<> remove(QString account) override;

private:
    QString m_service;
};

} // namespace rl
