#pragma once
// What the engine-side ad stack reports about an ad.
#include <string>

enum class MirraVideoStatus { SUCCESS = 0, FAIL = 1, CANCEL = 2, SHOW = 3, CLOSE = 4 };
enum class MirraIntersitialStatus { SHOW = 0, FAIL = 1, CLOSE = 2 };

const char* MirraVideoStatusName(MirraVideoStatus status);
const char* MirraIntersitialStatusName(MirraIntersitialStatus status);

// Where a rewarded video was asked for; analytics use ClickPlace.
struct MirraVideoPlace {
    std::string ClickPlace;
    std::string ShowPlace;
    std::string RewardPlace;
};
