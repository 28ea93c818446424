/*
 * Builds a synthetic scoreboard as one JSON byte string, appended piece by piece without a JSON
 * library. Nested loops write events, their draws, the matches of each draw and the two sides of
 * each match, and each level closes the brackets it opened. Commas go before every element but the
 * first, so no array ends in a stray one. A single seeded generator supplies all variation, so
 * adding, removing or reordering a draw from it changes everything after that point. In one build,
 * the same arguments give the same bytes.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include <random>

namespace rl::bench {

// A Grand-Slam-sized scoreboard shaped like ESPN's: every draw of a combined event plus a
// second tournament, live, finished and scheduled matches mixed, with the keys Rallyline
// ignores (uids, notes, statistics) present as in real documents.
inline QByteArray generateScoreboard(const char* tour, int competitions, unsigned seed) {
    std::mt19937 random(seed);
    // Gives 0 to n - 1, and n must be positive because it is the divisor. Plain modulo on mt19937
    // also avoids the standard distributions, whose results may differ between libraries.
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    static const char* given[] = {"Carlo", "Dan", "Ana", "Bea", "Jonas", "Mateo", "Lena", "Yuki"};
    static const char* family[] = {"Example", "Sample", "Muller", "Novak",    "Garcia",
                                   "Tanaka",  "Rossi",  "Silva",  "Kowalski", "Jensen"};
    static const char* flags[] = {"esp", "usa", "ger", "jpn", "ita", "bra", "pol", "den", "rus"};
    // Both events carry all five draws whatever the tour argument says, since that only fills in
    // the league name. The loop bound of 5 below must match this list.
    static const char* slugs[] = {"mens-singles", "womens-singles", "mens-doubles",
                                  "womens-doubles", "mixed-doubles"};

    QByteArray out;
    // Only a capacity estimate, about 2.16 million bytes for 600 matches. A longer document still
    // grows as needed.
    out.reserve(competitions * 3600);
    // The tour name is inserted unescaped, so it must not contain quotes or backslashes.
    out +=
        R"({"leagues":[{"id":"851","uid":"s:850~l:851","name":")" + QByteArray(tour) +
        R"(","season":{"year":2026,"type":{"id":"2","name":"Regular Season"}},"calendar":["2026-01-01T08:00Z"]}],"events":[)";
    // Raised before use, so the first match is 180001. The count runs on across draws and events,
    // which keeps ids unique within a document, but a second document starts from the same
    // numbers.
    int id = 180000;
    for (int event = 0; event < 2; ++event) {
        if (event)
            out += ',';
        out +=
            R"({"id":")" + QByteArray::number(500 + event) +
            R"(-2026","uid":"s:850~l:851~e:500","date":"2026-08-22T04:00Z","major":true,"name":")" +
            (event ? "Winston-Salem Open" : "US Open") + R"(","venue":{"displayName":")" +
            (event ? "Winston-Salem, USA" : "New York, USA") +
            R"(","fullName":"x"},"status":{"type":{"state":"in"}},"groupings":[)";
        // Integer division drops remainders here and again per draw: 600 gives 300 per event and
        // 60 per draw, while 609 still yields 600 matches. Below 10 every draw is empty.
        const int perEvent = competitions / 2;
        for (int g = 0; g < 5; ++g) {
            if (g)
                out += ',';
            const bool doubles = QByteArray(slugs[g]).contains("doubles");
            out += R"({"grouping":{"id":")" + QByteArray::number(g + 1) + R"(","slug":")" +
                   slugs[g] + R"(","displayName":"Draw"},"competitions":[)";
            for (int c = 0; c < perEvent / 5; ++c) {
                if (c)
                    out += ',';
                const int phase = pick(3); // 0 scheduled, 1 live, 2 finished
                const char* state = phase == 0 ? "pre" : phase == 1 ? "in" : "post";
                // A scheduled match has no sets and so an empty linescores array; the others get
                // one to three, whether live or finished.
                const int sets = phase == 0 ? 0 : 1 + pick(3);
                ++id;
                // The date falls on 20 to 28 August with an hour from 10 to 18, while startDate is
                // the same for every match. "completed" is false even for finished matches, so
                // "state" alone tells the phases apart.
                out +=
                    R"({"id":")" + QByteArray::number(id) + R"(","uid":"s:850~c:)" +
                    QByteArray::number(id) + R"(","date":"2026-08-2)" +
                    QByteArray::number(pick(9)) + "T1" + QByteArray::number(pick(9)) +
                    R"(:35Z","startDate":"2026-08-24T19:35Z","timeValid":true,"recent":true,)" +
                    R"("status":{"period":3,"type":{"id":"2","name":"STATUS","state":")" + state +
                    R"(","completed":false,"description":"In Progress","detail":"3rd Set","shortDetail":"3rd"}},)" +
                    R"("venue":{"fullName":"New York, USA","court":"Court )" +
                    QByteArray::number(pick(17)) +
                    R"("},"format":{"regulation":{"periods":3}},"notes":[{"text":"Someone leads someone 6-1 6-7 (3-7) 2-2","type":"event"}],"broadcasts":[],"broadcast":"","geoBroadcasts":[{"type":{"id":"1","shortName":"TV"},"market":{"id":"1","type":"National"},"media":{"shortName":"ESPN"},"lang":"en","region":"us"}],"highlights":[],)" +
                    R"("round":{"id":"1","displayName":"Round )" + QByteArray::number(1 + pick(4)) +
                    R"("},"competitors":[)";
                for (int side = 0; side < 2; ++side) {
                    if (side)
                        out += ',';
                    // The first side gets order 2 and the second order 1. Only the first side of a
                    // finished match is marked winner, and only the second side of a live one has
                    // possession.
                    out += R"({"id":"15548","uid":"s:850~a:15548","type":"athlete","order":)" +
                           QByteArray::number(2 - side) + R"(,"homeAway":"away","winner":)" +
                           (phase == 2 && side == 0 ? "true" : "false") + R"(,"possession":)" +
                           (phase == 1 && side == 1 ? "true" : "false") +
                           R"(,"curatedRank":{"current":)" + QByteArray::number(1 + pick(300)) +
                           "},";
                    out += R"("linescores":[)";
                    for (int s = 0; s < sets; ++s) {
                        if (s)
                            out += ',';
                        // Games are drawn from 0 to 7 and written with a decimal, such as 6.0.
                        // Each side is drawn on its own, so scores need not fit together and both
                        // sides may be marked as winning the same set.
                        out += R"({"value":)" + QByteArray::number(pick(8)) + ".0";
                        if (pick(4) == 0)
                            out += R"(,"tiebreak":)" + QByteArray::number(pick(10));
                        out += R"(,"winner":)" + QByteArray(pick(2) ? "true" : "false") + "}";
                    }
                    out += "],";
                    // Each call draws a new name and flag, for example "Ana Novak" with the short
                    // name "A. Novak". The returned text is a complete object, so it serves both
                    // as a lone athlete and as a roster element.
                    const auto athlete = [&] {
                        const char* g1 = given[pick(8)];
                        const char* f1 = family[pick(10)];
                        return R"({"guid":"e1648a7e-387a-34d1-8eec-832f42bda61a","displayName":")" +
                               QByteArray(g1) + ' ' + f1 + R"(","shortName":")" +
                               QByteArray(g1).left(1) + ". " + f1 + R"(","fullName":")" + g1 + ' ' +
                               f1 +
                               R"(","flag":{"href":"https://a.espncdn.com/i/teamlogos/countries/500/)" +
                               flags[pick(9)] +
                               R"(.png","alt":"Country","rel":["country-flag"]},"links":[{"language":"en-US","rel":["playercard","desktop","athlete"],"href":"https://www.espn.com/tennis/player/_/id/15548/someone","text":"Player Card","shortText":"Player Card","isExternal":false,"isPremium":false}]})";
                    };
                    if (doubles)
                        out += R"("roster":{"displayName":"A. One / B. Two","athletes":[)" +
                               athlete() + ',' + athlete() + "]}";
                    else
                        out += R"("athlete":)" + athlete();
                    out += R"(,"statistics":[]})";
                }
                out +=
                    R"(],"situation":{"onFirst":false},"tournamentId":363,"type":{"id":"1","text":"Singles","slug":"x"},"wasSuspended":false})";
            }
            // Closes the competitions array and its grouping; the same two brackets below close
            // the groupings with their event, then the events with the document.
            out += "]}";
        }
        out += "]}";
    }
    out += "]}";
    return out;
}

} // namespace rl::bench
