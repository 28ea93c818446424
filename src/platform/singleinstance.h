#pragma once

#include <QDBusConnection>
#include <QObject>

namespace rl {

// One running app per user and build: the first claims a well-known name on the session bus;
// a later launch (or `--toggle`) asks it to toggle its popover instead of starting another.
class SingleInstance : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "local.rallyline.Instance")

public:
    static QString serviceName(bool demo);
    static constexpr const char* objectPath = "/local/rallyline/Instance";

    SingleInstance(QDBusConnection bus, QString service, QObject* parent = nullptr);
    ~SingleInstance() override;

    // False when another process holds the name (or there is no bus).
    bool claim();
    // Asks the process that holds `service` to toggle; false when nobody answered.
    static bool toggleRunning(QDBusConnection bus, const QString& service);

public Q_SLOTS:
    Q_SCRIPTABLE void Toggle();

Q_SIGNALS:
    void toggleRequested();

private:
    QDBusConnection m_bus;
    QString m_service;
    bool m_claimed = false;
};

} // namespace rl
