#pragma once

#include <memory>

namespace rl {

class APIKeyStore;
class KeychainSecretStore;
class NotificationCenter;
class OutputService;
class Notifier;
class Preferences;
class ScoreStore;
class SingleInstance;
class StatusItemController;

// The tray app from start to its event loop: the store first (its polling starts at once),
// then the registered defaults, the obsolete key removed, the notifier, the controller, and
// the notifier's open-match handler, which holds the controller weakly.
class AppDelegate {
public:
    explicit AppDelegate(bool demo);
    ~AppDelegate();

    // After the application object exists; builds everything the desktop shows.
    void applicationDidFinishLaunching(SingleInstance* instance);

    ScoreStore& store() const { return *m_store; }
    StatusItemController* statusItem() const { return m_statusItem.get(); }

private:
    bool m_demo;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<KeychainSecretStore> m_secrets;
    std::unique_ptr<APIKeyStore> m_keys;
    std::unique_ptr<NotificationCenter> m_center;
    std::unique_ptr<Notifier> m_notifier;
    std::unique_ptr<ScoreStore> m_store;
    std::unique_ptr<StatusItemController> m_statusItem;
    std::unique_ptr<OutputService> m_output;
};

// Runs the tray app on the current QApplication; returns the exit code. A second launch asks
// the running one to toggle its popover and exits 0.
int runTrayApp(bool demo);

} // namespace rl
