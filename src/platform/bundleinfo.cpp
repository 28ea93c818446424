#include "platform/bundleinfo.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace rl::BundleInfo {

QVariant value(const QString& key) {
    static const QJsonObject info = [] {
        QFile file(QStringLiteral(":/rallyline/bundle.json"));
        if (!file.open(QIODevice::ReadOnly))
            return QJsonObject();
        return QJsonDocument::fromJson(file.readAll()).object();
    }();
    return info.value(key).toVariant();
}

QString displayName() {
    return value(QStringLiteral("RLDemoMode")).toBool() ? QStringLiteral("Rallyline Demo")
                                                        : QStringLiteral("Rallyline");
}

QString appID() {
    return value(QStringLiteral("RLDemoMode")).toBool() ? QStringLiteral("rallyline-demo")
                                                        : QStringLiteral("rallyline");
}

QString desktopID() {
    return value(QStringLiteral("RLDemoMode")).toBool()
               ? QStringLiteral("local.rallyline.RallylineDemo")
               : QStringLiteral("local.rallyline.Rallyline");
}

} // namespace rl::BundleInfo
