#pragma once
// The result panels' own event names.
#include "publisher/EventNames.h"

namespace ResultsNames {

inline constexpr const char* kClickX2Money = "click_x2_money";
inline constexpr const char* kClickBtnNoContinue = "click_btn_no_continue";

inline constexpr EventRow kEventRows[] = {
    {kClickX2Money, EventRow::Channel::Developer},
    {kClickBtnNoContinue, EventRow::Channel::Developer},
};

}  // namespace ResultsNames
