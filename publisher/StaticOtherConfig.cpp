/*
 * Derives the language name from the locale variables; the first non-empty one decides alone, even
 * when its language is unknown.
 */
#include "publisher/StaticOtherConfig.h"

#include <cstdlib>

std::string StaticOtherConfig::SystemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string locale = value;
        if (locale.rfind("zh", 0) == 0) {
            // "zh_TW.UTF-8" contains TW and is traditional; "zh_CN.UTF-8" has none of the three
            // marks and is simplified.
            bool traditional = locale.find("TW") != std::string::npos ||
                               locale.find("HK") != std::string::npos ||
                               locale.find("Hant") != std::string::npos;
            return traditional ? "ChineseTraditional" : "ChineseSimplified";
        }
        if (locale.rfind("en", 0) == 0 || locale == "C" || locale == "POSIX") return "English";
        return "Unknown";
    }
    return "Unknown";
}
