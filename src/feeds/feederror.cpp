#include "feeds/feederror.h"

namespace rl {

QString FeedError::message() const {
    switch (kind) {
    case Kind::Transport:
    case Kind::Decoding:
        return detail;
    case Kind::RelayHttp:
        return QStringLiteral("Server error ") + QString::number(status);
    case Kind::RelayUnauthorized:
        return QStringLiteral("Relay rejected the token");
    case Kind::ServiceRateLimited:
        return QStringLiteral("Live Tennis API limit reached");
    case Kind::ServiceHttp:
        return QStringLiteral("Live Tennis API error ") + QString::number(status);
    case Kind::ServiceUnauthorized:
        return QStringLiteral("Live Tennis API key was rejected");
    case Kind::RelayWithoutLiveKey:
        return QStringLiteral("Relay has no Live Tennis API key");
    }
    return detail;
}

} // namespace rl
