#include "platform/systemtimezone.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPointer>
#include <QThread>

namespace rl {

namespace {

QTimeZone named(const QByteArray& id) {
    return QTimeZone::isTimeZoneIdAvailable(id) ? QTimeZone(id) : QTimeZone();
}

} // namespace

SystemTimeZone::SystemTimeZone(Files files, std::function<QTimeZone()> read, QObject* parent)
    : QObject(parent), m_files(std::move(files)), m_read(std::move(read)), m_zone(m_read()),
      m_watcher(new QFileSystemWatcher(this)) {
    watch();
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &SystemTimeZone::reread);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &SystemTimeZone::reread);
}

SystemTimeZone::SystemTimeZone(Files files, QObject* parent)
    : SystemTimeZone(
          files, [files] { return read(files); }, parent) {}

QTimeZone SystemTimeZone::read(const Files& files) {
    if (qEnvironmentVariableIsSet("TZ"))
        return QTimeZone::systemTimeZone();
    const QString target = QFileInfo(files.localtime).symLinkTarget();
    const qsizetype at = target.indexOf(QStringLiteral("/zoneinfo/"));
    if (at >= 0) {
        if (const QTimeZone zone = named(target.mid(at + 10).toUtf8()); zone.isValid())
            return zone;
    }
    QFile timezone(files.timezone);
    if (timezone.open(QIODevice::ReadOnly)) {
        if (const QTimeZone zone = named(timezone.readLine().trimmed()); zone.isValid())
            return zone;
    }
    // A copied zone file without a name: Qt reads its rules from /etc/localtime itself.
    return QTimeZone::systemTimeZone();
}

QTimeZone SystemTimeZone::current() {
    SystemTimeZone* instance = shared();
    return instance ? instance->zone() : read(Files{});
}

SystemTimeZone* SystemTimeZone::shared() {
    static QPointer<SystemTimeZone> instance;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || application->thread() != QThread::currentThread())
        return nullptr;
    if (!instance)
        instance = new SystemTimeZone(Files{}, application);
    return instance;
}

void SystemTimeZone::watch() {
    // A file replaced by a rename drops out of the watch; its directory stays.
    for (const QString& path : {m_files.localtime, m_files.timezone}) {
        const QFileInfo file(path);
        if (!m_watcher->directories().contains(file.absolutePath()) && file.dir().exists())
            m_watcher->addPath(file.absolutePath());
        if (!m_watcher->files().contains(path) && (file.exists() || file.isSymLink()))
            m_watcher->addPath(path);
    }
}

void SystemTimeZone::reread() {
    watch();
    const QTimeZone zone = m_read();
    if (zone == m_zone)
        return;
    m_zone = zone;
    Q_EMIT zoneChanged(zone);
}

} // namespace rl
