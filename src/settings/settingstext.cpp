#include "settings/settingstext.h"

#include "feeds/relayclient.h"
#include "model/matchtexts.h"

#include "platform/translations.h"

#include <QLocale>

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
    const QString plan = usage ? capitalizedWords(usage->tier)
                               : translate("SettingsText", "Free", "the Live Tennis API's plan");
    const double hours = intervalSeconds * double(perDay) / 3600.0;
    const QString span =
        hours >= 24 ? translate("SettingsText", "all day")
                    : translate("SettingsText", "%1 hours").arg(QLocale().toString(hours, 'f', 1));
    QString text = translate("SettingsText",
                             "%1 plan: %n call(s)/day ≈ %2 of live points at this rate. Calls are "
                             "only made while the tray match is live.",
                             nullptr, int(perDay))
                       .arg(plan, span);
    if (relayConnected)
        text += u' ' +
                translate("SettingsText", "The relay shares one call between all your computers.");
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
        return {translate("SettingsText", "No relay token. Fetching directly."), Tone::Warning,
                QStringLiteral("warning")};
    if (!status)
        return {storedURL.isEmpty() ? translate("SettingsText", "Off", "the relay")
                                    : translate("SettingsText", "Connecting…"),
                Tone::Secondary,
                {}};
    if (status->kind == ScoreStore::RelayStatus::Kind::Unreachable)
        return {translate("SettingsText", "%1. Fetching directly.", "%1: why the relay failed")
                    .arg(status->message),
                Tone::Warning, QStringLiteral("warning")};
    return {
        translate("SettingsText", "Connected, updated %1").arg(shortTime(status->time, context)),
        Tone::Success, QStringLiteral("checkmark")};
}

QString keyringNote(Secret secret, SecretStore::State state, bool hasSecret, bool unsaved) {
    using State = SecretStore::State;
    const bool key = secret == Secret::LiveKey;
    const auto text = [key](const char* forKey, const char* forToken) {
        return key ? translate("SettingsText", forKey) : translate("SettingsText", forToken);
    };
    if (unsaved && !hasSecret)
        return state == State::Locked
                   ? text(QT_TRANSLATE_NOOP("SettingsText",
                                            "Keyring locked — the key is removed from it when "
                                            "it unlocks"),
                          QT_TRANSLATE_NOOP("SettingsText",
                                            "Keyring locked — the token is removed from it when "
                                            "it unlocks"))
                   : text(QT_TRANSLATE_NOOP("SettingsText",
                                            "Could not remove the key from the keyring"),
                          QT_TRANSLATE_NOOP("SettingsText",
                                            "Could not remove the token from the keyring"));
    if (unsaved) {
        switch (state) {
        case State::Locked:
            return text(QT_TRANSLATE_NOOP("SettingsText",
                                          "Keyring locked — the key is saved when it unlocks"),
                        QT_TRANSLATE_NOOP("SettingsText",
                                          "Keyring locked — the token is saved when it unlocks"));
        case State::Unavailable:
            return text(QT_TRANSLATE_NOOP("SettingsText",
                                          "No keyring — the key lasts until Rallyline quits"),
                        QT_TRANSLATE_NOOP("SettingsText",
                                          "No keyring — the token lasts until Rallyline quits"));
        case State::Available:
            break;
        }
        return text(
            QT_TRANSLATE_NOOP("SettingsText",
                              "Not saved in the keyring — the key lasts until Rallyline quits"),
            QT_TRANSLATE_NOOP("SettingsText", "Not saved in the keyring — the token lasts "
                                              "until Rallyline quits"));
    }
    if (hasSecret)
        return {};
    switch (state) {
    case State::Locked:
        return text(
            QT_TRANSLATE_NOOP("SettingsText", "Keyring locked — the key is read when it unlocks"),
            QT_TRANSLATE_NOOP("SettingsText",
                              "Keyring locked — the token is read when it unlocks"));
    case State::Unavailable:
        return text(
            QT_TRANSLATE_NOOP("SettingsText",
                              "No keyring — a key entered here lasts until Rallyline quits"),
            QT_TRANSLATE_NOOP("SettingsText", "No keyring — a token entered here lasts "
                                              "until Rallyline quits"));
    case State::Available:
        break;
    }
    return {};
}

QString shortcutNote(ShortcutReach reach, const QString& program) {
    const auto tr = [](const char* text) { return translate("SettingsText", text); };
    switch (reach) {
    case ShortcutReach::Everywhere:
    case ShortcutReach::Asking:
        return {};
    case ShortcutReach::Taken:
        return tr(QT_TRANSLATE_NOOP(
                      "SettingsText",
                      "Another program holds Ctrl+Alt+T. Your desktop's keyboard settings can run "
                      "“%1 --toggle” from other keys."))
            .arg(program);
    case ShortcutReach::Refused:
        return tr(QT_TRANSLATE_NOOP("SettingsText", "The desktop did not bind the shortcut. Its "
                                                    "shortcut settings can bind it, or "
                                                    "run “%1 --toggle” from a key."))
            .arg(program);
    case ShortcutReach::Nowhere:
        return tr(QT_TRANSLATE_NOOP(
                      "SettingsText",
                      "This desktop gives apps no global shortcut. Its keyboard settings can run "
                      "“%1 --toggle” from Ctrl+Alt+T instead."))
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
            translate("SettingsText", "%1 of %n call(s) left today", nullptr, int(usage.perDay))
                .arg(usage.remainingToday),
            translate("SettingsText", "%1 plan · %2 used", "the plan's name, the calls made today")
                .arg(capitalizedWords(usage.tier))
                .arg(usage.callsToday)};
}

KeyStatus keyStatus(const std::optional<QString>& livePointsError, bool relayConnected,
                    bool hasOwnKey, bool relayWithoutKey) {
    KeyStatus result;
    result.warning = livePointsError.has_value();
    const bool ownKeyInUse = relayConnected && relayWithoutKey && hasOwnKey;
    result.text =
        livePointsError ? *livePointsError
        : ownKeyInUse
            ? translate("SettingsText", "Live points with this computer's key (the relay has none)")
        : relayConnected ? translate("SettingsText", "Live points via relay")
                         : translate("SettingsText", "Live points on for the tray match");
    if (!relayConnected || ownKeyInUse) {
        result.button = translate("SettingsText", "Remove key");
    } else if (hasOwnKey) {
        result.button = translate("SettingsText", "Remove backup key");
        result.help = translate(
            "SettingsText", "This computer's own key is only used when the relay is unreachable.");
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
