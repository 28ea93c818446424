#pragma once

#include <QByteArray>
#include <QString>

namespace rl::PrivateFile {

// A directory only this user can enter, for files another local user must not read, pre-create
// or swap: $XDG_RUNTIME_DIR when it is such a directory, else one of our own in the temporary
// directory. Empty when there is none to be had.
QString directory();

// `base` itself when it is private, else our own directory inside it: "rallyline-" + the user
// id, made 0700, or, when someone else holds that name, a fresh one with a random name, kept for
// the rest of the process. Empty when neither can be made.
QString directoryIn(const QString& base);

// A real directory (not a link to one) owned by this user that no one else may enter or list.
bool isPrivate(const QString& path);

// Replaces `path` with `data` through a new file beside it renamed over it, so that a file or a
// symbolic link already at `path` is replaced, never written through. The file is 0600.
bool write(const QString& path, const QByteArray& data);

} // namespace rl::PrivateFile
