// The state hash tells apart states that differ and only those.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "engine/core/StateHash.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/EngineFixture.h"

namespace {

// Uses a fresh hasher for each value, so the result depends on v alone and two results can be
// compared directly.
uint64_t HashOf(float v) {
    StateHasher h;
    h.AddFloat(v);
    return h.value();
}

TEST(StateHasher, FloatsCountBitForBitButZeroAndNaNOnce) {
    // The two zeros compare equal but differ in their sign bit, so hashing the raw bits would tell
    // them apart.
    EXPECT_EQ(HashOf(0.0f), HashOf(-0.0f));
    EXPECT_EQ(HashOf(std::numeric_limits<float>::quiet_NaN()),
              HashOf(-std::numeric_limits<float>::quiet_NaN()));
    EXPECT_NE(HashOf(1.0f), HashOf(std::nextafter(1.0f, 2.0f)));
    // The smallest value above zero must not be folded into zero along with -0.0f.
    EXPECT_NE(HashOf(0.0f), HashOf(std::numeric_limits<float>::denorm_min()));
}

TEST(StateHasher, OrderAndTextBoundariesCount) {
    StateHasher a, b, c, d;
    // Both hashers receive the characters "abc" in the same order; only the place of the split
    // differs, so something besides the characters has to enter the hash.
    a.AddText("ab");
    a.AddText("c");
    b.AddText("a");
    b.AddText("bc");
    EXPECT_NE(a.value(), b.value());
    c.AddInt(1);
    c.AddInt(2);
    d.AddInt(2);
    d.AddInt(1);
    EXPECT_NE(c.value(), d.value());
    EXPECT_EQ(HashHex(0x0123456789abcdefULL), "0123456789abcdef");
    // Leading zeros are kept: the text has 16 digits for any value.
    EXPECT_EQ(HashHex(0), "0000000000000000");
}

TEST_F(EngineTest, EngineStateHashFollowsPosesBodiesAndTheRandomSource) {
    GameObject* a = GameObject::Create("a");
    GameObject* child = GameObject::Create("child", a->transform());
    child->transform()->SetLocalPosition({0, 1, 0});
    const EngineStateHash start = HashEngineState();
    EXPECT_EQ(HashEngineState().transforms, start.transforms);  // reading changes nothing

    // A pose a few ulps away is another state.
    a->transform()->SetPosition({std::nextafter(0.0f, 1.0f), 0, 0});
    EXPECT_NE(HashEngineState().transforms, start.transforms);
    // Going back to the exact pose must bring back the starting hash, so it may depend on the
    // present state only and not on how many changes led there.
    a->transform()->SetPosition({0, 0, 0});
    EXPECT_EQ(HashEngineState().transforms, start.transforms);

    // Inactive objects are not part of the state; a renamed one is another object.
    child->SetActive(false);
    EXPECT_NE(HashEngineState().transforms, start.transforms);
    // Reactivated before the rename, so the next difference comes from the name alone.
    child->SetActive(true);
    child->name = "other";
    EXPECT_NE(HashEngineState().transforms, start.transforms);
    // Put back because the transforms are compared with the start once more below.
    child->name = "child";

    Random::NextU64();
    EXPECT_NE(HashEngineState().random, start.random);
    EXPECT_EQ(HashEngineState().transforms, start.transforms);

    // A falling body changes its part.
    GameObject* box = GameObject::Create("box");
    box->AddComponent<BoxCollider>();
    box->AddComponent<Rigidbody>();
    // Taken when the box already has its body, so a later difference comes from its fall and not
    // from its being added.
    const uint64_t resting = HashEngineState().bodies;
    Step(5);
    EXPECT_NE(HashEngineState().bodies, resting);
}

}  // namespace
