#include "platform/loginitem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace rl {

LoginItem::LoginItem(QString autostartDirectory, QString fileName, QString exec)
    : m_directory(std::move(autostartDirectory)), m_fileName(std::move(fileName)),
      m_exec(std::move(exec)) {}

LoginItem LoginItem::forThisProgram(bool demo) {
    const QString name = demo ? QStringLiteral("rallyline-demo") : QStringLiteral("rallyline");
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    const QString onPath = QStandardPaths::findExecutable(name);
    const QString exec = !onPath.isEmpty() && QFileInfo(onPath).canonicalFilePath() == self
                             ? name
                             : quoted(self.isEmpty() ? name : self);
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return LoginItem(config + QStringLiteral("/autostart"), name + QStringLiteral(".desktop"),
                     exec);
}

QString LoginItem::path() const {
    return m_directory + u'/' + m_fileName;
}

QString LoginItem::quoted(const QString& argument) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    if (std::none_of(argument.cbegin(), argument.cend(),
                     [](QChar c) { return reserved.contains(c); }))
        return argument;
    QString escaped = argument;
    for (const QChar c : {u'\\', u'"', u'`', u'$'})
        escaped.replace(c, QStringLiteral("\\") + c);
    return u'"' + escaped + u'"';
}

bool LoginItem::isEnabled() const {
    if (!QFileInfo::exists(path()))
        return false;
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The user's desktop may have hidden the entry instead of deleting it.
    bool inEntry = false;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('['))
            inEntry = line == "[Desktop Entry]";
        else if (inEntry && line.startsWith("Hidden") && line.mid(6).trimmed().startsWith('=') &&
                 line.mid(line.indexOf('=') + 1).trimmed() == "true")
            return false;
    }
    return true;
}

bool LoginItem::setEnabled(bool enabled) {
    if (!enabled) {
        if (QFile::exists(path()) && !QFile::remove(path()))
            return false;
        return !isEnabled();
    }
    if (!QDir().mkpath(m_directory))
        return false;
    QSaveFile file(path());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const bool demo = m_fileName.startsWith(u"rallyline-demo");
    const QString text =
        QStringLiteral("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=%1\n"
                       "Comment=Live ATP and WTA tennis scores in the system tray\n"
                       "Exec=%2\n"
                       "Icon=rallyline\n"
                       "Terminal=false\n"
                       "X-GNOME-Autostart-enabled=true\n")
            .arg(demo ? QStringLiteral("Rallyline Demo") : QStringLiteral("Rallyline"), m_exec);
    file.write(text.toUtf8());
    return file.commit();
}

} // namespace rl
