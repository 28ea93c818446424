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
    QString escaped = argument;
    // A lone % would start a field code (%d, %f...) once the launcher has unquoted the argument.
    escaped.replace(u'%', QStringLiteral("%%"));
    if (std::none_of(argument.cbegin(), argument.cend(),
                     [](QChar c) { return reserved.contains(c); }))
        return escaped;
    for (const QChar c : {u'\\', u'"', u'`', u'$'})
        escaped.replace(c, QStringLiteral("\\") + c);
    return u'"' + escaped + u'"';
}

QString LoginItem::escapedValue(const QString& value) {
    QString escaped;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'\\':
            escaped += QStringLiteral("\\\\");
            break;
        case u'\n':
            escaped += QStringLiteral("\\n");
            break;
        case u'\t':
            escaped += QStringLiteral("\\t");
            break;
        case u'\r':
            escaped += QStringLiteral("\\r");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

bool LoginItem::isEnabled() const {
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The user's desktop may have switched the entry off instead of deleting it: Hidden is the
    // standard's way, X-GNOME-Autostart-enabled GNOME's and its settings tools'.
    bool inEntry = false;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inEntry || equals < 0)
            continue;
        const QByteArray key = line.left(equals).trimmed();
        const QByteArray value = line.mid(equals + 1).trimmed();
        if ((key == "Hidden" && value == "true") ||
            (key == "X-GNOME-Autostart-enabled" && value == "false"))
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
            .arg(demo ? QStringLiteral("Rallyline Demo") : QStringLiteral("Rallyline"),
                 escapedValue(m_exec));
    file.write(text.toUtf8());
    return file.commit();
}

} // namespace rl
