#include "settings/settingstext.h"

#include "feeds/relayclient.h"
#include "model/matchtexts.h"

#include <QCoreApplication>

namespace rl::SettingsText {

QString capitalizedWords(const QString& text) {
    QString result = text.toLower();
    bool start = true;
    for (QChar& c : result) {
        if (start && c.isLetter())
            c = c.toUpper();
        start = c.isSpace();
    }
    return result;
}

QString coverageText(double intervalSeconds, const std::optional<LiveTennisService::Usage>& usage,
                     bool relayConnected) {
    const qint64 perDay = usage ? usage->perDay : 100;
    const QString plan = usage ? capitalizedWords(usage->tier) : QStringLiteral("Free");
    const double hours = intervalSeconds * double(perDay) / 3600.0;
    const QString span =
        hours >= 24 ? QStringLiteral("all day") : QString::asprintf("%.1f hours", hours);
    QString text = plan + QStringLiteral(" plan: ") + QString::number(perDay) +
                   QStringLiteral(" calls/day ≈ ") + span +
                   QStringLiteral(" of live points at this rate. Calls are only made while the "
                                  "tray match is live.");
    if (relayConnected)
        text += QStringLiteral(" The relay shares one call between all your computers.");
    return text;
}

QTime timeOfMinutes(int minutes) {
    return QTime(0, 0).addSecs(qint64(minutes) * 60);
}

int minutesOfTime(const QTime& time) {
    return time.isValid() ? time.hour() * 60 + time.minute() : 0;
}

StatusLine relayStatusLine(const std::optional<ScoreStore::RelayStatus>& status,
                           const QString& storedURL, const DateContext& context, bool hasToken) {
    if (!status && !storedURL.isEmpty() && !hasToken)
        return {QStringLiteral("No relay token. Fetching directly."), Tone::Warning,
                QStringLiteral("warning")};
    if (!status)
        return {storedURL.isEmpty() ? QStringLiteral("Off") : QStringLiteral("Connecting…"),
                Tone::Secondary,
                {}};
    if (status->kind == ScoreStore::RelayStatus::Kind::Unreachable)
        return {status->message + QStringLiteral(". Fetching directly."), Tone::Warning,
                QStringLiteral("warning")};
    return {QStringLiteral("Connected, updated ") + shortTime(status->time, context), Tone::Success,
            QStringLiteral("checkmark")};
}

QString keyringNote(Secret secret, SecretStore::State state, bool hasSecret, bool unsaved) {
    using State = SecretStore::State;
    const QString noun =
        secret == Secret::LiveKey ? QStringLiteral("key") : QStringLiteral("token");
    if (unsaved && !hasSecret)
        return state == State::Locked
                   ? QStringLiteral("Keyring locked — the %1 is removed from it when it unlocks")
                         .arg(noun)
                   : QStringLiteral("Could not remove the %1 from the keyring").arg(noun);
    if (unsaved) {
        switch (state) {
        case State::Locked:
            return QStringLiteral("Keyring locked — the %1 is saved when it unlocks").arg(noun);
        case State::Unavailable:
            return QStringLiteral("No keyring — the %1 lasts until Rallyline quits").arg(noun);
        case State::Available:
            break;
        }
        return QStringLiteral("Not saved in the keyring — the %1 lasts until Rallyline quits")
            .arg(noun);
    }
    if (hasSecret)
        return {};
    switch (state) {
    case State::Locked:
        return QStringLiteral("Keyring locked — the %1 is read when it unlocks").arg(noun);
    case State::Unavailable:
        return QStringLiteral("No keyring — a %1 entered here lasts until Rallyline quits")
            .arg(noun);
    case State::Available:
        break;
    }
    return {};
}

QString shortcutNote(ShortcutReach reach, const QString& program) {
    const auto tr = [](const char* text) {
        return QCoreApplication::translate("SettingsText", text);
    };
    switch (reach) {
    case ShortcutReach::Everywhere:
    case ShortcutReach::Asking:
        return {};
    case ShortcutReach::Taken:
        return tr("Another program holds Ctrl+Alt+T. Your desktop's keyboard settings can run "
                  "“%1 --toggle” from other keys.")
            .arg(program);
    case ShortcutReach::Refused:
        return tr("The desktop did not bind the shortcut. Its shortcut settings can bind it, or "
                  "run “%1 --toggle” from a key.")
            .arg(program);
    case ShortcutReach::Nowhere:
        return tr("This desktop gives apps no global shortcut. Its keyboard settings can run "
                  "“%1 --toggle” from Ctrl+Alt+T instead.")
            .arg(program);
    }
    return {};
}

bool canSaveRelay(const QString& url, const QString& token, bool hasStoredToken) {
    return RelayClient::validURL(url).has_value() && (!token.isEmpty() || hasStoredToken);
}

UsageMeter usageMeter(const LiveTennisService::Usage& usage) {
    const bool low = usage.remainingToday < 21;
    return {usage.remainingToday, std::max<qint64>(usage.perDay, 1), low,
            QString::number(usage.remainingToday) + QStringLiteral(" of ") +
                QString::number(usage.perDay) + QStringLiteral(" calls left today"),
            capitalizedWords(usage.tier) + QStringLiteral(" plan · ") +
                QString::number(usage.callsToday) + QStringLiteral(" used")};
}

KeyStatus keyStatus(const std::optional<QString>& livePointsError, bool relayConnected,
                    bool hasOwnKey, bool relayWithoutKey) {
    KeyStatus result;
    result.warning = livePointsError.has_value();
    const bool ownKeyInUse = relayConnected && relayWithoutKey && hasOwnKey;
    result.text = livePointsError  ? *livePointsError
                  : ownKeyInUse    ? QStringLiteral("Live points with this computer's key (the "
                                                       "relay has none)")
                  : relayConnected ? QStringLiteral("Live points via relay")
                                   : QStringLiteral("Live points on for the tray match");
    if (!relayConnected || ownKeyInUse) {
        result.button = QStringLiteral("Remove key");
    } else if (hasOwnKey) {
        result.button = QStringLiteral("Remove backup key");
        result.help =
            QStringLiteral("This computer's own key is only used when the relay is unreachable.");
    }
    return result;
}

std::optional<Match> testNotificationMatch(const QList<Match>& finished,
                                           const QSet<QString>& followed) {
    for (const Match& match : finished)
        if (involves(match, followed))
            return match;
    if (finished.isEmpty())
        return std::nullopt;
    return finished.first();
}

} // namespace rl::SettingsText
