/*
 * Runs the rating popups, the layout helpers and the billboard helper inside a started game and
 * checks what they leave behind. The fixture starts the game and steps one frame before a test
 * body, so the service instances exist by then. Objects are built and given their fields inside a
 * ConstructionScope, which closes before frames are stepped or the objects are shown. Results are
 * read from active flags, anchors and positions, from the shared log and from PlayerPrefs, so
 * tests that loop over cases reset those values between passes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/PlayerPrefsUtil.h"
#include "engine/gui/Button.h"
#include "engine/gui/LayoutGroup.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/AdmixHelper.h"
#include "services/LayoutHelpers.h"
#include "services/PopupRateCtl.h"
#include "services/RatePopupCtl.h"
#include "tests/support/ServiceLayerFixture.h"

namespace {

class RatingTest : public ServiceLayerTest {
protected:
    void SetUp() override {
        ServiceLayerTest::SetUp();
        StartGame();
        Step(1);
    }
    // A popup object with five star pictures and, for PopupRateCtl, its seven buttons.
    template <class Ctl>
    Ctl* Popup(std::vector<Button*>* buttons = nullptr) {
        // The scope lasts until the return, so the stars and button handles are filled in before
        // the popup is finished.
        ConstructionScope scope;
        RectTransform* root = RectTransform::CreateObject("Popup");
        Ctl* ctl = root->gameObject->AddComponent<Ctl>();
        for (int i = 0; i < 5; ++i)
            ctl->stars.push_back(
                RectTransform::CreateObject("Star" + std::to_string(i), root->transform)->gameObject);
        // The constexpr branch is dropped for RatePopupCtl, so the template compiles for a
        // controller without these button fields.
        if constexpr (std::is_same_v<Ctl, PopupRateCtl>) {
            // This order fixes the indexes the tests use: 0 to 4 are the stars, 5 is Rate and 6 is
            // Close. Moving an entry would make a test press another button.
            Handle<Button>* slots[] = {&ctl->star1, &ctl->star2, &ctl->star3, &ctl->star4,
                                       &ctl->star5, &ctl->Rate,  &ctl->Close};
            for (Handle<Button>* slot : slots) {
                Button* b =
                    RectTransform::CreateObject("Btn", root->transform)->gameObject->AddComponent<Button>();
                *slot = b;
                if (buttons) buttons->push_back(b);
            }
        }
        return ctl;
    }
    // Adds the flags as 0 or 1. It reads each star's own flag, not that of its parents, so a
    // hidden popup does not change the count. Handles must point to live objects, as they are not
    // checked for null.
    static int StarsShown(const std::vector<Handle<GameObject>>& stars) {
        int n = 0;
        for (const auto& s : stars) n += s.get()->activeSelf();
        return n;
    }
};

TEST_F(RatingTest, PopupRateCtlStartsEmptyAndRatesOnlyAboveThreeStars) {
    std::vector<Button*> buttons;
    PopupRateCtl* p = Popup<PopupRateCtl>(&buttons);
    EXPECT_EQ(StarsShown(p->stars), 0);
    struct Case {
        int star;  // 0: none chosen
        bool rated;
    };
    // 3 is the highest choice that sends no rating and 4 the lowest that does, so the two sit on
    // either side of the limit.
    for (Case c : {Case{0, false}, Case{3, false}, Case{4, true}, Case{5, true}}) {
        // Log and stored flag are cleared on each pass; otherwise a rating from star 4 would still
        // be found when star 5 is tested.
        log->lines.clear();
        PlayerPrefs::SetInt("is_show_rate", 0);
        p->gameObject->SetActive(true);
        EXPECT_EQ(StarsShown(p->stars), 0) << c.star;  // every showing starts empty
        if (c.star) buttons[static_cast<size_t>(c.star - 1)]->onClick.Invoke();
        EXPECT_EQ(StarsShown(p->stars), c.star);
        // The count alone would accept the wrong stars. With 3 chosen, indexes 0 to 2 must be lit
        // and 3 and 4 dark.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(p->stars[static_cast<size_t>(i)].get()->activeSelf(), i < c.star);
        buttons[5]->onClick.Invoke();  // Rate
        EXPECT_FALSE(p->gameObject->activeSelf());
        EXPECT_EQ(log->Contains("mysdk: rate"), c.rated) << c.star;
        // The flag is stored after pressing Rate even when no star was chosen and no rating was
        // sent.
        EXPECT_EQ(PlayerPrefsUtil::isShowRate(), 1);
    }
    p->gameObject->SetActive(true);
    buttons[1]->onClick.Invoke();
    // The passes above left the flag at 1, so it is zeroed here to show that Close does not write
    // it.
    PlayerPrefs::SetInt("is_show_rate", 0);
    log->lines.clear();
    buttons[6]->onClick.Invoke();  // Close: no rating, nothing stored
    EXPECT_FALSE(p->gameObject->activeSelf());
    EXPECT_FALSE(log->Contains("mysdk: rate"));
    EXPECT_EQ(PlayerPrefsUtil::isShowRate(), 0);
}

TEST_F(RatingTest, RatePopupCtlKeepsTheLastChoiceAndClicks) {
    RatePopupCtl* p = Popup<RatePopupCtl>();
    std::vector<std::string> sounds;
    // The lambda keeps a reference to the local list, so the popup must not play a sound after
    // this test returns.
    p->playSound = [&](const std::string& s) { sounds.push_back(s); };
    p->onclickStar(2);
    p->onClickRate();
    EXPECT_FALSE(log->Contains("mysdk: rate"));
    p->gameObject->SetActive(true);
    EXPECT_EQ(StarsShown(p->stars), 2);  // the choice of last time
    p->onclickStar(5);
    p->onClickRate();
    EXPECT_TRUE(log->Contains("mysdk: rate"));
    p->gameObject->SetActive(true);
    p->onClose();
    EXPECT_FALSE(p->gameObject->activeSelf());
    // Five handlers ran, two star choices, two ratings and one close, yet three clicks are
    // expected: not every handler makes a sound.
    EXPECT_EQ(sounds, (std::vector<std::string>{"click", "click", "click"}));
}

class LayoutTest : public RatingTest {};

TEST_F(LayoutTest, ASafeCanvasEndsAtTheSafeAreaTop) {
    struct Case {
        int w, h;
        float safeTop;  // 0: no cut-out
        float anchor;
    };
    // The expected anchor is the safe top divided by the screen height: 2280 / 2400 = 0.95.
    // Without a cut-out it is the full 1.0.
    for (Case c : {Case{540, 960, 0, 1.0f}, Case{1080, 2400, 2280, 0.95f}}) {
        Screen::SetResolution(c.w, c.h);
        if (c.safeTop > 0) Screen::SetSafeArea(Rect(0, 0, static_cast<float>(c.w), c.safeTop));
        for (bool safe : {true, false}) {
            RectTransform* rt = nullptr;
            {
                ConstructionScope scope;
                rt = RectTransform::CreateObject("Panel");
                // The upper anchor starts at 0.5 on both axes, so a widened panel can be told from
                // one left as it was.
                rt->SetAnchors({0, 0.1f}, {0.5f, 0.5f});
                rt->gameObject->AddComponent<CanvasPropertyOverrider>()->isSafeCanvas = safe;
            }
            Step(1);
            EXPECT_FLOAT_EQ(rt->anchorMax().x, safe ? 1.0f : 0.5f);
            EXPECT_FLOAT_EQ(rt->anchorMax().y, safe ? c.anchor : 0.5f);
            EXPECT_FLOAT_EQ(rt->anchorMin().y, 0.1f);  // the lower anchor is left alone
        }
    }
    // The resolution and safe area are static and would otherwise carry over into the next test.
    Screen::Reset();
}

TEST_F(LayoutTest, RefreshLayoutGroupLaysOutAfterItsDelayOnlyWhenAsked) {
    for (bool refresh : {true, false}) {
        RectTransform* row = nullptr;
        std::vector<RectTransform*> items;
        {
            ConstructionScope scope;
            row = RectTransform::CreateObject("Row");
            row->SetSizeDelta({300, 50});
            auto* group = row->gameObject->AddComponent<LayoutGroup>();
            group->spacing = 10;
            for (int i = 0; i < 3; ++i) {
                items.push_back(RectTransform::CreateObject("Item", row->transform));
                items.back()->SetSizeDelta({40, 40});
            }
            auto* r = row->gameObject->AddComponent<RefreshLayoutGroup>();
            r->refreshOnEnable = refresh;
            r->delay = 0.1f;
            // Switched off while still being built, so that the SetActive below is the enabling
            // from which the delay runs.
            row->gameObject->SetActive(false);
        }
        row->gameObject->SetActive(true);
        // At about 60 frames a second, 3 frames are 0.05 s, short of the 0.1 s delay; the 6 that
        // follow bring it to 0.15 s.
        Step(3);
        EXPECT_EQ(items[0]->anchoredPosition().x, 0) << "not before the delay";
        Step(6);
        if (!refresh) {
            EXPECT_EQ(items[0]->anchoredPosition().x, 0);
            continue;
        }
        // 3 x 40 + 2 x 10 = 140 wide, centred in 300: from 80.
        EXPECT_FLOAT_EQ(items[0]->anchoredPosition().x, 100);
        // Positions are item centres: the left edge at 80 plus half of 40 gives 100, and each
        // further item adds 40 + 10.
        EXPECT_FLOAT_EQ(items[1]->anchoredPosition().x, 150);
        EXPECT_FLOAT_EQ(items[2]->anchoredPosition().x, 200);
        EXPECT_FLOAT_EQ(items[2]->rect().height, 50);  // stretched across the row
    }
}

TEST_F(RatingTest, BillboardsAreNeverHandedOutAndTheTableIsRead) {
    AdmixHelper* admix = AdmixHelper::Instance();
    for (Vector3 pos : {Vector3(0, 0, 0), Vector3(5, 1, 300)})
        EXPECT_EQ(admix->genAd(AdmixType::Size6x5, pos, Vector3(0, 0, 1), nullptr, 1, true), nullptr);
    admix->freeAll();
    // Two entries parted by "#,#". Inside an entry a semicolon parts the pictures from the store,
    // and commas part the pictures; the second entry has no store.
    PlayerPrefs::SetString("admix_v1_6x5", "http://a/1.png,http://a/2.png;http://store/a#,#http://b/1.png");
    // With two entries the valid indexes are 0 and 1, so 7 must fall back to 0.
    PlayerPrefs::SetInt("admix_6x5_idx", 7);
    admix->configDefault();
    const AdmixDefaultTable& t = admix->dicDefault[AdmixType::Size6x5];
    // An ASSERT, because the lines below index the entries and must not run on a shorter list.
    ASSERT_EQ(t.entries.size(), 2u);
    EXPECT_EQ(t.entries[0].pictures, (std::vector<std::string>{"http://a/1.png", "http://a/2.png"}));
    EXPECT_EQ(t.entries[0].store, "http://store/a");
    EXPECT_EQ(t.entries[1].store, "");
    EXPECT_EQ(t.index, 0);  // out of range
    EXPECT_EQ(admix->alShow, 1);
    PlayerPrefs::SetString("admix_v1_6x5", "");
    // A second read replaces the table instead of adding to it: the two earlier entries are gone
    // and alShow drops back to 0.
    admix->configDefault();
    EXPECT_EQ(admix->alShow, 0);
    EXPECT_TRUE(admix->dicDefault[AdmixType::Size6x5].entries.empty());
}

}  // namespace
