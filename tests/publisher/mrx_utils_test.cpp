/*
 * Checks the small helpers over stored preferences and dates: key prefixing, one-time flags, the
 * new-user day and date parsing. The fixture's clock starts at 2024-03-10 12:00:00 and the tests
 * advance it by hand, so the expected dates and the one-day limit are exact.
 */
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "publisher/MRXUtils.h"
#include "tests/support/ServiceLayerFixture.h"

namespace {

using MRXUtilsTest = ServiceLayerTest;

TEST_F(MRXUtilsTest, KeysAreStoredWithThePrefix) {
    MRXUtils::SavePlayerPrefsIntByKeyValue("IV1ReachTimes", 4);
    MRXUtils::SavePlayerPrefsStringByKeyValue("IV1_PerM", "5");
    EXPECT_EQ(PlayerPrefs::GetInt("Mirra_IV1ReachTimes", 0), 4);
    EXPECT_EQ(PlayerPrefs::GetString("Mirra_IV1_PerM", ""), "5");
    // The bare key must stay unused, since other code may read preferences directly and has to add
    // the prefix itself.
    EXPECT_FALSE(PlayerPrefs::HasKey("IV1ReachTimes"));
    EXPECT_EQ(MRXUtils::GetPlayerPrefsIntByKey("IV1ReachTimes", 0), 4);
    EXPECT_EQ(MRXUtils::GetPlayerPrefsIntByKey("IV2ReachTimes", 9), 9);
}

// The first call both answers and stores 1 under the prefixed key, so asking uses up the answer.
// The flag lies in the preferences and therefore survives RestartGame.
TEST_F(MRXUtilsTest, IfFirstCheckIsTrueExactlyOncePerKeyAcrossRestarts) {
    EXPECT_TRUE(MRXUtils::IfFirstCheckPlayerPrefs("hasshowreview"));
    EXPECT_FALSE(MRXUtils::IfFirstCheckPlayerPrefs("hasshowreview"));
    EXPECT_TRUE(MRXUtils::IfFirstCheckPlayerPrefs("HasFirstShowIV1"));
    EXPECT_EQ(PlayerPrefs::GetInt("Mirra_hasshowreview", 0), 1);
    RestartGame();
    EXPECT_FALSE(MRXUtils::IfFirstCheckPlayerPrefs("hasshowreview"));
    EXPECT_FALSE(MRXUtils::IfFirstCheckPlayerPrefs("HasFirstShowIV1"));
}

TEST_F(MRXUtilsTest, ANewUserStaysNewForADay) {
    EXPECT_TRUE(MRXUtils::isNewUser());
    EXPECT_TRUE(log->Contains("存的值为空，为新用户"));
    MRXUtils::SaveCurrTime2PlayerPrefs("FirstLoginTime");
    EXPECT_EQ(PlayerPrefs::GetString("Mirra_FirstLoginTime", ""), "2024-03-10 12:00:00");
    // A day is 1440 * 60 = 86400 s. At 86399 s the user is still new; the next second makes
    // exactly 86400 and ends it.
    Clock::Advance((1440LL * 60 - 1) * 1000);
    EXPECT_TRUE(MRXUtils::isNewUser());
    EXPECT_TRUE(log->Contains("是新用户"));
    Clock::Advance(1000);
    EXPECT_FALSE(MRXUtils::isNewUser());
    EXPECT_TRUE(log->Contains("不是新用户了"));
}

TEST_F(MRXUtilsTest, StoredDateTimesParseBackAndBadOnesReadAs1990) {
    std::tm none = MRXUtils::GetDateTimeFromPlayerPrefs("FirstLoginTime");
    // tm_year counts from 1900 and tm_mon from 0, so 90, 0 and 1 mean 1 January 1990. A missing
    // date and an unreadable one both give this value.
    EXPECT_EQ(none.tm_year, 90);
    EXPECT_EQ(none.tm_mon, 0);
    EXPECT_EQ(none.tm_mday, 1);
    MRXUtils::SaveCurrTime2PlayerPrefsWithStringDate("FirstLoginTime", "2023-12-31 23:59:58");
    std::tm t = MRXUtils::GetDateTimeFromPlayerPrefs("FirstLoginTime");
    EXPECT_EQ(MRXUtils::FormatDateTime(t), "2023-12-31 23:59:58");
    MRXUtils::SaveCurrTime2PlayerPrefsWithStringDate("FirstLoginTime", "last tuesday");
    EXPECT_EQ(MRXUtils::GetDateTimeFromPlayerPrefs("FirstLoginTime").tm_year, 90);
    EXPECT_TRUE(log->Contains("is unreadable"));
}

TEST_F(MRXUtilsTest, SmallHelpers) {
    // A difference of 5e-7 counts as equal and 2e-6 doesn't, so the tolerance lies between them.
    EXPECT_TRUE(MRXUtils::equalDouble(1.0, 1.0 + 5e-7));
    EXPECT_FALSE(MRXUtils::equalDouble(1.0, 1.0 + 2e-6));
    EXPECT_TRUE(MRXUtils::FloatEqual(0.5f, 0.5f));
    EXPECT_EQ(MRXUtils::GetTodayDataStr(), "2024-03-10");
    EXPECT_FALSE(MRXUtils::WillPlayInterstitial(true));
}

}  // namespace
