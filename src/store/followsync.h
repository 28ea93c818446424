#pragma once

#include "feeds/httpclient.h"
#include "feeds/relayclient.h"
#include "model/datecontext.h"

#include <QObject>
#include <QSet>

#include <optional>

namespace rl {

class Preferences;

// Names to follow and to stop following, sorted.
struct FollowChange {
    QStringList add;
    QStringList remove;
    bool isEmpty() const { return add.isEmpty() && remove.isEmpty(); }
    bool operator==(const FollowChange&) const = default;
};
// What turns the list `from` into `to`.
FollowChange followChange(const QSet<QString>& from, const QSet<QString>& to);

// The followed players kept in step with the relay's record, which the user's other computers
// share, and the record's phone alert switch. What changed here since the last list both agreed
// on (`followsSyncedList`, kept in the preferences, so across restarts and time offline) goes up
// as one change, never as a whole list that would undo another computer's; the merged answer
// becomes the agreed list, with changes made here while the request was out kept on top.
class FollowSync : public QObject {
    Q_OBJECT

public:
    FollowSync(Preferences& preferences, Clock clock, HttpClient& http, QObject* parent = nullptr);

    // The relay's record as last seen.
    const std::optional<RelayClient::FollowState>& state() const { return m_state; }

    // At once when the follows changed here, else at most every five minutes.
    QCoro::Task<> sync(RelayClient relay);
    // At once, whatever the throttle.
    QCoro::Task<> syncNow(RelayClient relay);
    QCoro::Task<> setPhoneAlerts(RelayClient relay, bool on);

Q_SIGNALS:
    void stateChanged();

private:
    QCoro::Task<> upload(const RelayClient& relay, FollowChange change, QSet<QString> sentLocal);
    // The relay's list becomes the agreed one; `pending`, changes not yet sent, stay on top.
    void adopt(const RelayClient::FollowState& state, const FollowChange& pending = {});
    void setState(std::optional<RelayClient::FollowState> value);

    Preferences& m_preferences;
    Clock m_clock;
    HttpClient& m_http;
    std::optional<RelayClient::FollowState> m_state;
    std::optional<QDateTime> m_lastCheck;
};

} // namespace rl
