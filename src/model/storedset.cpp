#include "model/storedset.h"

#include "model/preferencekeys.h"
#include "platform/preferences.h"

#include <QStringList>

#include <algorithm>

namespace rl {

QSet<QString> StoredSet::decode(const QString& text) {
    QSet<QString> members;
    for (const QString& piece : text.split(u'\n', Qt::SkipEmptyParts))
        members.insert(piece);
    return members;
}

QString StoredSet::encode(const QSet<QString>& members) {
    QStringList sorted(members.begin(), members.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted.join(u'\n');
}

QSet<QString> StoredSet::read(const Preferences& preferences, const QString& key) {
    return decode(preferences.string(key));
}

void StoredSet::prune(Preferences& preferences, const QString& key, const QSet<QString>& keeping) {
    const QSet<QString> stored = read(preferences, key);
    const QSet<QString> kept = QSet<QString>(stored).intersect(keeping);
    if (kept != stored)
        preferences.set(key, encode(kept));
}

void StoredSet::toggle(Preferences& preferences, const QString& key, const QString& member) {
    QSet<QString> members = read(preferences, key);
    if (!members.remove(member))
        members.insert(member);
    preferences.set(key, encode(members));
}

void MutedMatches::toggle(Preferences& preferences, const QString& matchID) {
    StoredSet::toggle(preferences, Keys::mutedMatchIDs, matchID);
}

} // namespace rl
