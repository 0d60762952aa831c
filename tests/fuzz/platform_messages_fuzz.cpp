// Messages of the platform ad SDK (one a line: a name, a tab, the text). What must hold: no crash;
// a known name runs exactly its own slot, with the text where the slot takes one; an unknown name
// runs none and costs one log line.
#include <map>
#include <set>
#include <string>

#include "publisher/MRUniversalFunc.h"
#include "publisher/MRiOSAdManager.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    static const std::vector<std::string> names = MRiOSAdManager::MessageNames();
    static const std::set<std::string> known(names.begin(), names.end());
    int hits = 0;
    std::string lastText;
    bool textSlot = false;
    for (const MRUniversalFunc::Slot& s : MRUniversalFunc::Slots()) {
        if (s.action)
            *s.action = [&] {
                ++hits;
                textSlot = false;
            };
        if (s.textAction)
            *s.textAction = [&](const std::string& t) {
                ++hits;
                textSlot = true;
                lastText = t;
            };
    }
    const std::string input = fuzz::Text(data, size);
    size_t start = 0;
    while (start <= input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        const std::string line = input.substr(start, end - start);
        start = end + 1;
        const size_t tab = line.find('\t');
        const std::string name = line.substr(0, tab);
        const std::string text = tab == std::string::npos ? "" : line.substr(tab + 1);
        hits = 0;
        fuzz::ResetLogCount();
        const bool taken = MRiOSAdManager::Dispatch(name, text);
        FUZZ_CHECK(taken == (known.count(name) == 1), "a name routed the wrong way");
        FUZZ_CHECK(hits == (taken ? 1 : 0), "a message ran the wrong number of slots");
        if (taken && textSlot) FUZZ_CHECK(lastText == text, "a slot got another text");
        FUZZ_CHECK(fuzz::LogLinesSinceReset() <= (taken ? 0u : 1u), "a message flooded the log");
    }
    MRUniversalFunc::Clear();
    return 0;
}
