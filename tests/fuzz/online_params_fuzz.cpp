// Online-parameter values as the remote source or the store hands them over (any text), read as the
// engine side reads them. The input's first line is a key of its own, the rest the value. What must
// hold: no crash; an integer read gives a value within the key's range or refuses with a reason; a
// number read is finite.
#include <cmath>
#include <string>
#include <vector>

#include "publisher/MRXParams.h"
#include "publisher/MRXTypes.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string text = fuzz::Text(data, size);
    const size_t newline = text.find('\n');
    const std::string value = newline == std::string::npos ? text : text.substr(newline + 1);

    std::vector<std::string> keys;
    if (newline != std::string::npos) keys.push_back(text.substr(0, newline));
    for (const OnlineParamTable* table : {&MirraInnerParams::OnlineParamDic(), &MRXParams::OnlineParamDic()})
        for (const auto& entry : *table) keys.push_back(entry.first);

    for (const std::string& key : keys) {
        int v = 0;
        std::string problem;
        if (ParseOnlineInt(key, value, v, problem)) {
            FUZZ_CHECK(problem.empty(), "a value was taken with a problem");
            int min = 0, max = 0;
            if (OnlineParamIntRange(key, min, max))
                FUZZ_CHECK(v >= min && v <= max, "a value out of its range");
            int plain = 0;
            FUZZ_CHECK(ParseDecimalInt(value, plain) && plain == v, "a value changed on the way in");
        } else {
            FUZZ_CHECK(!problem.empty(), "a refusal without a reason");
        }
    }
    float f = 0;
    if (ParseOnlineFloat(value, f)) FUZZ_CHECK(std::isfinite(f), "a number that is not finite");
    return 0;
}
