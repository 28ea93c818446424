#pragma once

#include "feeds/livetennisservice.h"
#include "model/datecontext.h"
#include "model/match.h"
#include "store/scorestore.h"

#include <QSet>
#include <QTime>

#include <optional>

namespace rl::SettingsText {

// "Free plan: 100 calls/day ≈ 2.5 hours of live points at this rate. …"
QString coverageText(double intervalSeconds, const std::optional<LiveTennisService::Usage>& usage,
                     bool relayConnected);
// "pro plan" -> "Pro Plan": every word's first letter upper case, the rest lower case.
QString capitalizedWords(const QString& text);

// Quiet hours are minutes after midnight; the pickers show a time of day.
QTime timeOfMinutes(int minutes);
int minutesOfTime(const QTime& time);

enum class Tone { Secondary, Warning, Success };

struct StatusLine {
    QString text;
    Tone tone = Tone::Secondary;
    QString icon; // empty, "warning" or "checkmark"
    bool operator==(const StatusLine&) const = default;
};
// The relay row's status: "Off", "Connecting…", "<message>. Fetching directly.",
// "Connected, updated 14:05"; "No relay token. Fetching directly." while an address is stored
// but no token could be read.
StatusLine relayStatusLine(const std::optional<ScoreStore::RelayStatus>& status,
                           const QString& storedURL, const DateContext& context,
                           bool hasToken = true);

enum class Secret { LiveKey, RelayToken };
// The line under the key or relay row when the keyring keeps a secret from the app ("Keyring
// locked — the key is read when it unlocks") or the app's secret from the keyring ("No keyring
// — the token lasts until Rallyline quits"); empty while both agree. `unsaved`: the secret in
// use (or its removal) is not in the keyring.
QString keyringNote(Secret secret, SecretStore::State state, bool hasSecret, bool unsaved);

// How far Ctrl+Alt+T reaches on this desktop while the switch is on.
enum class ShortcutReach {
    Everywhere, // the app's own key grab (X11) or the desktop's portal bound it
    Asking,     // the desktop's portal has not answered yet
    Taken,      // X11: another program holds the keys
    Refused,    // the portal's dialog was turned down
    Nowhere,    // Wayland without the portal's global shortcuts (GNOME 43, sway)
};
// The line beside the shortcut's switch: empty while it works (or is being set up), else what
// to do instead, naming `program` (rallyline or rallyline-demo) for the desktop's own keys.
QString shortcutNote(ShortcutReach reach, const QString& program);

// "Save" needs an address the relay client accepts and a token, typed or already stored.
bool canSaveRelay(const QString& url, const QString& token, bool hasStoredToken);

struct UsageMeter {
    qint64 value = 0;
    qint64 total = 1;
    bool low = false;
    QString left;  // "77 of 100 calls left today"
    QString right; // "Free plan · 23 used"
    bool operator==(const UsageMeter&) const = default;
};
UsageMeter usageMeter(const LiveTennisService::Usage& usage);

// The live-points key row when a key is available (own or through the relay).
struct KeyStatus {
    QString text;
    bool warning = false; // the last live-points call failed
    QString button;       // "Remove key", "Remove backup key" or none
    QString help;         // the button's hover text
    bool operator==(const KeyStatus&) const = default;
};
// `relayWithoutKey`: the connected relay answered that it has no Live Tennis API key, so this
// computer's own key fetches the point scores.
KeyStatus keyStatus(const std::optional<QString>& livePointsError, bool relayConnected,
                    bool hasOwnKey, bool relayWithoutKey = false);

// "Send Test Notification" shows the end of a finished match: a followed player's first.
std::optional<Match> testNotificationMatch(const QList<Match>& finished,
                                           const QSet<QString>& followed);

} // namespace rl::SettingsText
