#pragma once

#include <QHash>
#include <QString>

namespace rl::Flags {

// Lower-case IOC code (as in ESPN's flag file names) to ISO 3166 alpha-2.
const QHash<QString, QString>& iocToISO();

// Regional-indicator emoji for a two-letter ISO code.
QString emoji(const QString& iso);

} // namespace rl::Flags
