// Arbitrary bytes through the relay's answers to the followed players and to a test alert:
// never a crash, hang or leak, and every refusal says why.
#include "feeds/relayclient.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto follows = rl::RelayClient::FollowState::decode(bytes);
    const auto alert = rl::RelayClient::decodeTestAlert(bytes);
    if (!follows && follows.error().message().isEmpty())
        std::abort();
    if (!alert && alert.error().message().isEmpty())
        std::abort();
    // Any JSON document confirms a test alert, so readable follows are one too.
    if (follows && !alert)
        std::abort();
    return 0;
}
