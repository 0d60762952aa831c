/*
 * Checks the promotion of other games, from the JSON list in the preferences to the tile that
 * shows a game's pictures. FIRhelper parses the list, keeps one game as current, stores the
 * package of the next one and skips games with a recorded click. The tile loads its pictures
 * through ImageLoader and cycles through them when there are several. List, next game and clicks
 * live in separate preference keys, while the current game is kept in memory, so a changed list
 * takes effect once that is cleared. The last tests compare the icons drawn by code with those
 * stored in the program.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Texture2D.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "publisher/DesktopSdkConfig.h"
#include "services/FIRhelper.h"
#include "services/ImageLoader.h"
#include "services/PromoGame.h"
#include "services/PromoGameOb.h"
#include "services/PromoLocalIcons.h"
#include "tests/services/Pictures.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ServiceLayerFixture.h"

namespace fs = std::filesystem;

namespace {

// Milliseconds in a day, the age a click may reach before it is dropped.
constexpr int64_t kDay = 86'400'000;

// Writes the six members an entry must have, since a single incomplete entry makes the whole list
// unusable. The text is joined without escaping, so arguments must not contain quotes or
// backslashes.
std::string Entry(const std::string& pkg, const std::string& icon = "http://127.0.0.1:1/i.png",
                  const std::string& link = "") {
    return "{\"pkg\":\"" + pkg + "\",\"name\":\"Name " + pkg + "\",\"appid\":\"id\",\"icon\":\"" + icon +
           "\",\"link\":\"" + link + "\",\"des\":\"d\"}";
}

// The comma goes in front of each entry but the first; a trailing one would make the JSON invalid.
std::string List(const std::vector<std::string>& entries) {
    std::string s = "{\"games\":[";
    for (size_t i = 0; i < entries.size(); ++i) s += (i ? "," : "") + entries[i];
    return s + "]}";
}

class PromoTest : public ServiceLayerTest {
protected:
    void SetUp() override {
        ServiceLayerTest::SetUp();
        StartGame();
        Step(1);
    }
    FIRhelper* Fir() { return FIRhelper::Instance(); }
    // FIRhelper goes on returning its current game while it has one, so that is cleared to force a
    // choice from the new list.
    void SetList(const std::string& json) {
        PlayerPrefs::SetString("cf_game_promo", json);
        Fir()->gamePromoCurr = nullptr;
    }
    // The fallback text tells a key that was never written from one that holds an empty string.
    static std::string Will() { return PlayerPrefs::GetString("mem_game_will_promo", "<unset>"); }
    static std::string Clicks() { return PlayerPrefs::GetString("mem_game_promo_click", ""); }
    std::string Pkg(const std::shared_ptr<PromoGameOb>& g) { return g ? g->pkg : std::string("<none>"); }
    // Puts a good picture in the cache for an address.
    static void Cache(const std::string& url) {
        // The folder may not exist before the first download, and the stream would not create it.
        fs::create_directories(ImageLoader::CacheFolder());
        std::ofstream(ImageLoader::CachePath(url), std::ios::binary) << SolidPng(4, 4, 120);
    }
};

// Empty parts are kept, so positions match the text and getImgs can rebuild it exactly. An index
// past the end gives an empty string, and an empty text still counts as one picture.
TEST(PromoGameOb, PicturesSplitAtEveryComma) {
    PromoGameOb g;
    g.setImg("a.png,,b.png");
    EXPECT_EQ(g.listImgs, (std::vector<std::string>{"a.png", "", "b.png"}));
    EXPECT_EQ(g.getImg(2), "b.png");
    EXPECT_EQ(g.getImg(3), "");
    EXPECT_EQ(g.getImgs(), "a.png,,b.png");
    g.setImg("");
    EXPECT_EQ(g.listImgs.size(), 1u);
}

// Parsing is all or nothing: a complete entry next to one that lacks members, or one whose pkg is
// a number, yields no list at all. A well-formed but empty "games" array is refused too.
TEST(PromoList, UnusableTextsPromoteNothing) {
    const std::string cases[] = {
        "",
        "{\"games\":}",  // shorter than 11
        "[1,2,3,4,5,6,7,8]",
        "{\"games\": []}",
        "{\"other\": [1, 2]}",
        "{\"games\": \"not a list\"}",
        "{\"games\": [" + Entry("com.a.game") + ", {\"pkg\": \"com.b\"}]}",  // one entry lacks members
        "{\"games\": [{\"pkg\": 5, \"name\": \"n\", \"appid\": \"a\", \"icon\": \"i\", \"link\": \"l\", "
        "\"des\": \"d\"}]}",
        "{\"games\": [" + Entry("com.a.game") + "] trailing",
    };
    for (const std::string& text : cases) EXPECT_FALSE(ParsePromoList(text)) << text;
    auto ok = ParsePromoList(List({Entry("com.a.game"), Entry("com.b.game")}));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->size(), 2u);
}

// Without a stored key the first game is chosen and its successor stored. Each further call takes
// the stored game and stores the one after it, wrapping at the end: A stores B, B stores C, C
// stores A.
TEST_F(PromoTest, RotationRunsThroughTheListAndStoresTheNextGame) {
    SetList(List({Entry("com.a.game"), Entry("com.b.game"), Entry("com.c.game")}));
    PlayerPrefs::DeleteKey("mem_game_will_promo");
    EXPECT_EQ(Pkg(Fir()->getGamePromo()), "com.a.game");
    EXPECT_EQ(Will(), "com.b.game");
    EXPECT_EQ(Fir()->getGamePromo(), Fir()->gamePromoCurr);  // kept until asked for the next
    const char* expected[][2] = {
        {"com.b.game", "com.c.game"}, {"com.c.game", "com.a.game"}, {"com.a.game", "com.b.game"}};
    for (auto& e : expected) {
        EXPECT_EQ(Pkg(Fir()->nextGamePromo()), e[0]);
        EXPECT_EQ(Will(), e[1]);
    }
}

// A key of normal length that matches no game leads to the first game but is not overwritten. A
// key that is too short counts as absent, so the choice starts afresh and a successor is stored.
TEST_F(PromoTest, ANextGameNoLongerListedFallsBackToTheFirstAndStaysStored) {
    SetList(List({Entry("com.a.game"), Entry("com.b.game"), Entry("com.c.game")}));
    PlayerPrefs::SetString("mem_game_will_promo", "com.gone.game");
    EXPECT_EQ(Pkg(Fir()->getGamePromo()), "com.a.game");
    EXPECT_EQ(Will(), "com.gone.game");
    // A short key (4 characters or fewer) is no key: the first unclicked game, and its next stored.
    PlayerPrefs::SetString("mem_game_will_promo", "abcd");
    EXPECT_EQ(Pkg(Fir()->nextGamePromo()), "com.a.game");
    EXPECT_EQ(Will(), "com.b.game");
}

// A click does three things: it appends ";package,time" to the record, opens the link or the store
// page, and moves on if the clicked game was the current one.
TEST_F(PromoTest, AClickSkipsTheGameForADayAndOpensItsLinkOrStorePage) {
    // Taken before the click, because the record is compared with this exact time and the expiry
    // below is measured from it.
    const int64_t start = Clock::NowMillis();
    SetList(List({Entry("com.a.game", "i", "https://example.test/a"), Entry("com.b.game", "i", "short"),
                  Entry("com.c.game")}));
    PlayerPrefs::DeleteKey("mem_game_will_promo");
    std::shared_ptr<PromoGameOb> a = Fir()->getGamePromo();
    Fir()->onClickPromoGame(a);
    EXPECT_EQ(Clicks(), ";com.a.game," + std::to_string(start));
    EXPECT_TRUE(log->Contains("mysdk: fir log1 event=click_promo"));
    EXPECT_TRUE(log->Contains("mysdk: gotoLink url=https://example.test/a"));
    EXPECT_EQ(Pkg(Fir()->gamePromoCurr), "com.b.game");  // the clicked current game was replaced
    EXPECT_EQ(Will(), "com.c.game");
    // With C current the list would wrap to A, but A has been clicked, so B is stored instead.
    EXPECT_EQ(Pkg(Fir()->nextGamePromo()), "com.c.game");
    EXPECT_EQ(Will(), "com.b.game");  // A is skipped by the rotation
    EXPECT_EQ(Pkg(Fir()->nextGamePromo()), "com.b.game");
    // A short link opens the store page of the package instead; a click on another game than the
    // current one leaves the current one.
    Fir()->onClickPromoGame(Fir()->gamePromoCurr);
    EXPECT_TRUE(log->Contains("mysdk: gotoStore id=com.b.game"));
    EXPECT_EQ(Pkg(Fir()->gamePromoCurr), "com.c.game");
    Fir()->onClickPromoGame(nullptr);  // nothing

    // Within the day a new launch keeps the clicks; after it they go, and A comes back.
    Clock::SetFixed(start + kDay);
    RestartGame();
    Step(1);
    EXPECT_NE(Clicks().find("com.a.game"), std::string::npos);
    Clock::SetFixed(start + kDay + 1);
    RestartGame();
    Step(1);
    // Starting the layer fills cf_game_promo again, so the test's own list has to be put back
    // after the restart.
    SetList(List({Entry("com.a.game"), Entry("com.b.game"), Entry("com.c.game")}));
    // Both clicks, on A and on B, were made at the same time and expire together.
    EXPECT_EQ(Clicks(), "");
    PlayerPrefs::DeleteKey("mem_game_will_promo");
    EXPECT_EQ(Pkg(Fir()->getGamePromo()), "com.a.game");
}

// The record is rewritten when an old entry is found, and the rewrite also drops what it cannot
// read. Both cases with malformed entries therefore contain an old one as well. A rewritten record
// loses its leading semicolon; an untouched one keeps it.
TEST_F(PromoTest, ClickExpiryKeepsRecentEntriesAndDropsMalformedOnes) {
    const int64_t now = Clock::NowMillis();
    struct Case {
        std::string record;
        std::string after;  // "" with `written` false: unchanged
        bool written;
    };
    const std::string recent = "com.r.game," + std::to_string(now - 1000);
    // One millisecond past the limit, the youngest age that must be dropped.
    const std::string old = "com.o.game," + std::to_string(now - kDay - 1);
    const Case cases[] = {
        {";" + recent, ";" + recent, false},                           // nothing old: not rewritten
        {";" + old, "", true},                                         // the last one gone: empty
        {";" + recent + ";" + old + ";bad;x,12a;y,-5", recent, true},  // malformed entries dropped
        {";" + old + ";" + recent, recent, true},                      // no leading ";" once rewritten
        {"z,99999999999999999999999;" + old, "", true},                // a time too long is malformed
    };
    for (const Case& c : cases) {
        PlayerPrefs::SetString("mem_game_promo_click", c.record);
        // Called directly, so one test can try many records without restarting the game for each.
        Fir()->checkOvertimePromoClick();
        EXPECT_EQ(Clicks(), c.written ? c.after : c.record) << c.record;
    }
}

// When every game has been clicked there is nothing to promote, but getGameHasIcon may still
// return a clicked game whose first picture is in the cache.
TEST_F(PromoTest, EveryGameClickedLeavesOnlyTheCachedIconFallback) {
    SetList(
        List({Entry("com.a.game", "http://h/a.png,http://h/a1.png"), Entry("com.b.game", "http://h/b.png")}));
    // Times of 1 are long expired, yet both games count as clicked: choosing a game looks at the
    // record and not at its age. Removing old entries is left to checkOvertimePromoClick.
    PlayerPrefs::SetString("mem_game_promo_click", ";com.a.game,1;com.b.game,1");
    EXPECT_EQ(Fir()->getGamePromo(), nullptr);
    EXPECT_EQ(Fir()->getGameHasIcon(), nullptr);
    Cache("http://h/b.png");
    EXPECT_EQ(Pkg(Fir()->getGameHasIcon()), "com.b.game");
    EXPECT_EQ(Fir()->gamePromoCurr, nullptr);  // not made current
    // An unclicked game with a cached first picture comes first.
    PlayerPrefs::SetString("mem_game_promo_click", ";com.b.game,1");
    // Just the first of A's two pictures is cached, and that is enough to qualify.
    Cache("http://h/a.png");
    EXPECT_EQ(Pkg(Fir()->getGameHasIcon()), "com.a.game");
}

// With one game there is no successor to store, so the key stays unset and the next game is the
// same one again.
TEST_F(PromoTest, ASingleGameIsChosenWithoutANextGameKey) {
    SetList(List({Entry("com.only.game")}));
    PlayerPrefs::DeleteKey("mem_game_will_promo");
    EXPECT_EQ(Pkg(Fir()->getGamePromo()), "com.only.game");
    EXPECT_EQ(Pkg(Fir()->nextGamePromo()), "com.only.game");
    EXPECT_EQ(Will(), "<unset>");
}

// The tile, its pictures served by a loopback server.
class PromoTileTest : public PromoTest {
protected:
    // Picture number i is filled with red 10 + i, which lets Shown() work out which one is on
    // screen. The server is started before the game.
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            std::string png = SolidPng(10, 10, static_cast<uint8_t>(10 + i));
            server.Get("/p" + std::to_string(i) + ".png", [png](const LoopbackRequest&) {
                return LoopbackReply{200, png, "image/png"};
            });
        }
        server.Get("/gone.png", [](const LoopbackRequest&) { return LoopbackReply{404, "", "text/plain"}; });
        ASSERT_TRUE(server.Start());
        PromoTest::SetUp();
        RectTransform* rt = RectTransform::CreateObject("GameOther");
        img = rt->gameObject->AddComponent<Image>();
        button = rt->gameObject->AddComponent<Button>();
        tile = rt->gameObject->AddComponent<PromoGame>();
        // Starts hidden, so that an active tile later on proves that the tile switched itself on.
        rt->gameObject->SetActive(false);
    }
    void TearDown() override {
        server.Stop();
        PromoTest::TearDown();
    }
    // Joins the addresses with commas, the form setImg splits, and builds the game by hand so that
    // the tile can be tested without a promotion list.
    std::shared_ptr<PromoGameOb> Game(const std::vector<std::string>& paths) {
        std::string icons;
        for (size_t i = 0; i < paths.size(); ++i) icons += (i ? "," : "") + server.Url(paths[i]);
        auto g = std::make_shared<PromoGameOb>();
        g->pkg = "com.tile.game";
        g->name = "Tile";
        g->setImg(icons);
        return g;
    }
    // Gives the index of the picture on screen, or -1 when there is none: red 12 means picture 2.
    // PNG is lossless, so the value survives exactly.
    int Shown() const { return img->picture ? RedOf(*img->picture->texture) - 10 : -1; }
    LoopbackServer server;
    Image* img = nullptr;
    Button* button = nullptr;
    PromoGame* tile = nullptr;
};

TEST_F(PromoTileTest, OnePictureShowsWithoutAnimation) {
    tile->intitGame(button, img, Game({"/p0.png"}));
    // Passing no texture makes the tile fetch the picture itself.
    tile->show(nullptr);
    EXPECT_FALSE(tile->gameObject->activeSelf());  // hidden until the picture arrives
    ASSERT_TRUE(PumpUntil(*engine, [&] { return tile->gameObject->activeSelf(); }));
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(tile->isani);
    EXPECT_EQ(tile->gameOb->ListTT.size(), 1u);
}

// One cycle lasts 0.3 + 0.3 + 3.8 = 4.4 seconds, so the ten seconds sampled below hold two
// complete ones.
TEST_F(PromoTileTest, ThreePicturesCycleAtPointThreePointThreeAndThreePointEight) {
    tile->intitGame(button, img, Game({"/p0.png", "/p1.png", "/p2.png"}));
    tile->show(nullptr);
    ASSERT_TRUE(PumpUntil(*engine, [&] { return tile->isani; }));
    EXPECT_EQ(tile->gameOb->ListTT.size(), 3u);
    // Time each picture on screen over two cycles of game time.
    std::vector<std::pair<int, float>> changes;
    // Shown() cannot return -2, so the first frame is recorded as a change.
    int last = -2;
    for (int f = 0; f < 60 * 10; ++f) {
        if (Shown() != last) changes.push_back({last = Shown(), Time::time()});
        Step(1);
    }
    ASSERT_GE(changes.size(), 5u);
    const float expected[] = {0.3f, 0.3f, 3.8f};
    // The first entry is skipped because its picture may have been up before sampling began, and
    // the last because its end was not seen. The tolerance is one and a half frames, since changes
    // fall on frame boundaries.
    for (size_t i = 1; i + 1 < changes.size(); ++i) {
        EXPECT_EQ(changes[i].first, static_cast<int>(i % 3));
        EXPECT_NEAR(changes[i + 1].second - changes[i].second, expected[i % 3], 1.5f / 60) << i;
    }
    // Hidden, the animation stops; shown again it starts afresh from the first picture.
    tile->gameObject->SetActive(false);
    // Half a second, longer than the first picture's 0.3, so an animation that kept running while
    // hidden would have moved on.
    Step(30);
    // Hands over the first texture, which is already loaded, instead of null.
    tile->show(tile->gameOb->ListTT[0]);
    ASSERT_TRUE(PumpUntil(*engine, [&] { return tile->isani; }));
    EXPECT_EQ(Shown(), 0);
}

// If the first picture fails the tile has nothing to show and stays hidden. If a later one fails
// it shows the first and does not animate.
TEST_F(PromoTileTest, AFailedPictureKeepsTheTileHiddenOrStill) {
    tile->intitGame(button, img, Game({"/gone.png", "/p1.png"}));
    tile->show(nullptr);
    // A failed download makes no callback, so the loader going idle is the signal to wait for.
    ASSERT_TRUE(PumpUntil(*engine, [&] { return !ImageLoader::Instance()->isloading; }));
    Step(5);
    EXPECT_FALSE(tile->gameObject->activeSelf());

    // This overload takes just the game; the button and image from the first call stay in use.
    tile->intitGame(Game({"/p0.png", "/gone.png", "/p2.png"}));
    tile->show(nullptr);
    // The server's count runs on from the first half of the test, so it includes the request made
    // there.
    ASSERT_TRUE(PumpUntil(*engine, [&] { return server.Received() >= 4; }));
    ASSERT_TRUE(PumpUntil(*engine, [&] { return !ImageLoader::Instance()->isloading; }));
    // One second, well beyond the 0.3 seconds after which a running animation would have left
    // picture 0.
    Step(60);
    EXPECT_TRUE(tile->gameObject->activeSelf());
    EXPECT_FALSE(tile->isani);
    EXPECT_EQ(Shown(), 0);
}

// The tap goes through the button to FIRhelper, which records the click and makes the other game
// current. The tile is not changed by that alone: it has to be given the new game.
TEST_F(PromoTileTest, ATapRecordsTheClickAndRotates) {
    SetList(List({Entry("com.a.game", server.Url("/p0.png")), Entry("com.b.game", server.Url("/p1.png"))}));
    std::shared_ptr<PromoGameOb> a = Fir()->getGamePromo();
    tile->intitGame(button, img, a);
    tile->show(nullptr);
    ASSERT_TRUE(PumpUntil(*engine, [&] { return tile->gameObject->activeSelf(); }));
    button->onClick.Invoke();
    EXPECT_NE(Clicks().find("com.a.game,"), std::string::npos);
    EXPECT_EQ(Pkg(Fir()->gamePromoCurr), "com.b.game");
    // A picture of the game handed over before arrives late and is dropped.
    tile->intitGame(Game({"/p2.png"}));
    tile->show(nullptr);
    // Follows without a frame in between, so the request for the earlier picture is still open
    // when the tile changes games.
    tile->intitGame(Fir()->gamePromoCurr);
    tile->show(nullptr);
    ASSERT_TRUE(PumpUntil(*engine, [&] { return !ImageLoader::Instance()->isloading && Shown() == 1; }));
    // A few more frames in which the dropped picture would overwrite the right one and turn the
    // answer into 2.
    Step(3);
    EXPECT_EQ(Shown(), 1);
}

TEST_F(PromoTest, TheDesktopRemoteConfigPromotesOurOwnGamesWithDrawnIcons) {
    // Filled when the layer started, from assets/sdk/remote_config.json.
    std::optional<std::vector<PromoEntry>> list = ParsePromoList(PlayerPrefs::GetString("cf_game_promo", ""));
    ASSERT_TRUE(list);
    // Three games with three pictures each, the number the tile needs for its animation cycle.
    ASSERT_EQ(list->size(), 3u);
    for (const PromoEntry& e : *list) {
        PromoGameOb g;
        g.setImg(e.icon);
        ASSERT_EQ(g.listImgs.size(), 3u) << e.name;
        for (const std::string& url : g.listImgs) {
            // Searching backwards from position 0 can match just at the start, so this tests the
            // prefix. The icons must lie in the local promotion folder, or the loader would refuse
            // them.
            ASSERT_EQ(url.rfind("file://" + LocalPromoFolder() + "/", 0), 0u) << url;
            Texture2D t(1, 1);
            std::ifstream in(url.substr(7), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            ASSERT_TRUE(t.LoadImage(bytes)) << url;
            EXPECT_EQ(t.width(), 100);
            EXPECT_EQ(t.height(), 100);
        }
    }
    // The icons are preloaded 15 s after start, through the web layer.
    Step(60 * 15 + 2);
    ASSERT_TRUE(PumpUntil(*engine, [&] { return !ImageLoader::Instance()->isloading; }));
    for (const PromoEntry& e : *list) {
        PromoGameOb g;
        g.setImg(e.icon);
        // Looks for the first picture of each game, the one getGameHasIcon depends on.
        EXPECT_TRUE(fs::exists(ImageLoader::CachePath(g.getImg(0)))) << e.name;
    }
    EXPECT_EQ(Pkg(Fir()->getGamePromo()), "com.notedash.skyhopper");
}

// A drawable name needs the "promo/" prefix, a known game and an existing frame: stardrift has a
// frame 2 but no frame 3. Names that miss any of these return false.
TEST(PromoArt, NamesWeDrawAndNamesWeDoNot) {
    Texture2D t(1, 1);
    EXPECT_TRUE(DrawPromoIcon("promo/stardrift_2.png", t));
    EXPECT_EQ(t.width(), 100);
    for (const char* name :
         {"promo/stardrift_3.png", "promo/other_0.png", "stardrift_0.png", "promo/_0.png", ""})
        EXPECT_FALSE(DrawPromoIcon(name, t)) << name;
    // Frames differ, so the tile visibly animates.
    Texture2D f0(1, 1), f1(1, 1);
    DrawPromoIcon("promo/skyhopper_0.png", f0);
    DrawPromoIcon("promo/skyhopper_1.png", f1);
    EXPECT_NE(f0.pixels(), f1.pixels());
    // Text that does not parse is handed back unchanged.
    EXPECT_EQ(ResolveLocalPromoIcons("not json"), "not json");
}

// The icons a first launch writes out are the ones the code draws, to the pixel.
TEST(PromoArt, TheBakedIconsAreTheDrawnOnes) {
    // Three games with three frames each; a new icon has to be added to the stored set as well as
    // to the drawing code.
    ASSERT_EQ(PromoIconNames().size(), 9u);
    for (const std::string& name : PromoIconNames()) {
        Texture2D drawn(1, 1), baked(1, 1);
        ASSERT_TRUE(DrawPromoIcon(name, drawn)) << name;
        ASSERT_FALSE(BakedPromoIcon(name).empty()) << name;
        ASSERT_TRUE(baked.LoadImage(BakedPromoIcon(name))) << name;
        // Compared as decoded pixels, because two encodings of the same picture may differ in
        // their bytes.
        EXPECT_EQ(baked.pixels(), drawn.pixels()) << name;
        // Here the bytes themselves must match: PromoIconPng hands out the stored copy.
        EXPECT_EQ(PromoIconPng(name), std::string(BakedPromoIcon(name))) << name;
    }
    EXPECT_TRUE(BakedPromoIcon("promo/other_0.png").empty());
    EXPECT_TRUE(PromoIconPng("promo/other_0.png").empty());
}

}  // namespace
