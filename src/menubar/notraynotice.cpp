#include "menubar/notraynotice.h"

#include <QStringList>

namespace rl {

NoTrayNotice noTrayNotice(const QString& desktop, bool shortcut, const QString& appName) {
    const bool gnome = desktop.split(u':').contains(QStringLiteral("GNOME"), Qt::CaseInsensitive);
    QString body = gnome ? QStringLiteral("GNOME shows tray icons only with the AppIndicator and "
                                          "KStatusNotifierItem Support extension: install it to "
                                          "keep %1 in the top bar.")
                               .arg(appName)
                         : QStringLiteral("This desktop shows no tray icons: add a system tray "
                                          "to your panel to keep %1 there.")
                               .arg(appName);
    body += shortcut ? QStringLiteral(" Press Ctrl+Alt+T or launch %1 again to see the matches.")
                           .arg(appName)
                     : QStringLiteral(" Launch %1 again to see the matches.").arg(appName);
    return {QStringLiteral("%1 has no tray icon").arg(appName), body};
}

} // namespace rl
