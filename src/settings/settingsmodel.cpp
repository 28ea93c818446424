#include "settings/settingsmodel.h"

#include "platform/translations.h"

#include "alerts/matchevents.h"
#include "alerts/notifier.h"
#include "model/matchtexts.h"
#include "model/preferencekeys.h"
#include "model/statustext.h"
#include "model/storedset.h"
#include "platform/loginitem.h"
#include "platform/preferences.h"
#include "settings/settingstext.h"
#include "store/scorestore.h"

#include <QLocale>

namespace rl {

namespace {

bool isConnected(const std::optional<ScoreStore::RelayStatus>& status) {
    return status && status->kind == ScoreStore::RelayStatus::Kind::Connected;
}

} // namespace

SettingsModel::SettingsModel(ScoreStore& store, Preferences& preferences, Notifier* notifier,
                             bool demo, QObject* parent)
    : QObject(parent), m_store(store), m_preferences(preferences), m_notifier(notifier),
      m_demo(demo),
      // Read once: the form re-reads every property with each store update, and finding the
      // entry means a PATH search and a file read.
      m_launchAtLogin(LoginItem::forThisProgram(demo).isEnabled()) {
    // Everything the form shows follows the store and the preferences, whoever changed them.
    for (const auto signal : {&ScoreStore::matchesChanged, &ScoreStore::hasLiveAPIKeyChanged,
                              &ScoreStore::livePointsErrorChanged, &ScoreStore::liveUsageChanged,
                              &ScoreStore::relayStatusChanged, &ScoreStore::relayFollowsChanged,
                              &ScoreStore::relayWithoutLiveKeyChanged, &ScoreStore::keyringChanged})
        connect(&store, signal, this, &SettingsModel::changed);
    connect(&preferences, &Preferences::changed, this, &SettingsModel::changed);
    connect(&preferences, &Preferences::writeFailed, this, &SettingsModel::changed);
}

void SettingsModel::set(const QString& key, const QVariant& value) {
    m_preferences.set(key, value); // changed() follows from the preferences
}

bool SettingsModel::showDoubles() const {
    return m_preferences.boolean(Keys::showDoubles);
}
void SettingsModel::setShowDoubles(bool on) {
    set(Keys::showDoubles, on);
}
bool SettingsModel::menubarFlags() const {
    return m_preferences.boolean(Keys::menubarFlags);
}
void SettingsModel::setMenubarFlags(bool on) {
    set(Keys::menubarFlags, on);
}
bool SettingsModel::globalShortcut() const {
    return m_preferences.boolean(Keys::globalShortcut);
}
void SettingsModel::setGlobalShortcut(bool on) {
    set(Keys::globalShortcut, on);
}

QString SettingsModel::density() const {
    return m_preferences.string(Keys::listDensity) == u"compact" ? QStringLiteral("compact")
                                                                 : QStringLiteral("comfortable");
}
void SettingsModel::setDensity(const QString& density) {
    set(Keys::listDensity, density);
}

double SettingsModel::listMaxHeight() const {
    return m_preferences.contains(Keys::listMaxHeight) ? m_preferences.real(Keys::listMaxHeight)
                                                       : 440.0;
}
void SettingsModel::setListMaxHeight(double points) {
    set(Keys::listMaxHeight, points);
}

QString SettingsModel::scoreStyle() const {
    return menubarScoreStyleText(
        menubarScoreStyleFromText(m_preferences.string(Keys::menubarScoreStyle))
            .value_or(MenubarScoreStyle::AllSets));
}
void SettingsModel::setScoreStyle(const QString& style) {
    set(Keys::menubarScoreStyle, style);
}

double SettingsModel::livePointsInterval() const {
    return m_preferences.contains(Keys::livePointsInterval)
               ? m_preferences.real(Keys::livePointsInterval)
               : 90.0;
}
void SettingsModel::setLivePointsInterval(double seconds) {
    set(Keys::livePointsInterval, seconds);
}

bool SettingsModel::alertMatchStart() const {
    return m_preferences.boolean(Keys::alertMatchStart);
}
void SettingsModel::setAlertMatchStart(bool on) {
    set(Keys::alertMatchStart, on);
}
bool SettingsModel::alertMatchEnd() const {
    return m_preferences.boolean(Keys::alertMatchEnd);
}
void SettingsModel::setAlertMatchEnd(bool on) {
    set(Keys::alertMatchEnd, on);
}
bool SettingsModel::alertSetWon() const {
    return m_preferences.boolean(Keys::alertSetWon);
}
void SettingsModel::setAlertSetWon(bool on) {
    set(Keys::alertSetWon, on);
}
bool SettingsModel::alertBreakOfServe() const {
    return m_preferences.boolean(Keys::alertBreakOfServe);
}
void SettingsModel::setAlertBreakOfServe(bool on) {
    set(Keys::alertBreakOfServe, on);
}
bool SettingsModel::alertMatchPoint() const {
    return m_preferences.boolean(Keys::alertMatchPoint);
}
void SettingsModel::setAlertMatchPoint(bool on) {
    set(Keys::alertMatchPoint, on);
}
bool SettingsModel::alertSound() const {
    return m_preferences.boolean(Keys::alertSound);
}
void SettingsModel::setAlertSound(bool on) {
    set(Keys::alertSound, on);
}
bool SettingsModel::quietHours() const {
    return m_preferences.boolean(Keys::alertQuietHours);
}
void SettingsModel::setQuietHours(bool on) {
    set(Keys::alertQuietHours, on);
}

int SettingsModel::quietStart() const {
    return m_preferences.contains(Keys::alertQuietStart)
               ? int(m_preferences.real(Keys::alertQuietStart))
               : 1320;
}
void SettingsModel::setQuietStart(int minutes) {
    set(Keys::alertQuietStart, minutes);
}
int SettingsModel::quietEnd() const {
    return m_preferences.contains(Keys::alertQuietEnd)
               ? int(m_preferences.real(Keys::alertQuietEnd))
               : 420;
}
void SettingsModel::setQuietEnd(int minutes) {
    set(Keys::alertQuietEnd, minutes);
}

QString SettingsModel::timeText(int minutes) const {
    return QLocale().toString(SettingsText::timeOfMinutes(minutes), QLocale::ShortFormat);
}

bool SettingsModel::launchAtLogin() const {
    return m_launchAtLogin;
}

void SettingsModel::setLaunchAtLogin(bool on) {
    // Refused: the switch shows the actual state again.
    LoginItem item = LoginItem::forThisProgram(m_demo);
    item.setEnabled(on);
    m_launchAtLogin = item.isEnabled();
    Q_EMIT changed();
}

QString SettingsModel::preferencesError() const {
    return m_preferences.writeError();
}

QString SettingsModel::coverageText() const {
    return SettingsText::coverageText(livePointsInterval(), m_store.liveUsage(),
                                      isConnected(m_store.relayStatus()));
}

bool SettingsModel::hasLiveAPIKey() const {
    return m_store.hasLiveAPIKey();
}

SettingsText::KeyStatus SettingsModel::keyStatus() const {
    return SettingsText::keyStatus(m_store.livePointsError(), relayConnected(),
                                   m_store.hasOwnLiveAPIKey() || m_store.isDemo(),
                                   m_store.relayWithoutLiveKey());
}

QString SettingsModel::keyText() const {
    return keyStatus().text;
}
bool SettingsModel::keyWarning() const {
    return keyStatus().warning;
}
QString SettingsModel::keyButton() const {
    return keyStatus().button;
}
QString SettingsModel::keyHelp() const {
    return keyStatus().help;
}

QString SettingsModel::keyNote() const {
    if (m_store.isDemo())
        return {};
    return SettingsText::keyringNote(SettingsText::Secret::LiveKey, m_store.keyringState(),
                                     m_store.hasOwnLiveAPIKey(), m_store.liveAPIKeyUnsaved());
}

std::optional<SettingsText::UsageMeter> SettingsModel::meter() const {
    const auto& usage = m_store.liveUsage();
    return usage ? std::optional(SettingsText::usageMeter(*usage)) : std::nullopt;
}

bool SettingsModel::hasUsage() const {
    return meter().has_value();
}
double SettingsModel::usageValue() const {
    return meter() ? double(meter()->value) : 0;
}
double SettingsModel::usageTotal() const {
    return meter() ? double(meter()->total) : 1;
}
bool SettingsModel::usageLow() const {
    return meter() && meter()->low;
}
QString SettingsModel::usageLeft() const {
    return meter() ? meter()->left : QString();
}
QString SettingsModel::usageRight() const {
    return meter() ? meter()->right : QString();
}

QString SettingsModel::relayURL() const {
    return m_preferences.string(Keys::relayURL);
}

QString SettingsModel::tokenPlaceholder() const {
    if (!m_store.hasRelayToken())
        return translate("SettingsModel", "Paste the relay token");
    return m_store.relayTokenUnsaved()
               ? translate("SettingsModel", "In use, not saved (paste to replace)")
               : translate("SettingsModel", "Saved (paste to replace)");
}

SettingsText::StatusLine SettingsModel::statusLine() const {
    return SettingsText::relayStatusLine(m_store.relayStatus(), relayURL(), DateContext::system(),
                                         m_store.hasRelayToken() || m_store.isDemo());
}

QString SettingsModel::relayStatusText() const {
    return statusLine().text;
}

QString SettingsModel::relayStatusTone() const {
    switch (statusLine().tone) {
    case SettingsText::Tone::Warning:
        return QStringLiteral("warning");
    case SettingsText::Tone::Success:
        return QStringLiteral("success");
    case SettingsText::Tone::Secondary:
        break;
    }
    return QStringLiteral("secondary");
}

void SettingsModel::setShortcutReach(SettingsText::ShortcutReach reach) {
    if (reach == m_shortcutReach)
        return;
    m_shortcutReach = reach;
    Q_EMIT changed();
}

QString SettingsModel::shortcutNote() const {
    if (!globalShortcut())
        return {};
    return SettingsText::shortcutNote(m_shortcutReach, m_demo ? QStringLiteral("rallyline-demo")
                                                              : QStringLiteral("rallyline"));
}

QString SettingsModel::relayNote() const {
    // Without a relay address a token is neither wanted nor missed.
    if (m_store.isDemo() || (relayURL().isEmpty() && !m_store.relayTokenUnsaved()))
        return {};
    return SettingsText::keyringNote(SettingsText::Secret::RelayToken, m_store.keyringState(),
                                     m_store.hasRelayToken(), m_store.relayTokenUnsaved());
}

bool SettingsModel::relayConnected() const {
    return isConnected(m_store.relayStatus());
}

QString SettingsModel::followsState() const {
    const auto& follows = m_store.relayFollows();
    if (!follows)
        return QStringLiteral("loading");
    return follows->ntfyTopic ? QStringLiteral("ready") : QStringLiteral("noTopic");
}

bool SettingsModel::phoneAlerts() const {
    return m_store.relayFollows() && m_store.relayFollows()->phoneAlerts;
}

QString SettingsModel::ntfyTopic() const {
    const auto& follows = m_store.relayFollows();
    return follows ? follows->ntfyTopic.value_or(QString()) : QString();
}

bool SettingsModel::canSaveRelay(const QString& url, const QString& token) const {
    return SettingsText::canSaveRelay(url, token, m_store.hasRelayToken());
}

void SettingsModel::saveRelay(const QString& url, const QString& token) {
    m_store.setRelay(url, token);
}

void SettingsModel::turnOffRelay() {
    m_store.clearRelay();
}

void SettingsModel::submitKey(const QString& draft) {
    m_store.setLiveAPIKey(draft);
}

void SettingsModel::removeKey() {
    m_store.setLiveAPIKey(std::nullopt);
}

void SettingsModel::refreshUsage() {
    m_store.refreshUsage();
}

void SettingsModel::loadFollows() {
    m_store.loadRelayFollows();
}

void SettingsModel::switchPhoneAlerts(bool on) {
    // The switch shows the relay's answer: changed() comes with the new follow state.
    m_store.setPhoneAlerts(on);
    Q_EMIT changed();
}

void SettingsModel::sendTestPhoneAlert() {
    [](QPointer<SettingsModel> self) -> QCoro::Task<> {
        const auto result = co_await self->m_store.sendTestPhoneAlert();
        if (!self)
            co_return;
        self->m_phoneTestSent = !result;
        self->m_phoneTestResult =
            result.value_or(translate("SettingsModel", "Sent", "a test phone alert"));
        Q_EMIT self->changed();
    }(this);
}

void SettingsModel::sendTestNotification() {
    if (!m_notifier)
        return;
    const auto match = SettingsText::testNotificationMatch(
        m_store.finished(), StoredSet::read(m_preferences, Keys::followedPlayers));
    if (match)
        m_notifier->notify(MatchEvent::ended(), *match, true);
}

} // namespace rl
