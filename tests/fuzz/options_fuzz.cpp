// The command line: the input is split at NUL bytes into the arguments. What must hold: no crash
// and no exception; a refused line answers exit code 2; an accepted one holds values in range.
#include <cstdio>
#include <vector>

#include "app/Options.h"
#include "autoplay/SideGames.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    // --help prints to stdout; usage errors stay on stderr, where libFuzzer reports too.
    static FILE* quiet = std::freopen("/dev/null", "w", stdout);
    (void)quiet;
    std::vector<std::string> words{"notedash"};
    std::string word;
    for (size_t i = 0; i < size && words.size() < 24; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (!word.empty()) words.push_back(word);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    Options o;
    std::optional<int> code = ParseOptions(static_cast<int>(words.size()), argv.data(), o);
    if (code) {
        FUZZ_CHECK(*code == 0 || *code == 2, "an exit code other than 0 (help) or 2");
        return 0;
    }
    FUZZ_CHECK(o.frames == -1 || (o.frames >= 1 && o.frames <= (1 << 30)), "frames out of range");
    FUZZ_CHECK(!o.level || (*o.level >= 1 && *o.level <= (1 << 30)), "level out of range");
    FUZZ_CHECK(o.windowWidth >= 64 && o.windowWidth <= 8192 && o.windowHeight >= 64 && o.windowHeight <= 8192,
               "window size out of range");
    FUZZ_CHECK(!o.gold || *o.gold >= 0, "gold below 0");
    FUZZ_CHECK(o.side.empty() || SideGames::Find(o.side), "a side game that is not built");
    return 0;
}
