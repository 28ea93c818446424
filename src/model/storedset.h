#pragma once

#include <QSet>
#include <QString>

namespace rl {

class Preferences;

// A set of texts kept in one preference: members sorted and joined with newlines.
namespace StoredSet {

QSet<QString> decode(const QString& text);
QString encode(const QSet<QString>& members);
QSet<QString> read(const Preferences& preferences, const QString& key);
// Adds `member` when absent, removes it when present, and writes the set back.
void toggle(Preferences& preferences, const QString& key, const QString& member);
// Writes the key only when the kept members differ from what is stored.
void prune(Preferences& preferences, const QString& key, const QSet<QString>& keeping);

} // namespace StoredSet

namespace MutedMatches {

void toggle(Preferences& preferences, const QString& matchID);

} // namespace MutedMatches

} // namespace rl
