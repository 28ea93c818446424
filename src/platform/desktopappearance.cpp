#include "platform/desktopappearance.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPalette>

namespace rl {

namespace {

const QString portal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settings = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString gnome = QStringLiteral("org.gnome.desktop.interface");

// Read() wraps its answer in one variant more than SettingChanged does.
QVariant unwrap(QVariant value) {
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

DesktopAppearance::DesktopAppearance(QDBusConnection bus, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)) {
    if (!m_bus.isConnected())
        return;
    m_bus.connect(portal, path, settings, QStringLiteral("SettingChanged"), this,
                  SLOT(settingChanged(QString, QString, QDBusVariant)));
    read(appearance, QStringLiteral("color-scheme"));
    read(gnome, QStringLiteral("enable-animations"));
}

std::optional<bool> DesktopAppearance::darkFromColorScheme(uint value) {
    if (value == 1)
        return true;
    if (value == 2)
        return false;
    return std::nullopt;
}

bool DesktopAppearance::isDark() const {
    if (m_dark)
        return *m_dark;
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

void DesktopAppearance::read(const QString& group, const QString& key) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(portal, path, settings, QStringLiteral("Read"));
    call << group << key;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, group, key](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusPendingReply<QVariant> reply = *w;
                if (!reply.isError())
                    apply(group, key, unwrap(reply.value()));
            });
}

void DesktopAppearance::settingChanged(const QString& group, const QString& key,
                                       const QDBusVariant& value) {
    apply(group, key, unwrap(value.variant()));
}

void DesktopAppearance::apply(const QString& group, const QString& key, const QVariant& value) {
    if (group == appearance && key == u"color-scheme") {
        const auto dark = darkFromColorScheme(value.toUInt());
        if (dark == m_dark)
            return;
        m_dark = dark;
    } else if (group == gnome && key == u"enable-animations") {
        const bool reduce = !value.toBool();
        if (reduce == m_reduceMotion)
            return;
        m_reduceMotion = reduce;
    } else {
        return;
    }
    Q_EMIT changed();
}

} // namespace rl
