// The pieces under the endpoints: the wire record's decoder, the ceiling's arithmetic, the rank
// index, tokens and the rate limiter.
#include <gtest/gtest.h>

#include "server/Ceiling.h"
#include "server/RankIndex.h"
#include "server/RateLimiter.h"
#include "server/Token.h"
#include "wire/Leaderboard.h"

namespace {

TEST(WireTest, DecodesRepliesAndRefusesWrongShapes) {
    wire::PlayerData d;
    std::string error;
    ASSERT_TRUE(wire::DecodePlayerData(
        R"({"top_global":3,"top_country":1,"status":0,"data":[{"userId":"a","name":"A","country":"us","money":5,"level":2}]})",
        d, error));
    EXPECT_EQ(d.top_global, 3);
    ASSERT_EQ(d.data.size(), 1u);
    EXPECT_EQ(d.data[0].money, 5);
    // d still holds the previous reply, so this also shows that a decode resets members that are
    // absent: the row is gone and top_global is back at -1.
    ASSERT_TRUE(wire::DecodePlayerData("{}", d, error));  // members may be missing
    EXPECT_TRUE(d.data.empty());
    EXPECT_EQ(d.top_global, -1);
    // Wrong types, text that is not a JSON object, and numbers out of range, among them
    // 99999999999, which does not fit in 32 bits.
    for (const char* bad : {"", "<html>", "[]", R"({"data":{}})", R"({"data":[1]})", R"({"top_global":"1"})",
                            R"({"data":[{"money":1e30}]})", R"({"data":[{"money":99999999999}]})",
                            R"({"data":[{"level":-5}]})", R"({"data":[{"name":7}]})"}) {
        wire::PlayerData keep;
        keep.top_global = 42;
        EXPECT_FALSE(wire::DecodePlayerData(bad, keep, error)) << bad;
        EXPECT_EQ(keep.top_global, 42) << "a failed decode leaves the record as it was";
    }
    wire::PlayerData round;
    round.top_global = 7;
    // Quotes need escaping and the name is three UTF-8 bytes, so both have to survive encoding and
    // decoding.
    round.data.push_back({"id \"q\"", "\xe5\x90\x8d", "cn", 12, 3, 1});
    round.token = "t";
    wire::PlayerData back;
    ASSERT_TRUE(wire::DecodePlayerData(wire::EncodePlayerData(round), back, error)) << error;
    EXPECT_EQ(back.data[0].userId, "id \"q\"");
    EXPECT_EQ(back.token, "t");
}

// Malformed UTF-8 gives -1 and not a partial count, so a caller can tell it from a real length.
TEST(WireTest, NamesCountCharactersNotBytes) {
    EXPECT_EQ(wire::Utf8Length("abc"), 3);
    EXPECT_EQ(wire::Utf8Length("\xe5\x90\x8d"), 1);
    EXPECT_EQ(wire::Utf8Length("\xed\xa0\x80"), -1);  // a surrogate
    EXPECT_EQ(wire::Utf8Length("\xe5\x90"), -1);      // cut short
    // Two-letter codes are taken in either case, but the word "default" only in lower case.
    EXPECT_TRUE(wire::IsValidCountry("US"));
    EXPECT_TRUE(wire::IsValidCountry("default"));
    EXPECT_FALSE(wire::IsValidCountry("Default"));
    EXPECT_EQ(wire::NormaliseCountry("Gb"), "gb");
}

// Each level above the old one, up to and including the new one, adds its number plus 625, and the
// sum is tripled: 1 to 3 gives 3 * (627 + 628) = 3765. Up to level one million the sum is about
// 1.5 trillion, which needs 64 bits.
TEST(CeilingTest, LevelPayIsTheSumOfTheBestRewards) {
    // Winning to level 2 pays at most 2 + 625, three times with the bonus.
    EXPECT_EQ(server::LevelPayBound(1, 2), 3 * (2 + 625));
    EXPECT_EQ(server::LevelPayBound(9, 11), 3 * (10 + 625 + 11 + 625));
    EXPECT_EQ(server::LevelPayBound(5, 5), 0);
    EXPECT_EQ(server::LevelPayBound(5, 3), 0);
    server::CeilingRules rules;
    // The level stays the same, so only time and slack add to the 100, and 10,500 ms count as ten
    // whole seconds.
    EXPECT_EQ(server::MoneyCeiling(rules, 100, 4, 4, 10'500), 100 + 10 * rules.perSecond + rules.slack);
    // With -1 there is no earlier write to measure from, so the time allowance comes from the new
    // level, here 3.
    EXPECT_EQ(
        server::MoneyCeiling(rules, 0, 1, 3, -1),
        server::LevelPayBound(1, 3) + 3 * rules.firstWriteSecondsPerLevel * rules.perSecond + rules.slack);
    // A level of a million does not overflow.
    EXPECT_GT(server::MoneyCeiling(rules, 0, 1, wire::kMaxLevel, -1), 0);
}

// Put on a known id replaces its record. When a moves from "us" to "de" with 40 it must vanish
// from its old board and old rank, and the size stays 3.
TEST(RankIndexTest, PositionsAndRangesFollowMoves) {
    server::RankIndex index;
    index.Put({"a", "A", "us", 10, 1, 0});
    index.Put({"b", "B", "de", 30, 1, 0});
    index.Put({"c", "C", "us", 30, 1, 0});
    EXPECT_EQ(index.Position("", "c"), 1);  // ties: the larger id first
    EXPECT_EQ(index.Position("", "b"), 2);
    EXPECT_EQ(index.Position("us", "a"), 2);
    EXPECT_EQ(index.Position("de", "a"), -1);
    EXPECT_EQ(index.Position("", "zz"), -1);
    index.Put({"a", "A2", "de", 40, 2, 0});
    EXPECT_EQ(index.Position("", "a"), 1);
    EXPECT_EQ(index.Position("us", "a"), -1);
    EXPECT_EQ(index.Position("de", "a"), 1);
    // The start counts from 0 while top counts from 1, so start 1 yields top 2. Five rows are
    // asked for, but only c and b remain after a.
    auto rows = index.Range("", 1, 5);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].userId, "c");
    EXPECT_EQ(rows[0].top, 2);
    EXPECT_TRUE(index.Range("", 3, 5).empty());
    EXPECT_TRUE(index.Range("jp", 0, 5).empty());
    EXPECT_EQ(index.Size(), 3);
}

// The token is 32 characters and its hash 64, so the two cannot be mixed up by length. An empty
// hash refuses even a real token.
TEST(TokenTest, TokensAreRandomAndOnlyTheirHashMatches) {
    std::string a = server::NewToken(), b = server::NewToken();
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
    std::string h = server::HashToken(a);
    EXPECT_EQ(h.size(), 64u);
    EXPECT_TRUE(server::TokenMatches(a, h));
    EXPECT_FALSE(server::TokenMatches(b, h));
    EXPECT_FALSE(server::TokenMatches(a, ""));
}

TEST(RateLimiterTest, BucketsRefillAndStayBounded) {
    // Two requests per second with a burst of 2. The time in milliseconds is passed in by the
    // caller, so the test needs no sleeping.
    server::RateLimiter limiter(2.0, 2.0, 16);
    EXPECT_TRUE(limiter.Allow("x", 0));
    EXPECT_TRUE(limiter.Allow("x", 0));
    EXPECT_FALSE(limiter.Allow("x", 0));
    // The wait is really half a second, but it is given in whole seconds and rounded up, never
    // down to 0.
    EXPECT_EQ(limiter.RetryAfter("x", 0), 1);
    EXPECT_TRUE(limiter.Allow("x", 500));  // one token back after half a second
    // A thousand keys go through a limiter built with 16 as its last argument, and a new key must
    // still be let through afterwards.
    for (int i = 0; i < 1000; ++i) limiter.Allow("k" + std::to_string(i), 1000 + i);
    EXPECT_TRUE(limiter.Allow("fresh", 5000));
    // A rate of 0 switches limiting off: all hundred calls pass at the same instant despite a
    // burst of 1.
    server::RateLimiter off(0, 1);
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(off.Allow("y", 0));
}

}  // namespace
