/*
 * Checks how top and bottom insets become a safe-area rectangle, and how that rectangle holds up
 * through resizes, an explicit override, bad input and a reset.
 */
#include <gtest/gtest.h>

#include "engine/gui/Screen.h"
#include "tests/support/EngineFixture.h"

namespace {

class SafeAreaTest : public EngineTest {};

TEST_F(SafeAreaTest, InsetsGiveTheSafeAreaAcrossResolutionChanges) {
    Screen::SetResolution(1080, 2400);
    Screen::SetSafeAreaInsets(120, 48);
    // The rectangle starts at the bottom inset, y = 48, and its height is 2400 - 120 - 48 = 2232.
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 48, 1080, 2232}));
    Screen::SetResolution(1080, 2000);  // the window resized: the strips stay
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 48, 1080, 1832}));
    Screen::SetSafeArea({0, 0, 1080, 1900});  // an explicit rectangle wins until the next resolution
    EXPECT_EQ(Screen::safeArea().height, 1900);
    Screen::SetResolution(1080, 2400);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 48, 1080, 2232}));
    // The insets need 120 + 48 = 168 pixels, more than this height.
    Screen::SetResolution(1080, 150);  // too small for them: the whole screen
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 150}));
    Screen::SetResolution(1080, 2400);
    // After a bad pair the whole screen is expected, not the earlier 120 and 48.
    for (auto [top, bottom] : {std::pair{-1.0f, 0.0f}, {0.0f, 1e9f}, {1.0f / 0.0f, 0.0f}}) {
        Screen::SetSafeAreaInsets(top, bottom);
        EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 2400}));
    }
    EXPECT_TRUE(log->Contains("Screen.SetSafeAreaInsets(-1, 0) refused"));
    Screen::SetSafeAreaInsets(100, 0);
    Screen::Reset();
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 540, 960}));
}

}  // namespace
