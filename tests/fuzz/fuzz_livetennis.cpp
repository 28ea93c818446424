// Arbitrary bytes through the Live Tennis API and relay decoders, and the merge of whatever
// decodes into a live match list.
#include "feeds/livetennisservice.h"
#include "feeds/relayclient.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)rl::LiveTennisService::decodeUsage(bytes);
    (void)rl::RelayClient::FollowState::decode(bytes);
    const auto live = rl::LiveTennisService::decodeLive(bytes);
    if (!live)
        return 0;

    rl::Match match;
    match.state = rl::MatchState::Live;
    for (const char* name : {"Carlo Example", "Dan Sample"}) {
        rl::Side side;
        side.players << QString::fromLatin1(name);
        match.sides << side;
    }
    QList<rl::Match> matches{match, match};
    matches[1].sides[0].players << QStringLiteral("Ann One");
    rl::LiveTennisService::merge(live.value(), matches);
    return 0;
}
