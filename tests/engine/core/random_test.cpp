// The random source's outputs are pinned: maps of random levels, the built-in player and the
// committed state hashes all depend on them staying the same for a seed.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/core/Random.h"

namespace {

TEST(RandomStream, GivesThePinnedSequenceForASeed) {
    RandomStream s(1);
    EXPECT_EQ(s.NextU64(), 0xb3f2af6d0fc710c5ULL);
    EXPECT_EQ(s.NextU64(), 0x853b559647364ceaULL);
    EXPECT_EQ(s.NextU64(), 0x92f89756082a4514ULL);
}

TEST(RandomStream, RangesGiveThePinnedValuesForASeed) {
    RandomStream f(42);
    const float floats[] = {-1.9548907279968262f, -0.03662848472595215f, 1.9202818870544434f,
                            3.5105042457580566f, 3.946725368499756f};
    for (float want : floats) EXPECT_EQ(f.Uniform(-2.5f, 4.0f), want);

    RandomStream i(42);
    std::vector<int> got;
    for (int k = 0; k < 10; ++k) got.push_back(i.RangeInclusive(-3, 3));
    EXPECT_EQ(got, (std::vector<int>{-3, -1, 1, 3, 3, 2, 2, 2, 2, 1}));
}

TEST(RandomStream, RangesKeepTheirEnds) {
    RandomStream s(7);
    bool sawMin = false, sawMax = false;
    for (int k = 0; k < 2000; ++k) {
        int v = s.RangeInclusive(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 3);
        sawMin |= v == 0;
        sawMax |= v == 3;
        float f = s.Uniform(0.25f, 0.5f);
        ASSERT_GE(f, 0.25f);
        ASSERT_LT(f, 0.5f);
    }
    EXPECT_TRUE(sawMin && sawMax);
    // Degenerate and extreme ranges.
    EXPECT_EQ(s.RangeInclusive(5, 5), 5);
    EXPECT_EQ(s.RangeInclusive(5, 4), 5);
    EXPECT_EQ(s.Uniform(2.0f, 2.0f), 2.0f);
    EXPECT_EQ(s.Uniform(2.0f, 1.0f), 2.0f);
    for (int k = 0; k < 100; ++k) {
        int v = s.RangeInclusive(INT_MIN, INT_MAX);
        (void)v;  // any int; it must not overflow (the sanitizer build checks)
    }
}

TEST(Random, IsAStreamThatOthersDoNotShift) {
    Random::InitState(9);
    RandomStream same(9), own(123);
    own.NextU64();
    EXPECT_EQ(Random::NextU64(), same.NextU64());
    EXPECT_EQ(Random::Uniform(0, 10), same.Uniform(0, 10));
    EXPECT_EQ(Random::RangeInclusive(1, 6), same.RangeInclusive(1, 6));
    for (int w = 0; w < 4; ++w) EXPECT_EQ(Random::source().state()[w], same.state()[w]);
}

}  // namespace
