#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace rl {

class Notifier;
class ScoreStore;
class StatusLabel;

// The lines `--bar` and `--watch` print, the same whether the mode runs a store of its own or
// follows the tray app's.
namespace HeadlessLines {
QString bar(const StatusLabel& label, bool json);
// After a publication.
QString update(const ScoreStore& store, bool json);
// After a refresh that failed.
QString failure(const ScoreStore& store, bool json);
QString alert(const QString& identifier, const QString& matchID, const QString& title,
              const QString& body, bool sound, bool json);
} // namespace HeadlessLines

// The tray app's store for `--bar` and `--watch` on the session bus, so that they print what
// the tray shows instead of polling (and spending Live Tennis calls) on their own.
class OutputService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "local.rallyline.Output")

public:
    static constexpr const char* objectPath = "/local/rallyline/Output";
    static constexpr const char* interfaceName = "local.rallyline.Output";

    // `notifier` may be null: no alerts are passed on then.
    OutputService(const ScoreStore& store, const StatusLabel& label, Notifier* notifier,
                  QObject* parent = nullptr);
    bool exportOn(QDBusConnection bus);

public Q_SLOTS:
    Q_SCRIPTABLE QString Bar(bool json) const;
    // Empty until the store has published a list.
    Q_SCRIPTABLE QString Update(bool json) const;
    Q_SCRIPTABLE QString Failure(bool json) const;

Q_SIGNALS:
    Q_SCRIPTABLE void LabelChanged();
    Q_SCRIPTABLE void Published();
    Q_SCRIPTABLE void Failed();
    Q_SCRIPTABLE void Alerted(const QString& identifier, const QString& matchID,
                              const QString& title, const QString& body, bool sound);

private:
    const ScoreStore& m_store;
    const StatusLabel& m_label;
};

// A mode that follows the tray app: asks for its lines and prints them as its signals come.
class OutputFollower : public QObject {
    Q_OBJECT

public:
    enum class Mode { Bar, Watch };
    // `owner`: the tray app's unique bus name. `print` takes every line.
    OutputFollower(QDBusConnection bus, QString owner, Mode mode, bool json,
                   std::function<void(const QString&)> print, QObject* parent = nullptr);
    // Prints what the tray app shows now; false when it did not answer.
    bool start();

Q_SIGNALS:
    // The tray app went away or stopped answering.
    void lost();

private Q_SLOTS:
    void onLabelChanged();
    void onPublished();
    void onFailed();
    void onAlerted(const QString& identifier, const QString& matchID, const QString& title,
                   const QString& body, bool sound);

private:
    std::optional<QString> ask(const char* method) const;
    // Asks for a line and prints it; false when the tray app did not answer.
    bool show(const char* method);

    QDBusConnection m_bus;
    QString m_owner;
    Mode m_mode;
    bool m_json;
    std::function<void(const QString&)> m_print;
    std::optional<QString> m_lastBar;
};

} // namespace rl
