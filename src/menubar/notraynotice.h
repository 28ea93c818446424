#pragma once

#include <QString>

namespace rl {

// What the app says, once, when it finds no tray to live in and opens its window instead.
struct NoTrayNotice {
    QString title;
    QString body;
    bool operator==(const NoTrayNotice&) const = default;
};

// `desktop`: XDG_CURRENT_DESKTOP; `shortcut`: whether Ctrl+Alt+T is switched on; `appName`: what
// the program calls itself, which is also the name to launch again.
NoTrayNotice noTrayNotice(const QString& desktop, bool shortcut, const QString& appName);

} // namespace rl
