#pragma once

#include <QString>

#include <optional>

namespace rl::test {

// Newer locale data (Qt 6.5 on) writes "2:05 PM" with a narrow no-break space before the day
// period, older data with a plain space: texts with times are compared with the plain one.
inline QString plainSpaces(QString text) {
    return text.replace(QChar(0x202F), u' ');
}

inline QString plainSpaces(const std::optional<QString>& text) {
    return plainSpaces(text.value_or(QStringLiteral("-")));
}

} // namespace rl::test
