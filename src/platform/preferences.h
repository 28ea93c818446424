#pragma once

#include <QObject>
#include <QSettings>
#include <QStringList>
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
//
// A damaged file never stops the app: a stored value that cannot be read as the type asked for
// (or as its registered default's type) counts as absent, lines that are no setting are
// skipped, and what was ignored is said once on standard error. A change that cannot be written
// holds for this run and is reported through `writeFailed`.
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

    QString fileName() const;
    // The last write failure's text for the user, empty while every write went through.
    QString writeError() const { return m_writeError; }

Q_SIGNALS:
    void changed(const QString& key);
    // A change could not be written to disk; it still holds until the app quits.
    void writeFailed(const QString& message);

private:
    template <typename T, typename Convert> T typed(const QString& key, Convert convert) const;
    void checkFile();
    void noteUnreadable(const QString& entry) const;
    void reportUnreadable() const;
    void syncAndCheck();

    std::unique_ptr<QSettings> m_settings;
    QVariantMap m_defaults;
    // Said once each: ignored keys (and damaged lines) waiting for the next report, and those
    // reported already.
    mutable QStringList m_unreported;
    mutable QStringList m_reported;
    mutable bool m_reportQueued = false;
    QList<QSettings::Status> m_reportedWriteFailures;
    QString m_writeError;
};

} // namespace rl
