#include "menubar/notraynotice.h"

#include "platform/translations.h"

#include <QStringList>

namespace rl {

NoTrayNotice noTrayNotice(const QString& desktop, bool shortcut, const QString& appName) {
    const bool gnome = desktop.split(u':').contains(QStringLiteral("GNOME"), Qt::CaseInsensitive);
    const QString why =
        gnome ? translate("NoTrayNotice", "GNOME shows tray icons only with the AppIndicator and "
                                          "KStatusNotifierItem Support extension: install it to "
                                          "keep %1 in the top bar.")
              : translate("NoTrayNotice", "This desktop shows no tray icons: add a system tray "
                                          "to your panel to keep %1 there.");
    const QString how =
        shortcut
            ? translate("NoTrayNotice", "Press Ctrl+Alt+T or launch %1 again to see the matches.")
            : translate("NoTrayNotice", "Launch %1 again to see the matches.");
    return {translate("NoTrayNotice", "%1 has no tray icon").arg(appName),
            why.arg(appName) + u' ' + how.arg(appName)};
}

} // namespace rl
