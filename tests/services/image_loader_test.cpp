/*
 * Drives ImageLoader against a loopback HTTP server, from the request through its queue to the
 * callback and the file left in the cache folder. Two plain tests cover the parts beneath it: how
 * an address becomes a cache file name, and which bytes a texture accepts. Downloads finish while
 * the engine is pumped, so the tests pump until a callback arrives. A failed request makes no
 * callback; it is recognised by its log line and by a good request queued behind it that still
 * gets its answer.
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
#include "services/AdsHelper.h"
#include "services/ImageLoader.h"
#include "tests/services/Pictures.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ServiceLayerFixture.h"

namespace fs = std::filesystem;

namespace {

// What one request got back: every callback, in order.
struct Got {
    std::vector<std::shared_ptr<Texture2D>> textures;
    std::vector<std::shared_ptr<Sprite>> sprites;
    // Adds both kinds, so a wait need not know whether a texture or a sprite was asked for.
    size_t calls() const { return textures.size() + sprites.size(); }
    // The callback captures this object's address, so a Got must stay in place until its request
    // has finished.
    onLoadImageTexture Texture() {
        return [this](std::shared_ptr<Texture2D> t) { textures.push_back(std::move(t)); };
    }
    onLoadImageSprite Sprite_() {
        return [this](std::shared_ptr<Sprite> s) { sprites.push_back(std::move(s)); };
    }
};

class ImageLoaderTest : public ServiceLayerTest {
protected:
    // The routes and the server are ready before the game starts. Handlers run long after this
    // method has returned, which is why they hold the picture bytes by value.
    void SetUp() override {
        ServiceLayerTest::SetUp();
        const std::string red = SolidPng(8, 4, 200);
        server.Get("/red.png", [red](const LoopbackRequest&) {
            return LoopbackReply{200, red, "image/png"};
        });
        server.Get("/blue", [](const LoopbackRequest&) {
            return LoopbackReply{200, SolidPng(3, 3, 0, 0, 255), "image/png"};
        });
        // The 300 ms delay keeps this request at the head of the queue long enough to see the
        // others waiting.
        server.Get("/slow.png", [](const LoopbackRequest&) {
            return LoopbackReply{200, SolidPng(2, 2, 50), "image/png", std::chrono::milliseconds(300)};
        });
        server.Get("/missing.png", [](const LoopbackRequest&) {
            return LoopbackReply{404, "no", "text/plain"};
        });
        server.Get("/broken.png", [](const LoopbackRequest&) {
            return LoopbackReply{500, "oops", "text/plain"};
        });
        // Half a valid PNG sent with status 200: the transfer succeeds and the decoder has to
        // refuse it. The next two routes also answer 200 with bytes that must not become a
        // picture.
        server.Get("/cut.png", [red](const LoopbackRequest&) {
            return LoopbackReply{200, red.substr(0, red.size() / 2), "image/png"};
        });
        server.Get("/text.png", [](const LoopbackRequest&) {
            return LoopbackReply{200, "<html>not a picture</html>", "image/png"};
        });
        // One pixel beyond the permitted side, in an otherwise valid picture.
        server.Get("/huge.png", [](const LoopbackRequest&) {
            return LoopbackReply{200, SolidPng(Texture2D::kMaxSide + 1, 1, 9), "image/png"};
        });
        ASSERT_TRUE(server.Start());
        StartGame();
        Step(1);
    }
    void TearDown() override {
        server.Stop();
        ServiceLayerTest::TearDown();
    }
    // Adds each comparison as 0 or 1. A count that stays the same after a second request shows
    // that the cache answered it.
    int Hits(const std::string& path) const {
        int n = 0;
        for (const LoopbackRequest& r : server.Requests()) n += r.path == path;
        return n;
    }
    bool Idle() const { return !ImageLoader::Instance()->isloading; }
    LoopbackServer server;
};

TEST(ImageCacheNames, ExtensionRuleAndBase64) {
    struct Case {
        const char* url;
        int type;
        const char* name;
    };
    const Case cases[] = {
        {"http://a.b/pic.png", 1, "aHR0cDovL2EuYi9waWM=.png"},  // ".png" kept
        {"http://a.b/pic", 1, "aHR0cDovL2EuYi9waWM=.jpg"},      // none: ".jpg" for pictures
        {"http://a.b/pic", 0, "aHR0cDovL2EuYi9waWM=.txt"},
        {"http://a.b/pic", 7, "aHR0cDovL2EuYi9waWM=.dat"},
        {"http://a.b/x.jpeg", 1, "aHR0cDovL2EuYi94.jpeg"},          // four letters still an extension
        {"http://a.b/x.webp2", 1, "aHR0cDovL2EuYi94LndlYnAy.jpg"},  // five are part of the address
        {"http://a.b/x.p", 1, "aHR0cDovL2EuYi94.p"},                // one letter is an extension
        {"http://x.co/a", 1, "aHR0cDovL3guY28vYQ==.jpg"},           // never a folder in the name
        {"http://a.b/?>", 1, "aHR0cDovL2EuYi8_Pg==.jpg"},           // "/" of Base64 written "_"
    };
    for (const Case& c : cases) EXPECT_EQ(ImageLoader::url2nameData(c.url, c.type), c.name) << c.url;
}

// A refusal has to return false, give a reason and leave the texture alone. Reasons are matched by
// fragment, so the rest of their wording may change.
TEST(PictureCodec, RefusesWhatIsNotASanePngOrJpeg) {
    const std::string good = SolidPng(5, 7, 10);
    Texture2D t(1, 1);
    std::string why;
    ASSERT_TRUE(t.LoadImage(good, &why)) << why;
    EXPECT_EQ(t.width(), 5);
    EXPECT_EQ(t.height(), 7);
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    std::string oversized = good;
    // A good picture padded with zeros to one byte over the limit. Its signature is valid, so the
    // size is what must refuse it.
    oversized.resize(Texture2D::kMaxEncodedBytes + 1, '\0');
    // The two truncated pictures keep the PNG signature, so they get past format detection and
    // fail as "undecodable"; the text and the empty input fail at detection.
    const Case cases[] = {
        {"empty", "", "not a PNG or JPEG"},
        {"text", "GIF89a....", "not a PNG or JPEG"},
        {"cut short", good.substr(0, good.size() - 20), "undecodable"},
        {"header only", good.substr(0, 30), "undecodable"},
        {"too many bytes", oversized, "more than the"},
        {"too wide", SolidPng(Texture2D::kMaxSide + 1, 2, 1), "pixels, more than"},
    };
    for (const Case& c : cases) {
        Texture2D keep(3, 3);
        // Otherwise the reason from the previous case could satisfy the search below.
        why.clear();
        EXPECT_FALSE(keep.LoadImage(c.bytes, &why)) << c.name;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
        EXPECT_EQ(keep.width(), 3) << c.name;  // left as it was
    }
}

// The first request goes over the network and gives an 8 by 4 picture although 100 by 100 was
// asked for. The second is answered from the file that the first one left.
TEST_F(ImageLoaderTest, ADownloadAnswersAndIsCachedThenServedWithoutNetwork) {
    Got first, second;
    ImageLoader::loadImageTexture(server.Url("/red.png"), 100, 100, first.Texture());
    ASSERT_TRUE(PumpUntil(*engine, [&] { return first.calls() > 0; }));
    ASSERT_TRUE(first.textures[0]);
    EXPECT_EQ(first.textures[0]->width(), 8);  // the picture's own size wins over the asked one
    EXPECT_EQ(RedOf(*first.textures[0]), 200);
    EXPECT_TRUE(log->Contains("mysdk: _loadimageTexture: url=" + server.Url("/red.png")));
    EXPECT_TRUE(log->Contains("mysdk: coDownloadImage: imageUrl=" + server.Url("/red.png")));
    EXPECT_TRUE(log->Contains("mysdk: imageLoader: Success"));
    const std::string cached = ImageLoader::CachePath(server.Url("/red.png"));
    EXPECT_EQ(fs::path(cached).parent_path(), fs::path(*dir / "caches"));
    EXPECT_EQ(fs::path(cached).extension(), ".png");
    ASSERT_TRUE(fs::exists(cached));

    // Answered at once from the file, as a sprite covering the picture, pivot lower-left.
    ImageLoader::LoadImageSprite(server.Url("/red.png"), 100, 100, second.Sprite_());
    // Nothing is pumped between the request and this check, so the cached answer must arrive
    // inside the call itself.
    ASSERT_EQ(second.sprites.size(), 1u);
    EXPECT_EQ(second.sprites[0]->rect, Rect(0, 0, 8, 4));
    EXPECT_EQ(second.sprites[0]->pivot.x, 0);
    EXPECT_EQ(RedOf(*second.sprites[0]->texture), 200);
    EXPECT_EQ(second.sprites[0]->texture->filterMode, FilterMode::Bilinear);
    // Still one request at the server after two answers.
    EXPECT_EQ(Hits("/red.png"), 1);
    EXPECT_TRUE(Idle());

    // Without an extension the cache file ends ".jpg" though it holds a PNG.
    Got blue;
    ImageLoader::loadImageTexture(server.Url("/blue"), 10, 10, blue.Texture());
    ASSERT_TRUE(PumpUntil(*engine, [&] { return blue.calls() > 0; }));
    EXPECT_EQ(fs::path(ImageLoader::CachePath(server.Url("/blue"))).extension(), ".jpg");
    EXPECT_TRUE(fs::exists(ImageLoader::CachePath(server.Url("/blue"))));
}

// Three requests are made before any frame runs. The first starts; the other two are logged as
// pending and wait in listLoad.
TEST_F(ImageLoaderTest, RequestsOfOneFrameRunOneAtATimeInOrder) {
    Got slow, red, blue;
    ImageLoader::LoadImageSprite(server.Url("/slow.png"), 100, 100, slow.Sprite_());
    ImageLoader::LoadImageSprite(server.Url("/red.png"), 100, 100, red.Sprite_());
    ImageLoader::loadImageTexture(server.Url("/blue"), 100, 100, blue.Texture());
    EXPECT_EQ(log->Count("mysdk: ImageLoader: pending"), 2u);
    EXPECT_EQ(ImageLoader::Instance()->listLoad.size(), 2u);
    // Only the first is on the wire while it is slow.
    ASSERT_TRUE(PumpUntil(*engine, [&] { return server.Received() >= 1; }));
    // The slow reply is still being held back, so a second arrival here would mean two downloads
    // side by side.
    EXPECT_EQ(server.Received(), 1);
    // Waiting for the last request is enough, since the queue has to finish the two before it
    // first.
    ASSERT_TRUE(PumpUntil(*engine, [&] { return blue.calls() > 0; }));
    ASSERT_EQ(slow.sprites.size(), 1u);
    ASSERT_EQ(red.sprites.size(), 1u);
    EXPECT_EQ(RedOf(*slow.sprites[0]->texture), 50);
    EXPECT_EQ(RedOf(*red.sprites[0]->texture), 200);
    EXPECT_EQ(RedOf(*blue.textures[0]), 0);
    std::vector<std::string> order;
    for (const LoopbackRequest& r : server.Requests()) order.push_back(r.path);
    EXPECT_EQ(order, (std::vector<std::string>{"/slow.png", "/red.png", "/blue"}));
}

// Each bad address is followed by a good one. When the good one answers, the failed request ahead
// of it is over, and its silence and missing cache file can be checked.
TEST_F(ImageLoaderTest, FailuresNeverCallBackNeverReachTheCacheAndTheNextStarts) {
    struct Case {
        const char* path;
        const char* line;
    };
    const Case cases[] = {
        {"/missing.png", "mysdk: imageLoader: imageUrl err=HTTP 404"},
        {"/broken.png", "mysdk: imageLoader: imageUrl err=HTTP 500"},
        {"/cut.png", "mysdk: imageLoader: err"},
        {"/text.png", "mysdk: imageLoader: err"},
        {"/huge.png", "mysdk: imageLoader: err"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Three cases expect the same line, so one left by an earlier case would hide a missing
        // one.
        log->lines.clear();
        Got failed, next;
        ImageLoader::LoadImageSprite(server.Url(c.path), 100, 100, failed.Sprite_());
        ImageLoader::LoadImageSprite(server.Url("/red.png"), 100, 100, next.Sprite_());
        ASSERT_TRUE(PumpUntil(*engine, [&] { return next.calls() > 0; }));
        EXPECT_EQ(failed.calls(), 0u);
        EXPECT_TRUE(log->Contains(c.line));
        EXPECT_FALSE(fs::exists(ImageLoader::CachePath(server.Url(c.path))));
    }
    // An address nobody answers fails the same way.
    Got refused, after;
    ImageLoader::LoadImageSprite("http://127.0.0.1:1/none.png", 100, 100, refused.Sprite_());
    ImageLoader::LoadImageSprite(server.Url("/blue"), 100, 100, after.Sprite_());
    ASSERT_TRUE(PumpUntil(*engine, [&] { return after.calls() > 0; }));
    EXPECT_EQ(refused.calls(), 0u);
}

// The planted file starts with the PNG signature, so looking at the first bytes is not enough to
// reject it. When decoding fails the loader has to fetch the address again, which is the one hit
// counted below.
TEST_F(ImageLoaderTest, ACacheFileThatNoLongerDecodesIsDownloadedAgain) {
    const std::string url = server.Url("/red.png");
    // Nothing has been downloaded in this test, and an output stream does not create missing
    // folders.
    fs::create_directories(ImageLoader::CacheFolder());
    { std::ofstream(ImageLoader::CachePath(url), std::ios::binary) << "\x89PNG\r\n\x1a\ngarbage"; }
    Got got;
    ImageLoader::LoadImageSprite(url, 100, 100, got.Sprite_());
    ASSERT_TRUE(PumpUntil(*engine, [&] { return got.calls() > 0; }));
    EXPECT_EQ(Hits("/red.png"), 1);
    // Reads the file itself, because the picture in the callback could be good while the bad copy
    // stayed on disk.
    Texture2D reread(1, 1);
    std::ifstream in(ImageLoader::CachePath(url), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(reread.LoadImage(bytes));  // the good copy replaced it
}

// A file address is served when its path really lies inside the configured folder. The picture
// outside exists and decodes, so it is the path check that must refuse "/../".
TEST_F(ImageLoaderTest, LocalFilesOnlyInsideThePictureFolder) {
    const std::string folder = *dir / "pictures";
    fs::create_directories(folder);
    { std::ofstream(folder + "/a.png", std::ios::binary) << SolidPng(2, 2, 77); }
    { std::ofstream(*dir / "secret.png", std::ios::binary) << SolidPng(2, 2, 66); }
    Got outside, inside, escape;
    ImageLoader::SetLocalPictureFolder("");
    ImageLoader::LoadImageSprite("file://" + folder + "/a.png", 100, 100, outside.Sprite_());
    // Set before any frame has run, yet the request above stays refused: the folder was checked
    // during that call.
    ImageLoader::SetLocalPictureFolder(folder);
    ImageLoader::LoadImageSprite("file://" + folder + "/../secret.png", 100, 100, escape.Sprite_());
    ImageLoader::LoadImageSprite("file://" + folder + "/a.png", 100, 100, inside.Sprite_());
    ASSERT_TRUE(PumpUntil(*engine, [&] { return inside.calls() > 0; }));
    EXPECT_EQ(outside.calls(), 0u);
    EXPECT_EQ(escape.calls(), 0u);
    EXPECT_EQ(RedOf(*inside.sprites[0]->texture), 77);
    // One line for the request made before the folder was set and one for the path that climbs out
    // of it.
    EXPECT_EQ(log->Count("mysdk: imageLoader: imageUrl err=a local file outside the picture folder"), 2u);
    // The folder is set through a static call, so it is put back for the tests that follow.
    ImageLoader::SetLocalPictureFolder("");
}

// The preference holds the picture address and an action, separated by a semicolon. The button
// stays disabled until the picture has arrived, so it cannot be pressed while empty; the action
// ends up in actionBanner.
TEST_F(ImageLoaderTest, TheDevelopersOwnBannerShowsItsDownloadedPicture) {
    PlayerPrefs::SetString("key_my_banner", server.Url("/red.png") + ";open");
    RectTransform* rt = RectTransform::CreateObject("MyBanner");
    Image* img = rt->gameObject->AddComponent<Image>();
    Button* button = rt->gameObject->AddComponent<Button>();
    AdsHelper::Instance()->showMyBanner(button);
    EXPECT_FALSE(button->interactable);
    ASSERT_TRUE(PumpUntil(*engine, [&] { return img->picture != nullptr; }));
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(img->picture->rect.width, 8);
    EXPECT_EQ(AdsHelper::Instance()->actionBanner, "open");
}

TEST_F(ImageLoaderTest, TheBannerBandsOwnBannerIsFilledWhenTheLayerStarts) {
    // Has to be stored before the restart, because here nobody calls showMyBanner: the band reads
    // the preference while the layer starts.
    PlayerPrefs::SetString("key_my_banner", server.Url("/blue") + ";act");
    RestartGame();
    Step(1);
    // Taken from the helper after the restart, since the banner belongs to the newly started
    // layer.
    Button* own = AdsHelper::Instance()->myBanner.get();
    ASSERT_NE(own, nullptr);
    Image* img = own->gameObject->GetComponent<Image>();
    ASSERT_TRUE(PumpUntil(*engine, [&] { return img->picture != nullptr; }));
    EXPECT_EQ(img->color.a, 1);
    EXPECT_TRUE(own->interactable);
}

}  // namespace
