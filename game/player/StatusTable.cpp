/*
 * Maps an amount of money to a row of a fixed five-step table and to how far the bar is filled
 * within that step, and gives each step its label text.
 */
#include "game/player/StatusTable.h"

#include "game/player/PlayerStatus.h"

namespace {
const StatusRow kRows[5] = {
    {0, 0, {1, 0, 0, 1}, 1.0f, "ChangeHobo"},
    {1, 0, {1, 0.4231318f, 0, 1}, 1.15f, "ChangePoor"},
    {2, 0, {1, 0.92156863f, 0.015686275f, 1}, 1.25f, "ChangeDecent"},
    {3, 0, {0, 1, 0, 1}, 1.35f, "ChangeRich"},
    {4, 0, {0.2042542f, 0.5936428f, 0.9622642f, 1}, 1.5f, "ChangeBillionare"},
};
}  // namespace

// A status outside 0 to 4 gets row 0, so the index stays inside the table.
StatusRow StatusRowOf(int status) {
    return kRows[status >= 0 && status <= 4 ? status : 0];
}

StatusRow EvaluateStatus(int m) {
    StatusRow row;
    if (m <= 525) {
        row = kRows[0];
        // Dividing by the width of the step restarts the bar at each threshold: 263 gives 0.5, 525
        // almost 1, and 526 is 0 in the next row.
        row.fill = m / 526.0f;
    } else if (m <= 1051) {
        row = kRows[1];
        row.fill = (m - 526) / 526.0f;
    } else if (m <= 1578) {
        row = kRows[2];
        row.fill = (m - 1052) / 527.0f;
    } else if (m <= 1999) {
        row = kRows[3];
        row.fill = (m - 1579) / 421.0f;
    } else {
        row = kRows[4];
        // The top step has no upper end; the bar is full at 3000 and the cap below holds it there.
        row.fill = (m - 2000) / 1000.0f;
    }
    if (row.fill > 1) row.fill = 1;
    return row;
}

std::string PlayerStatusName(PlayerStatus status) {
    switch (status) {
        case PlayerStatus::拾荒者:
            return "拾荒者";
        case PlayerStatus::贫民:
            return "贫民";
        case PlayerStatus::平民:
            return "平民";
        case PlayerStatus::土豪:
            return "土豪";
        case PlayerStatus::亿万富翁:
            return "亿万富翁";
    }
    return {};
}
