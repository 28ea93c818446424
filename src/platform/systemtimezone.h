#pragma once

#include <QObject>
#include <QString>
#include <QTimeZone>

#include <functional>

class QFileSystemWatcher;

namespace rl {

// The machine's time zone, read once and again only when its files change. Qt 6.4's
// QTimeZone::systemTimeZone() reads /etc/timezone and /etc/localtime on every call, and the
// views ask for the zone several times a second.
class SystemTimeZone : public QObject {
    Q_OBJECT

public:
    // Where the zone is named; the machine's own files unless a test says otherwise.
    struct Files {
        QString localtime = QStringLiteral("/etc/localtime");
        QString timezone = QStringLiteral("/etc/timezone");
        bool operator==(const Files&) const = default;
    };

    // Reads the zone with `read` now, and again whenever one of the files, or the directory
    // holding it, changes (timedatectl replaces the link rather than writing through it).
    SystemTimeZone(Files files, std::function<QTimeZone()> read, QObject* parent = nullptr);
    // Reads with `read(files)`.
    explicit SystemTimeZone(Files files, QObject* parent = nullptr);

    QTimeZone zone() const { return m_zone; }

    // The zone as the files name it: TZ when set; else the zoneinfo name the localtime link
    // points at; else the name in the timezone file; else Qt's own reading.
    static QTimeZone read(const Files& files);

    // The application's zone: an instance made on first use, living as long as the application
    // and used from its thread. Without an application (or from another thread) a fresh reading.
    static QTimeZone current();
    // That instance, made on first use; none without an application or from another thread.
    static SystemTimeZone* shared();

Q_SIGNALS:
    void zoneChanged(const QTimeZone& zone);

private:
    void reread();
    void watch();

    Files m_files;
    std::function<QTimeZone()> m_read;
    QTimeZone m_zone;
    QFileSystemWatcher* m_watcher;
};

} // namespace rl
