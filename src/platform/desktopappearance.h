#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>

#include <optional>

namespace rl {

// The desktop's light or dark appearance and its animation switch, as xdg-desktop-portal's
// Settings interface tells them (org.freedesktop.appearance color-scheme; GNOME's
// enable-animations), followed live. Without a portal: the palette's lightness, animations on.
class DesktopAppearance : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isDark READ isDark NOTIFY changed)
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY changed)

public:
    explicit DesktopAppearance(QDBusConnection bus, QObject* parent = nullptr);

    bool isDark() const;
    bool reduceMotion() const { return m_reduceMotion; }

    // The portal's color-scheme value: 1 prefers dark, 2 prefers light, 0 has no preference.
    static std::optional<bool> darkFromColorScheme(uint value);

Q_SIGNALS:
    void changed();

private Q_SLOTS:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void read(const QString& group, const QString& key);
    void apply(const QString& group, const QString& key, const QVariant& value);

    QDBusConnection m_bus;
    std::optional<bool> m_dark;
    bool m_reduceMotion = false;
};

} // namespace rl
