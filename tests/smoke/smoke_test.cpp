/*
 * Runs programs on a virtual X display, has each write a PNG, and judges the result by sampling
 * pixels. The scene program also prints where its parts landed on stdout; that text becomes named
 * points and regions, which then say where in the loaded picture to sample. Colour checks average
 * a small square, text checks count or compare pixels, and the game check needs only its own
 * screenshot. Thresholds are loose, so small rendering differences pass.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"
#include "tests/support/Process.h"

namespace {

bool HaveXvfb() {
    return RunCommand("command -v xvfb-run >/dev/null 2>&1 && command -v xauth >/dev/null 2>&1").exitCode ==
           0;
}

// The screen is as large as the pictures the tests expect, and -a picks a free display number, so
// runs side by side don't collide.
std::string UnderXvfb(const std::string& command) {
    return "xvfb-run -a -s '-screen 0 540x960x24' " + command;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;

    bool Load(const std::string& path) {
        int n = 0;
        // The final 4 forces RGBA whatever the file holds, which is why the size and index
        // arithmetic can count on four bytes per pixel; n only receives the file's own channel
        // count.
        unsigned char* px = stbi_load(path.c_str(), &width, &height, &n, 4);
        if (!px) return false;
        rgba.assign(px, px + static_cast<size_t>(width) * height * 4);
        stbi_image_free(px);
        return true;
    }
    // No bounds check: callers must keep x and y inside the picture. With width 540, pixel (10, 2)
    // starts at byte (2 * 540 + 10) * 4 = 4360.
    const unsigned char* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    // Mean colour of a small square around a point, 0..1.
    std::array<float, 3> Mean(int cx, int cy, int r = 3) const {
        // Pixels outside the picture count in neither the sum nor n, so an edge doesn't darken the
        // mean. With r = 3 the square has 49 pixels, but at corner (0, 0) only 16 of them count.
        std::array<float, 3> sum{0, 0, 0};
        int n = 0;
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x) {
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                for (int c = 0; c < 3; ++c) sum[c] += At(x, y)[c] / 255.0f;
                ++n;
            }
        // A square wholly outside leaves n at 0; dividing by 1 then gives black instead of NaN.
        for (float& v : sum) v /= n > 0 ? n : 1;
        return sum;
    }
};

// Half-open: x1 and y1 lie just past the last column and row, as the loops over regions assume.
struct Region {
    int x0, y0, x1, y1;
};

struct Layout {
    std::map<std::string, std::pair<int, int>> points;
    std::map<std::string, Region> regions;
};

// Reads word by word, so "point red 100 200" stores (100, 200) under "red". A repeated name keeps
// its last value.
Layout ParseLayout(const std::string& out) {
    Layout l;
    std::istringstream in(out);
    std::string kind, name;
    while (in >> kind) {
        if (kind == "point") {
            int x, y;
            in >> name >> x >> y;
            l.points[name] = {x, y};
        } else if (kind == "region") {
            Region r;
            in >> name >> r.x0 >> r.y0 >> r.x1 >> r.y1;
            l.regions[name] = r;
        } else {
            // Any other first word drops the rest of its line, so unrelated output may be mixed in
            // with the layout.
            std::string rest;
            std::getline(in, rest);
        }
    }
    return l;
}

// Pixels of a region brighter than `level` in every channel, as a mask.
std::vector<bool> BrightMask(const Picture& p, const Region& r, float level) {
    std::vector<bool> mask;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            // Clamping repeats the border pixel for coordinates off the picture, so the mask keeps
            // one entry per region pixel, row by row, and two masks of equal-sized regions stay
            // comparable by index.
            const unsigned char* c = p.At(std::clamp(x, 0, p.width - 1), std::clamp(y, 0, p.height - 1));
            mask.push_back(c[0] > level * 255 && c[1] > level * 255 && c[2] > level * 255);
        }
    return mask;
}

int Count(const std::vector<bool>& m) {
    return static_cast<int>(std::count(m.begin(), m.end(), true));
}

class SmokeTest : public ::testing::Test {
protected:
    // A skip in SetUp also keeps the test body from running, so a machine without these tools
    // reports skipped, not failed.
    void SetUp() override {
        if (!HaveXvfb())
            GTEST_SKIP() << "xvfb-run or xauth is not installed (tools/install-deps installs them)";
    }
    TempDir dir;
};

TEST_F(SmokeTest, KnownSceneShowsItsColoursAndChineseLabels) {
    std::string shot = dir / "smoke.png";
    ProcessResult run =
        RunCommand(UnderXvfb(std::string(SMOKE_SCENE) + " " + shot + " 30 2>" + (dir / "log.txt")));
    ASSERT_EQ(run.exitCode, 0) << run.out;
    Picture pic;
    ASSERT_TRUE(pic.Load(shot));
    // Layout coordinates are used as pixel positions without scaling, so a picture of another size
    // would put the samples in the wrong places.
    ASSERT_EQ(pic.width, 540);
    ASSERT_EQ(pic.height, 960);
    Layout l = ParseLayout(run.out);

    struct Expect {
        const char* point;
        int channel;  // the one that must dominate
    };
    // The expected channel must pass 0.5 and the others stay below half of it: with red at 0.8,
    // green and blue must be under 0.4. A missing point makes at() throw, which fails the test.
    for (Expect e : {Expect{"red", 0}, Expect{"green", 1}, Expect{"blue", 2}}) {
        auto [x, y] = l.points.at(e.point);
        auto c = pic.Mean(x, y);
        EXPECT_GT(c[e.channel], 0.5f) << e.point;
        for (int k = 0; k < 3; ++k)
            if (k != e.channel) EXPECT_LT(c[k], c[e.channel] * 0.5f) << e.point << " channel " << k;
    }
    {
        auto [x, y] = l.points.at("sky");
        auto c = pic.Mean(x, y);
        EXPECT_GT(c[2], c[0]) << "the sky is blue";
        EXPECT_GT(c[2], 0.6f);
    }
    {
        // Between two cubes the lit ground or sky shows, not a cube's colour.
        auto [x, y] = l.points.at("gap");
        auto c = pic.Mean(x, y, 1);
        // A small spread between channels means near grey: (0.9, 0.2, 0.2) spreads 0.7 and fails,
        // (0.6, 0.7, 0.8) spreads 0.2 and passes.
        EXPECT_LT(std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}), 0.35f);
    }
    {
        const Region& top = l.regions.at("top");
        auto c = pic.Mean((top.x0 + top.x1) / 2, (top.y0 + top.y1) / 2);
        EXPECT_GT(c[0], 0.9f);
        EXPECT_GT(c[1], 0.75f);
        EXPECT_LT(c[2], 0.3f);
    }
    {
        // Radial fill from the top, clockwise, half way: the right half of the dial only.
        const Region& d = l.regions.at("dial");
        int cy = (d.y0 + d.y1) / 2, w = d.x1 - d.x0;
        // Samples the middle of each half, away from the fill's edge: a dial from x 100 to 200 is
        // read at 175 and 125.
        auto right = pic.Mean(d.x0 + w * 3 / 4, cy), left = pic.Mean(d.x0 + w / 4, cy);
        EXPECT_GT(right[0], 0.9f);
        EXPECT_LT(right[1], 0.1f);
        EXPECT_GT(right[2], 0.9f);
        // The left half may show anything except the fill colour, so only the three conditions
        // together count as failure.
        EXPECT_FALSE(left[0] > 0.9f && left[1] < 0.1f && left[2] > 0.9f);
    }
    {
        // A quarter of the bar is filled from the left over its dark track.
        const Region& b = l.regions.at("bar");
        int cy = (b.y0 + b.y1) / 2, w = b.x1 - b.x0;
        // One sample sits inside the filled quarter and one well past it: in a bar 400 wide the
        // fill ends at 100 and the samples are at 50 and 300.
        auto filled = pic.Mean(b.x0 + w / 8, cy), empty = pic.Mean(b.x0 + w * 3 / 4, cy);
        EXPECT_GT(filled[1], 0.8f);
        EXPECT_GT(filled[2], 0.8f);
        EXPECT_LT(empty[1], 0.25f);
    }
    {
        // The Chinese label is drawn with its own glyphs: plenty of ink, and not the same picture as
        // the replacement glyph a missing character would give.
        const Region& a = l.regions.at("cjk");
        const Region& b = l.regions.at("fallback");
        // Index i means the same spot in both masks only if the rows are equally long.
        ASSERT_EQ(a.x1 - a.x0, b.x1 - b.x0);
        auto inkA = BrightMask(pic, a, 0.7f), inkB = BrightMask(pic, b, 0.7f);
        int differing = 0;
        for (size_t i = 0; i < inkA.size(); ++i) differing += inkA[i] != inkB[i];
        EXPECT_GT(Count(inkA), 800);
        // Differences are measured against the label's own ink: with 900 bright pixels, more than
        // 300 positions must differ.
        EXPECT_GT(differing, Count(inkA) / 3);
    }
    {
        // The 3D label: dark red glyph pixels against the sky.
        const Region& r = l.regions.at("label3d");
        int ink = 0;
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) {
                const unsigned char* c = pic.At(x, y);
                ink += c[0] > 90 && c[1] < 60 && c[2] < 80;
            }
        EXPECT_GT(ink, 60);
    }
}

TEST_F(SmokeTest, GameWritesAScreenshotOfItsWindow) {
    std::string shot = dir / "game.png";
    std::string cmd = BuiltBinary("notedash") + " --frames 120 --screenshot " + shot + " --data-dir " +
                      (dir / "data") + " 2>" + (dir / "log.txt");
    ProcessResult run = RunCommand(UnderXvfb(cmd));
    ASSERT_EQ(run.exitCode, 0) << run.out;
    Picture pic;
    ASSERT_TRUE(pic.Load(shot)) << "no screenshot written";
    EXPECT_EQ(pic.width, 540);
    EXPECT_EQ(pic.height, 960);
    // Something is drawn: a good share of the picture differs from its most common colour.
    std::map<uint32_t, int> histogram;
    // Packs red, green and blue into one key and leaves alpha out, so pixels differing only in
    // alpha count as the same colour.
    for (size_t i = 0; i < pic.rgba.size(); i += 4)
        ++histogram[pic.rgba[i] << 16 | pic.rgba[i + 1] << 8 | pic.rgba[i + 2]];
    int common = 0;
    for (auto& [colour, n] : histogram) common = std::max(common, n);
    // At 540 x 960 there are 518400 pixels, so more than 5184 must differ from the commonest
    // colour; a blank window gives 0 and fails.
    EXPECT_GT(pic.width * pic.height - common, pic.width * pic.height / 100);
}

}  // namespace
