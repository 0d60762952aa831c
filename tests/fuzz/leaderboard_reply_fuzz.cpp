// A leaderboard server's reply body as the game's client decodes it. What must hold: decoding
// never crashes; a failed decode leaves the record untouched; an accepted record has every
// number in range and survives an encode and decode unchanged.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "wire/Leaderboard.h"

// Stands alone (no game library): a broken promise aborts, which libFuzzer records with the input.
#define FUZZ_CHECK(cond, what)                                       \
    do {                                                             \
        if (!(cond)) {                                               \
            std::fprintf(stderr, "%s\n", std::string(what).c_str()); \
            std::abort();                                            \
        }                                                            \
    } while (0)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = std::string(reinterpret_cast<const char*>(data), size);
    wire::PlayerData out;
    out.top_global = 12345;
    std::string error;
    if (!wire::DecodePlayerData(text, out, error)) {
        FUZZ_CHECK(out.top_global == 12345 && out.data.empty(), "a failed decode changed the record");
        FUZZ_CHECK(!error.empty(), "a failed decode without a reason");
        return 0;
    }
    for (const wire::Infor& row : out.data)
        FUZZ_CHECK(row.level >= 0 && row.level <= wire::kMaxLevel && row.money <= wire::kMaxMoney &&
                       row.money >= -wire::kMaxMoney - 1,
                   "a number out of range was accepted");
    wire::PlayerData back;
    FUZZ_CHECK(wire::DecodePlayerData(wire::EncodePlayerData(out), back, error),
               "an encoded record does not decode");
    FUZZ_CHECK(wire::EncodePlayerData(back) == wire::EncodePlayerData(out),
               "a record changed on the way back");
    return 0;
}
