/*
 * Builds made-up player records to fill a leaderboard, drawing names, countries and money from one
 * generator seeded by the caller.
 */
#include "server/Rivals.h"

#include <cmath>
#include <random>
#include <string>

namespace server {

std::vector<PlayerRecord> GenerateRivals(int count, std::uint32_t seed) {
    static const char* syllables[] = {"ka", "ri", "mo", "lu", "ze", "ta", "ni", "vo", "sa", "pe", "do", "mi"};
    static const char* countries[] = {"us", "gb", "de", "fr", "es", "it", "br", "mx", "ca", "jp", "kr", "cn",
                                      "in", "ru", "tr", "vn", "th", "id", "ph", "pl", "nl", "se", "ar", "au"};
    std::mt19937 rng(seed);
    std::vector<PlayerRecord> out;
    for (int i = 0; i < count; ++i) {
        PlayerRecord r;
        std::string name = "Bot ";
        name += syllables[rng() % 12];
        name += syllables[rng() % 12];
        // Index 4 is the first letter after "Bot ", so "kari" becomes "Kari".
        name[4] = static_cast<char>(name[4] - 'a' + 'A');
        name += std::to_string(i % 100);
        r.userId = "rival:" + std::to_string(i);
        r.name = name;
        r.country = countries[rng() % (sizeof countries / sizeof *countries)];
        // A long tail: most rivals hold a few thousand, a handful a few hundred thousand.
        double u = std::uniform_real_distribution<double>(0.0, 1.0)(rng);
        // Squaring u pushes values towards the low end: u = 0.5 gives 200 * 2000^0.25, about 1337,
        // and u near 1 approaches 400000. Money 1337 then gives level 1 + 6 = 7.
        r.money = static_cast<std::int64_t>(200.0 * std::pow(2000.0, u * u));
        r.level = 1 + static_cast<int>(std::sqrt(static_cast<double>(r.money)) / 6.0);
        // Marks a first write, which the stores accept only for an unused id.
        r.version = 1;
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace server
