// Arbitrary bytes through the scoreboard decoder and the mapping: never a crash, hang or leak.
#include "feeds/espndocument.h"
#include "feeds/espnservice.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto scoreboard = rl::EspnScoreboard::decode(
        QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!scoreboard) {
        (void)scoreboard.error().message();
        return 0;
    }
    auto all = rl::EspnService::matches(scoreboard.value(), rl::Tour::Atp);
    all.append(rl::EspnService::matches(scoreboard.value(), rl::Tour::Wta));
    (void)rl::EspnService::withoutRepeats(all);
    return 0;
}
