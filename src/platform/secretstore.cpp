#include "platform/secretstore.h"

#include <qt6keychain/keychain.h>

#include <QCoroSignal>

#include <memory>

namespace rl {

namespace {

template <typename JobType>
std::unique_ptr<JobType> makeJob(const QString& service, const QString& account) {
    auto job = std::make_unique<JobType>(service);
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(account);
    return job;
}

// Some back ends finish inside start(), before anything could await the signal.
bool startAndCheckFinished(QKeychain::Job& job) {
    bool finished = false;
    const auto connection =
        QObject::connect(&job, &QKeychain::Job::finished, &job, [&finished] { finished = true; });
    job.start();
    QObject::disconnect(connection);
    return finished;
}

QCoro::Task<> run(QKeychain::Job& job) {
    if (!startAndCheckFinished(job))
        co_await qCoro(&job, &QKeychain::Job::finished);
}

} // namespace

KeychainSecretStore::KeychainSecretStore(QString service) : m_service(std::move(service)) {}

QCoro::Task<std::optional<QByteArray>> KeychainSecretStore::read(QString account) {
    auto job = makeJob<QKeychain::ReadPasswordJob>(m_service, account);
    co_await run(*job);
    if (job->error() != QKeychain::NoError)
        co_return std::nullopt;
    co_return job->binaryData();
}

QCoro::Task<> KeychainSecretStore::write(QString account, QByteArray data) {
    auto job = makeJob<QKeychain::WritePasswordJob>(m_service, account);
    job->setBinaryData(data);
    co_await run(*job);
}

QCoro::Task<> KeychainSecretStore::remove(QString account) {
    auto job = makeJob<QKeychain::DeletePasswordJob>(m_service, account);
    co_await run(*job);
}

} // namespace rl
