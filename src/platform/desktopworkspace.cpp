#include "platform/desktopworkspace.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

namespace rl {

void DesktopWorkspace::openFile(const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void DesktopWorkspace::openUrl(const QString& url) {
    QDesktopServices::openUrl(QUrl(url));
}

void DesktopWorkspace::beep() {
    QApplication::beep();
}

} // namespace rl
