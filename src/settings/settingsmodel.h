#pragma once

#include "settings/settingstext.h"

#include <QObject>
#include <QPointer>

namespace rl {

class Notifier;
class Preferences;
class ScoreStore;

// The settings window's state for QML: every preference as a property that writes at once,
// and the relay, phone-alert and live-points rows worded by the rules in settingstext.h.
class SettingsModel : public QObject {
    Q_OBJECT
    // Preferences.
    Q_PROPERTY(bool showDoubles READ showDoubles WRITE setShowDoubles NOTIFY changed)
    Q_PROPERTY(bool menubarFlags READ menubarFlags WRITE setMenubarFlags NOTIFY changed)
    Q_PROPERTY(bool globalShortcut READ globalShortcut WRITE setGlobalShortcut NOTIFY changed)
    Q_PROPERTY(QString density READ density WRITE setDensity NOTIFY changed)
    Q_PROPERTY(double listMaxHeight READ listMaxHeight WRITE setListMaxHeight NOTIFY changed)
    Q_PROPERTY(QString scoreStyle READ scoreStyle WRITE setScoreStyle NOTIFY changed)
    Q_PROPERTY(double livePointsInterval READ livePointsInterval WRITE setLivePointsInterval NOTIFY
                   changed)
    Q_PROPERTY(bool alertMatchStart READ alertMatchStart WRITE setAlertMatchStart NOTIFY changed)
    Q_PROPERTY(bool alertMatchEnd READ alertMatchEnd WRITE setAlertMatchEnd NOTIFY changed)
    Q_PROPERTY(bool alertSetWon READ alertSetWon WRITE setAlertSetWon NOTIFY changed)
    Q_PROPERTY(
        bool alertBreakOfServe READ alertBreakOfServe WRITE setAlertBreakOfServe NOTIFY changed)
    Q_PROPERTY(bool alertMatchPoint READ alertMatchPoint WRITE setAlertMatchPoint NOTIFY changed)
    Q_PROPERTY(bool alertSound READ alertSound WRITE setAlertSound NOTIFY changed)
    Q_PROPERTY(bool quietHours READ quietHours WRITE setQuietHours NOTIFY changed)
    Q_PROPERTY(int quietStart READ quietStart WRITE setQuietStart NOTIFY changed)
    Q_PROPERTY(int quietEnd READ quietEnd WRITE setQuietEnd NOTIFY changed)
    Q_PROPERTY(bool launchAtLogin READ launchAtLogin WRITE setLaunchAtLogin NOTIFY changed)
    // Empty while every change reached the disk.
    Q_PROPERTY(QString preferencesError READ preferencesError NOTIFY changed)
    // Live points.
    Q_PROPERTY(QString coverageText READ coverageText NOTIFY changed)
    Q_PROPERTY(bool hasLiveAPIKey READ hasLiveAPIKey NOTIFY changed)
    Q_PROPERTY(QString keyText READ keyText NOTIFY changed)
    Q_PROPERTY(bool keyWarning READ keyWarning NOTIFY changed)
    Q_PROPERTY(QString keyButton READ keyButton NOTIFY changed)
    Q_PROPERTY(QString keyHelp READ keyHelp NOTIFY changed)
    Q_PROPERTY(QString keyNote READ keyNote NOTIFY changed)
    Q_PROPERTY(bool hasUsage READ hasUsage NOTIFY changed)
    Q_PROPERTY(double usageValue READ usageValue NOTIFY changed)
    Q_PROPERTY(double usageTotal READ usageTotal NOTIFY changed)
    Q_PROPERTY(bool usageLow READ usageLow NOTIFY changed)
    Q_PROPERTY(QString usageLeft READ usageLeft NOTIFY changed)
    Q_PROPERTY(QString usageRight READ usageRight NOTIFY changed)
    // Relay and phone alerts.
    Q_PROPERTY(QString relayURL READ relayURL NOTIFY changed)
    Q_PROPERTY(QString tokenPlaceholder READ tokenPlaceholder NOTIFY changed)
    Q_PROPERTY(QString relayStatusText READ relayStatusText NOTIFY changed)
    Q_PROPERTY(QString relayStatusTone READ relayStatusTone NOTIFY changed)
    Q_PROPERTY(QString relayNote READ relayNote NOTIFY changed)
    Q_PROPERTY(QString shortcutNote READ shortcutNote NOTIFY changed)
    Q_PROPERTY(bool relayConnected READ relayConnected NOTIFY changed)
    Q_PROPERTY(QString followsState READ followsState NOTIFY changed)
    Q_PROPERTY(bool phoneAlerts READ phoneAlerts NOTIFY changed)
    Q_PROPERTY(QString ntfyTopic READ ntfyTopic NOTIFY changed)
    Q_PROPERTY(QString phoneTestResult READ phoneTestResult NOTIFY changed)
    Q_PROPERTY(bool phoneTestSent READ phoneTestSent NOTIFY changed)

public:
    SettingsModel(ScoreStore& store, Preferences& preferences, Notifier* notifier, bool demo,
                  QObject* parent = nullptr);

    bool showDoubles() const;
    void setShowDoubles(bool on);
    bool menubarFlags() const;
    void setMenubarFlags(bool on);
    bool globalShortcut() const;
    void setGlobalShortcut(bool on);
    QString density() const;
    void setDensity(const QString& density);
    double listMaxHeight() const;
    void setListMaxHeight(double points);
    QString scoreStyle() const;
    void setScoreStyle(const QString& style);
    double livePointsInterval() const;
    void setLivePointsInterval(double seconds);
    bool alertMatchStart() const;
    void setAlertMatchStart(bool on);
    bool alertMatchEnd() const;
    void setAlertMatchEnd(bool on);
    bool alertSetWon() const;
    void setAlertSetWon(bool on);
    bool alertBreakOfServe() const;
    void setAlertBreakOfServe(bool on);
    bool alertMatchPoint() const;
    void setAlertMatchPoint(bool on);
    bool alertSound() const;
    void setAlertSound(bool on);
    bool quietHours() const;
    void setQuietHours(bool on);
    int quietStart() const;
    void setQuietStart(int minutes);
    int quietEnd() const;
    void setQuietEnd(int minutes);
    bool launchAtLogin() const;
    void setLaunchAtLogin(bool on);
    QString preferencesError() const;

    QString coverageText() const;
    bool hasLiveAPIKey() const;
    QString keyText() const;
    bool keyWarning() const;
    QString keyButton() const;
    QString keyHelp() const;
    QString keyNote() const;
    bool hasUsage() const;
    double usageValue() const;
    double usageTotal() const;
    bool usageLow() const;
    QString usageLeft() const;
    QString usageRight() const;

    QString relayURL() const;
    QString tokenPlaceholder() const;
    QString relayStatusText() const;
    QString relayStatusTone() const; // "secondary", "warning" or "success"
    QString relayNote() const;
    // Where the shortcut works, as the tray controller found it; the note beside its switch.
    void setShortcutReach(SettingsText::ShortcutReach reach);
    QString shortcutNote() const;
    bool relayConnected() const;
    QString followsState() const; // "loading", "noTopic" or "ready"
    bool phoneAlerts() const;
    QString ntfyTopic() const;
    QString phoneTestResult() const { return m_phoneTestResult; }
    bool phoneTestSent() const { return m_phoneTestSent; }

    Q_INVOKABLE bool canSaveRelay(const QString& url, const QString& token) const;
    Q_INVOKABLE void saveRelay(const QString& url, const QString& token);
    Q_INVOKABLE void turnOffRelay();
    Q_INVOKABLE void submitKey(const QString& draft);
    Q_INVOKABLE void removeKey();
    Q_INVOKABLE void refreshUsage();
    Q_INVOKABLE void loadFollows();
    Q_INVOKABLE void switchPhoneAlerts(bool on);
    Q_INVOKABLE void sendTestPhoneAlert();
    Q_INVOKABLE void sendTestNotification();
    Q_INVOKABLE QString timeText(int minutes) const; // "22:00" in the user's locale

Q_SIGNALS:
    void changed();

private:
    void set(const QString& key, const QVariant& value);
    SettingsText::KeyStatus keyStatus() const;
    std::optional<SettingsText::UsageMeter> meter() const;
    SettingsText::StatusLine statusLine() const;

    ScoreStore& m_store;
    Preferences& m_preferences;
    QPointer<Notifier> m_notifier;
    bool m_demo;
    SettingsText::ShortcutReach m_shortcutReach = SettingsText::ShortcutReach::Everywhere;
    bool m_launchAtLogin;
    QString m_phoneTestResult;
    bool m_phoneTestSent = false;
};

} // namespace rl
