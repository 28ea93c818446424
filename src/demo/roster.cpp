#include "demo/roster.h"

#include <cstring>

namespace rl::Roster {

SimulatedMatch::Player player(const char* key) {
    struct Entry {
        const char* key;
        const char* name;
        const char* ioc;
        int seed; // 0: none
    };
    // Made-up names that belong to no real player.
    static constexpr Entry entries[] = {
        {"M1", "Matteo Brancolini", "ita", 1},        {"M2", "Álvaro Quintanilla", "esp", 2},
        {"M3", "Tyler Brookhaven", "usa", 6},         {"M4", "Davide Ferraccio", "ita", 0},
        {"M5", "Lukas Steinwald", "ger", 3},          {"M6", "Caleb Ashworth", "usa", 5},
        {"M7", "Magnus Holmgaard", "den", 0},         {"M8", "Dmitri Varlamenko", "rus", 5},
        {"W1", "Catalina Verdejo", "chi", 0},         {"W2", "Lucía Ferrer Salvatierra", "esp", 4},
        {"W3", "Sofía Lanzarotti", "arg", 0},         {"W4", "Valentina Obregozo", "arg", 6},
        {"W5", "Martina Cabral Ibarzábal", "arg", 2}, {"W6", "Tereza Hromádková", "cze", 0},
        {"W7", "Alesia Kavalchuk", "blr", 1},         {"W8", "Madison Whitcombe", "usa", 3},
        {"W9", "Eleni Papadraki", "gre", 0},
    };
    for (const Entry& e : entries) {
        if (std::strcmp(e.key, key) == 0)
            return {QString::fromUtf8(e.name), QString::fromLatin1(e.ioc),
                    e.seed ? std::optional<std::int64_t>(e.seed) : std::nullopt};
    }
    return {};
}

} // namespace rl::Roster
