#include "platform/desktopworkspace.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

namespace rl {

void DesktopWorkspace::openFile(const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void DesktopWorkspace::beep() {
    QApplication::beep();
}

} // namespace rl
