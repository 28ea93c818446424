#include "menubar/notraynotice.h"

#include <QStringList>

namespace rl {

NoTrayNotice noTrayNotice(const QString& desktop, bool shortcut) {
    const bool gnome = desktop.split(u':').contains(QStringLiteral("GNOME"), Qt::CaseInsensitive);
    QString body = gnome ? QStringLiteral("GNOME shows tray icons only with the AppIndicator and "
                                          "KStatusNotifierItem Support extension: install it to "
                                          "keep Rallyline in the top bar.")
                         : QStringLiteral("This desktop shows no tray icons: add a system tray "
                                          "to your panel to keep Rallyline there.");
    body += shortcut ? QStringLiteral(" Press Ctrl+Alt+T or launch Rallyline again to see the "
                                      "matches.")
                     : QStringLiteral(" Launch Rallyline again to see the matches.");
    return {QStringLiteral("Rallyline has no tray icon"), body};
}

} // namespace rl
