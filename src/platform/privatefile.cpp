#include "platform/privatefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rl::PrivateFile {

bool isPrivate(const QString& path) {
    struct stat status {};
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &status) == 0 &&
           S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() && (status.st_mode & 077) == 0;
}

QString directoryIn(const QString& base) {
    if (isPrivate(base))
        return base;
    // Directories made because our own name was taken, by base: one per process is enough.
    static QHash<QString, QString> fresh;
    if (const auto made = fresh.constFind(base); made != fresh.cend() && isPrivate(*made))
        return *made;
    const QString own = QDir(base).filePath(QStringLiteral("rallyline-%1").arg(::geteuid()));
    // An existing one counts only if it is ours and closed; a name someone else made first (or
    // a link planted there) is left alone.
    if ((::mkdir(QFile::encodeName(own).constData(), 0700) == 0 || errno == EEXIST) &&
        isPrivate(own))
        return own;
    QByteArray pattern = QFile::encodeName(QDir(base).filePath(QStringLiteral("rallyline-XXXXXX")));
    if (!::mkdtemp(pattern.data()))
        return {};
    const QString made = QFile::decodeName(pattern);
    fresh.insert(base, made);
    return made;
}

QString directory() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && isPrivate(runtime))
        return runtime;
    return directoryIn(QDir::tempPath());
}

bool write(const QString& path, const QByteArray& data) {
    const QFileInfo target(path);
    // mkostemp creates the file itself (O_EXCL, 0600): nothing planted can stand in for it.
    QByteArray temporary = QFile::encodeName(target.absolutePath() + QStringLiteral("/.") +
                                             target.fileName() + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    const char* next = data.constData();
    qsizetype left = data.size();
    bool ok = true;
    while (ok && left > 0) {
        const ssize_t written = ::write(fd, next, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        ok = written > 0;
        next += ok ? written : 0;
        left -= ok ? written : 0;
    }
    ok = ::close(fd) == 0 && ok;
    // rename replaces whatever is at the name, a link included, without following it.
    ok = ok && ::rename(temporary.constData(), QFile::encodeName(path).constData()) == 0;
    if (!ok)
        ::unlink(temporary.constData());
    return ok;
}

} // namespace rl::PrivateFile
