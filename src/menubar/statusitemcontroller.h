#pragma once

#include "menubar/pulse.h"
#include "settings/settingstext.h"

#include <QDBusConnection>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

namespace rl {

class DesktopAppearance;
class HotKey;
class PortalShortcut;
class ListController;
class MatchActions;
class DesktopWorkspace;
class NotificationCenter;
class Notifier;
class SettingsModel;
class Preferences;
class PopoverWindow;
class ScoreStore;
class NetworkWatcher;
class ScreenWatcher;
class WakePolicy;
class SettingsWindow;
class StatusLabel;
class TrayItem;

// Owns what the user meets of the app on the desktop: the tray item with its label, the
// popover, the settings window, the hot key and the sleep and lock observers.
class StatusItemController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString summary READ summary NOTIFY labelChanged)
    Q_PROPERTY(QStringList liveLines READ liveLines NOTIFY labelChanged)
    Q_PROPERTY(bool isDemo READ isDemo CONSTANT)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY labelChanged)

public:
    struct Buses {
        QDBusConnection session;
        QDBusConnection system;
    };

    StatusItemController(ScoreStore& store, Preferences& preferences, Buses buses,
                         QObject* parent = nullptr);
    ~StatusItemController() override;

    // `at`: the tray item's rectangle or click point; without one the popover opens where the
    // tray was last seen. As the window of a desktop without a tray it is raised, not closed.
    void togglePopover(std::optional<QRect> at = std::nullopt);
    void openMatch(const QString& matchID);
    Q_INVOKABLE void showSettings();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void quit();
    void updateHotKey();
    void updateShortcutReach();
    // The notifier the settings window's test button posts through.
    void setNotifier(Notifier* notifier) { m_notifier = notifier; }
    // Where the no-tray notice goes; its button and a click on it bring the matches up.
    void setNotificationCenter(NotificationCenter* center);
    // When no tray shows up within `grace`, the popover becomes an ordinary window, opens, and
    // one notification says why; a tray appearing later takes the app back.
    void watchForTray(std::chrono::milliseconds grace);

    QString summary() const;
    QStringList liveLines() const;
    bool isDemo() const;
    QString errorMessage() const;
    // The key grab, or the portal's shortcut once the desktop bound it.
    bool hasHotKey() const;
    // How far the shortcut reaches, for the note beside its switch in Settings.
    SettingsText::ShortcutReach shortcutReach() const;

    StatusLabel& label() const { return *m_label; }
    TrayItem& tray() const { return *m_tray; }
    PopoverWindow& popover() const { return *m_popover; }
    ListController& list() const { return *m_list; }
    SettingsWindow* settingsWindow() const { return m_settings.get(); }
    SettingsModel* settingsModel() const { return m_settingsModel.get(); }
    PulseVisibility& popoverVisibility() { return m_popoverVisibility; }
    PulseVisibility& trayVisibility() { return m_trayVisibility; }

Q_SIGNALS:
    void labelChanged();

private:
    void redraw();
    void checkForTray();
    void showPopover(std::optional<QRect> at);

    ScoreStore& m_store;
    Preferences& m_preferences;
    PulseVisibility m_popoverVisibility{false};
    PulseVisibility m_trayVisibility{true};
    std::unique_ptr<DesktopAppearance> m_appearance;
    std::unique_ptr<PulseClock> m_popoverPulse;
    std::unique_ptr<StatusLabel> m_label;
    std::unique_ptr<TrayItem> m_tray;
    std::unique_ptr<DesktopWorkspace> m_workspace;
    std::unique_ptr<MatchActions> m_actions;
    std::unique_ptr<ListController> m_list;
    std::unique_ptr<PopoverWindow> m_popover;
    std::unique_ptr<SettingsModel> m_settingsModel;
    std::unique_ptr<SettingsWindow> m_settings;
    Notifier* m_notifier = nullptr;
    NotificationCenter* m_center = nullptr;
    QTimer m_trayCheck;
    bool m_noticePosted = false;
    QDBusConnection m_sessionBus;
    std::unique_ptr<HotKey> m_hotKey;
    std::unique_ptr<PortalShortcut> m_portalShortcut;
    std::unique_ptr<ScreenWatcher> m_screenWatcher;
    std::unique_ptr<NetworkWatcher> m_network;
    std::unique_ptr<WakePolicy> m_wakePolicy;
};

} // namespace rl
