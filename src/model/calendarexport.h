#pragma once

#include "model/match.h"

namespace rl {
class Workspace;
}

namespace rl::CalendarExport {

// One event with a 15-minute reminder; CRLF line ends, lines never folded.
QString ics(const Match& match, const QDateTime& start, const QDateTime& now);
QString escape(const QString& text);
QString safeID(const QString& text);
QString fileName(const Match& match);

// Writes the event into `directory` (or, when other users may enter that, into our own private
// directory inside it: PrivateFile::directoryIn) and opens it with the default calendar
// application; beeps when the file cannot be written. Matches without a start or two sides are
// ignored.
void add(const Match& match, Workspace& workspace, const QString& directory, const QDateTime& now);

} // namespace rl::CalendarExport
