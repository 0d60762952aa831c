#include "net/LogEventApi.h"

#include <fmt/format.h>

#include "data/GameRes.h"

namespace {
const char* Name(TypeDif t) {
    switch (t) {
        case TypeDif::Easy:
            return "Easy";
        case TypeDif::Normal:
            return "Normal";
        case TypeDif::Hard:
            return "Hard";
    }
    return "Normal";
}
const char* Name(LevelPassStatus s) {
    static const char* names[] = {"Play", "PlayBonus", "PlayAgain", "Skip", "Win",
                                  "Lose", "EndBonus",  "Die",       "Skin"};
    int i = static_cast<int>(s);
    return i >= 0 && i < 9 ? names[i] : "Play";
}
}  // namespace

LogEventApi& LogEventApi::Instance() {
    static LogEventApi instance;
    return instance;
}

void LogEventApi::logLevel(int lv, TypeDif typeDif, LevelPassStatus passLevelStatus,
                           const std::string& where) {
    records.push_back(fmt::format(
        "{{\"level\":{},\"levelDifficulty\":\"{}\",\"duration\":\"{}\","
        "\"passLevelStatus\":\"{}\",\"where\":\"{}\"}}",
        lv, Name(typeDif), static_cast<int>(GameRes::duarationPlayLv), Name(passLevelStatus), where));
}
