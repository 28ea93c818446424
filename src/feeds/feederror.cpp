#include "feeds/feederror.h"

#include "platform/translations.h"

namespace rl {

QString FeedError::message() const {
    switch (kind) {
    case Kind::Transport:
    case Kind::Decoding:
        return detail;
    case Kind::RelayHttp:
        return translate("FeedError", "Server error %1").arg(status);
    case Kind::RelayUnauthorized:
        return translate("FeedError", "Relay rejected the token");
    case Kind::ServiceRateLimited:
        return translate("FeedError", "Live Tennis API limit reached");
    case Kind::ServiceHttp:
        return translate("FeedError", "Live Tennis API error %1").arg(status);
    case Kind::ServiceUnauthorized:
        return translate("FeedError", "Live Tennis API key was rejected");
    case Kind::RelayWithoutLiveKey:
        return translate("FeedError", "Relay has no Live Tennis API key");
    }
    return detail;
}

} // namespace rl
