#pragma once
// The runner's status ladder. The member names are the texts the status label shows.
#include <string>

enum class PlayerStatus : int {
    拾荒者 = 0,    // hobo
    贫民 = 1,      // poor
    平民 = 2,      // decent
    土豪 = 3,      // rich
    亿万富翁 = 4,  // billionaire
};

// The label text of a status ("拾荒者" ... "亿万富翁"); empty for a value outside 0..4.
std::string PlayerStatusName(PlayerStatus status);
