/*
 * Keeps secrets in the desktop keyring and tracks whether that keyring can be used. Each read,
 * write or removal builds one QtKeychain job, awaits its end in a coroutine and turns the job's
 * error into the answer. The state takes another path: a bus signal calls recheck(), which starts
 * probe(), which asks findState() and emits stateChanged() when the answer differs from m_state.
 * On a connected bus the constructor only subscribes, so m_state keeps its initial value until a
 * probe ends.
 */
#include "platform/secretstore.h"

#include <qt6keychain/keychain.h>

#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QPointer>

#include <QCoroDBusPendingCall>
#include <QCoroSignal>

#include <memory>

namespace rl {

namespace {

const QString secretsService = QStringLiteral("org.freedesktop.secrets");
const QString secretsPath = QStringLiteral("/org/freedesktop/secrets");
const QString serviceInterface = QStringLiteral("org.freedesktop.Secret.Service");
const QString collectionInterface = QStringLiteral("org.freedesktop.Secret.Collection");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
// A keyring that does not answer within this is as good as none.
constexpr int probeTimeout = 3000;

template <typename JobType>
std::unique_ptr<JobType> makeJob(const QString& service, const QString& account) {
    auto job = std::make_unique<JobType>(service);
    // The unique_ptr owns the job. On auto-delete the job would also delete itself after
    // finishing, while the callers still read its error and data.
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
    // The lambda writes to a local of this call, so it must be disconnected before returning: a
    // job finishing later would write to a dead stack slot.
    QObject::disconnect(connection);
    return finished;
}

// Awaiting a signal that was already emitted would never resume, hence the check first. The job is
// held by reference, so the calling coroutine must own it until this task is done.
QCoro::Task<> run(QKeychain::Job& job) {
    if (!startAndCheckFinished(job))
        co_await qCoro(&job, &QKeychain::Job::finished);
}

// The default collection's state, asked of the Secret Service without prompting: its alias,
// then its Locked property. Asking may start a service the bus knows how to start.
QCoro::Task<SecretStore::State> findState(QDBusConnection bus) {
    using State = SecretStore::State;
    if (!bus.isConnected())
        co_return State::Unavailable;
    QDBusMessage alias = QDBusMessage::createMethodCall(
        secretsService, secretsPath, serviceInterface, QStringLiteral("ReadAlias"));
    alias << QStringLiteral("default");
    // Each of the two calls has its own limit of 3000 ms, so a probe can take about 6 seconds. An
    // error or a timeout arrives as a message that is not a ReplyMessage.
    const QDBusMessage aliasReply = co_await bus.asyncCall(alias, probeTimeout);
    if (aliasReply.type() != QDBusMessage::ReplyMessage || aliasReply.arguments().isEmpty())
        co_return State::Unavailable;
    const QString collection =
        qvariant_cast<QDBusObjectPath>(aliasReply.arguments().constFirst()).path();
    // No default collection yet: nothing is locked, and the first write creates one.
    if (collection.isEmpty() || collection == u"/")
        co_return State::Available;
    QDBusMessage locked = QDBusMessage::createMethodCall(
        secretsService, collection, propertiesInterface, QStringLiteral("Get"));
    locked << collectionInterface << QStringLiteral("Locked");
    const QDBusMessage lockedReply = co_await bus.asyncCall(locked, probeTimeout);
    if (lockedReply.type() != QDBusMessage::ReplyMessage || lockedReply.arguments().isEmpty())
        co_return State::Available; // the items' own calls will tell
    const bool isLocked =
        qvariant_cast<QDBusVariant>(lockedReply.arguments().constFirst()).variant().toBool();
    co_return isLocked ? State::Locked : State::Available;
}

} // namespace

// Built on write(), so a subclass whose write() calls tryWrite(), as KeychainSecretStore's does,
// must override this too, or the two would call each other without end.
QCoro::Task<bool> SecretStore::tryWrite(QString account, QByteArray data) {
    co_await write(std::move(account), std::move(data));
    co_return true;
}

QCoro::Task<bool> SecretStore::tryRemove(QString account) {
    co_await remove(std::move(account));
    co_return true;
}

QCoro::Task<SecretStore::State> SecretStore::probe() {
    co_return state();
}

QMetaObject::Connection SecretStore::watchState(QObject*, std::function<void()>) {
    return {};
}

KeychainSecretStore::KeychainSecretStore(QString service, QObject* parent)
    : QObject(parent), m_service(std::move(service)), m_bus(QDBusConnection::sessionBus()) {
    if (!m_bus.isConnected()) {
        m_state = State::Unavailable;
        return;
    }
    // A service that starts later, or goes; a collection locked, unlocked, made or deleted.
    auto* watcher = new QDBusServiceWatcher(secretsService, m_bus,
                                            QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            &KeychainSecretStore::recheck);
    for (const char* name : {"CollectionChanged", "CollectionCreated", "CollectionDeleted"})
        m_bus.connect(secretsService, secretsPath, serviceInterface, QString::fromLatin1(name),
                      this, SLOT(recheck()));
    // The empty path matches every object of the service, since which collection is the default
    // one is not known here.
    m_bus.connect(secretsService, QString(), propertiesInterface,
                  QStringLiteral("PropertiesChanged"), this, SLOT(recheck()));
}

QCoro::Task<std::optional<QByteArray>> KeychainSecretStore::read(QString account) {
    auto job = makeJob<QKeychain::ReadPasswordJob>(m_service, account);
    co_await run(*job);
    if (job->error() != QKeychain::NoError)
        co_return std::nullopt;
    co_return job->binaryData();
}

QCoro::Task<> KeychainSecretStore::write(QString account, QByteArray data) {
    co_await tryWrite(std::move(account), std::move(data));
}

QCoro::Task<> KeychainSecretStore::remove(QString account) {
    co_await tryRemove(std::move(account));
}

QCoro::Task<bool> KeychainSecretStore::tryWrite(QString account, QByteArray data) {
    auto job = makeJob<QKeychain::WritePasswordJob>(m_service, account);
    job->setBinaryData(data);
    co_await run(*job);
    co_return job->error() == QKeychain::NoError;
}

QCoro::Task<bool> KeychainSecretStore::tryRemove(QString account) {
    auto job = makeJob<QKeychain::DeletePasswordJob>(m_service, account);
    co_await run(*job);
    // An entry that was not there counts as removed, so a repeated removal is not a failure.
    co_return job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
}

QCoro::Task<SecretStore::State> KeychainSecretStore::probe() {
    QPointer<KeychainSecretStore> self(this);
    // Numbers this probe. If probe 1 is still waiting when probe 2 starts, m_probes is 2, so a
    // late answer to probe 1 fails the comparison and leaves m_state alone; its own caller still
    // gets what it found.
    const quint64 serial = ++m_probes;
    const State found = co_await findState(m_bus);
    // The store may be destroyed during the wait, so self is tested before any member is read
    // through it.
    if (self && serial == self->m_probes && found != self->m_state) {
        // Set before the signal, so that a slot calling state() sees the new value.
        self->m_state = found;
        Q_EMIT self->stateChanged();
    }
    co_return found;
}

void KeychainSecretStore::recheck() {
    // The returned task is dropped; the coroutine runs on without it and reports through
    // stateChanged().
    probe();
}

QMetaObject::Connection KeychainSecretStore::watchState(QObject* context,
                                                        std::function<void()> slot) {
    return connect(this, &KeychainSecretStore::stateChanged, context, std::move(slot));
}

} // namespace rl
