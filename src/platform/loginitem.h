#pragma once

#include <QString>

namespace rl {

// Launch at login on freedesktop desktops: an autostart entry in $XDG_CONFIG_HOME/autostart.
// The entry is the state; nothing else is stored.
class LoginItem {
public:
    // `autostartDirectory`: where the entry lives; `exec`: the command line that starts us, as
    // the Exec key's quoting rules have it (see `quoted`); writing adds the string escapes.
    LoginItem(QString autostartDirectory, QString fileName, QString exec);
    // This program's entry: rallyline.desktop (rallyline-demo.desktop for the demo build),
    // starting the installed program by name, or this executable by its path when it runs from
    // a build that is not on PATH.
    static LoginItem forThisProgram(bool demo);

    // The entry exists and is switched off neither by Hidden nor by X-GNOME-Autostart-enabled.
    bool isEnabled() const;
    // Writes or removes the entry; false when that failed (the state is then unchanged).
    bool setEnabled(bool enabled);

    QString path() const;
    const QString& exec() const { return m_exec; }

    // A path as one argument of an Exec command line: double quotes around it when it holds a
    // reserved character, with ", `, $ and \ escaped inside, and every % doubled.
    static QString quoted(const QString& argument);
    // An Exec command line as the entry's value: the string escapes (\\, \n, \t, \r), which a
    // reader undoes before it applies the Exec quoting.
    static QString escapedValue(const QString& value);

private:
    QString m_directory;
    QString m_fileName;
    QString m_exec;
};

} // namespace rl
