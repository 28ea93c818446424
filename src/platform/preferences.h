#pragma once

#include <QObject>
#include <QSettings>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace rl {

// Whose preferences: the demo build keeps its own, so that playing with it leaves the real ones
// alone.
struct PreferencesDomain {
    QString application = QStringLiteral("Rallyline");
};

// The per-user preferences: stored values over registered defaults over the type's empty value.
// Readers ask at the moment of use; `changed` reports writes made through this object.
class Preferences : public QObject {
    Q_OBJECT

public:
    // The user's preferences (organisation "Rallyline", the domain's application).
    explicit Preferences(const PreferencesDomain& domain = {}, QObject* parent = nullptr);
    // Preferences kept in the given INI file; used by tests and by the headless modes' callers.
    explicit Preferences(const QString& filePath, QObject* parent = nullptr);
    ~Preferences() override;

    // Merged over earlier registrations; never written to disk.
    void registerDefaults(const QVariantMap& defaults);

    // Stored value, else registered default, else an invalid QVariant.
    QVariant value(const QString& key) const;
    bool contains(const QString& key) const;

    QString string(const QString& key) const;
    bool boolean(const QString& key) const;
    qint64 integer(const QString& key) const;
    double real(const QString& key) const;

    void set(const QString& key, const QVariant& value);
    void remove(const QString& key);

Q_SIGNALS:
    void changed(const QString& key);

private:
    template <typename T, typename Convert> T typed(const QString& key, Convert convert) const;

    std::unique_ptr<QSettings> m_settings;
    QVariantMap m_defaults;
};

} // namespace rl
