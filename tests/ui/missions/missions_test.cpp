// The missions on the real game scene, headless: the stored list, the panel's rows and claims, the
// counting of collected items, the collect icon and the menu badge, pressed by path like a player.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/GameRes.h"
#include "data/PlayerPrefsUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gui/Text.h"
#include "engine/resources/Resources.h"
#include "tests/ui/MenuSceneTest.h"
#include "ui/missions/MissionController.h"
#include "ui/missions/MissionStore.h"

namespace {

// Lets the store write a one-mission document and cuts out what lies between the first [ and the
// first ], so the fields match what the game saves. This works because listMission is written
// first and the descriptions made here hold no brackets.
std::string M(int id, int current, int require, int reward, int type, bool completed = false) {
    MissionData d;
    d.listMission.push_back({.description = "mission " + std::to_string(id),
                             .id = id,
                             .isCompleted = completed,
                             .currentAmount = current,
                             .requireAmount = require,
                             .goldReward = reward,
                             .missionType = static_cast<MissionType>(type)});
    const std::string doc = MissionStore::Write(d);
    const size_t open = doc.find('[') + 1, close = doc.find(']');
    return doc.substr(open, close - open);
}

std::string Doc(const std::vector<std::string>& missions) {
    std::string list;
    for (const std::string& m : missions) list += (list.empty() ? "" : ",") + m;
    return "{\"listMission\":[" + list + "],\"mainMission\":[]}";
}

class MissionsTest : public MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        audio = RecordSounds();
    }
    void TearDown() override {
        // The resource roots are static and outlive a test; without this the overlay with the
        // broken mission.json would stay in place for the next one.
        Resources::SetRoots({Resources::DefaultAssetsDir()});
        MenuSceneTest::TearDown();
    }
    // The text has to be stored before the scene opens, because the missions are loaded from it at
    // that point.
    void OpenWith(const std::string& stored) {
        PlayerPrefsUtil::SetMissionData(stored);
        Open();
    }
    static MissionController& Missions() { return *MissionController::Instance(); }
    // Relative to the Canvas, as Click takes it; Active and GameObject::Find need "Canvas/" in
    // front.
    static std::string Row(int i) { return "PanelMission/Window/Rows/Row" + std::to_string(i); }
    static std::string RowText(int i, const char* part) {
        return GameObject::Find("Canvas/" + Row(i) + "/" + part)->GetComponent<Text>()->text;
    }
    void ShowPanel() {
        // The main panel, which holds the missions button, is hidden while the missions panel is
        // open, so an open panel is closed first. A failed ASSERT here leaves only this helper,
        // not the calling test.
        if (Active("Canvas/PanelMission")) ASSERT_TRUE(Click("PanelMission/BtnBack"));
        ASSERT_TRUE(Click("MainPanel/NormalBlock/BtnMission"));
        Step(1);
    }
    bool Badge() const { return ui->iconMsCompleted->activeSelf(); }
    // i counts in the whole list, not in the panel's rows. The two part once a completed mission
    // is skipped: with mission 2 completed, row 1 shows Listed(2).
    Mission& Listed(int i) { return Missions().missionObject.listMission[static_cast<size_t>(i)]; }

    std::shared_ptr<NullAudioBackend> audio;
};

TEST_F(MissionsTest, AFirstLaunchStoresTheDefaultListAndOffersItsFirstEight) {
    Open();
    EXPECT_EQ(PlayerPrefsUtil::MissionData(), MissionStore::DefaultText());
    const std::vector<Mission>& list = Missions().missionObject.listMission;
    ASSERT_GE(list.size(), 16u);
    ASSERT_EQ(Missions().currentMission.size(), 8u);
    ShowPanel();
    EXPECT_EQ(Events("Click_Mission"), 1);
    EXPECT_FALSE(Active("Canvas/MainPanel"));
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Active("Canvas/" + Row(i)));
        EXPECT_EQ(RowText(i, "Description"), list[static_cast<size_t>(i)].description);
        EXPECT_EQ(RowText(i, "Count"), "0/" + std::to_string(list[static_cast<size_t>(i)].requireAmount));
        EXPECT_FALSE(Active("Canvas/" + Row(i) + "/BtnClaim"));
    }
    EXPECT_FALSE(Badge());
    ASSERT_TRUE(Click("PanelMission/BtnBack"));
    EXPECT_TRUE(Active("Canvas/MainPanel"));
}

// The Part's case: needing 3 for 2500, then 15 for 10000 (12500 capped), then 75 for 10000; the
// counter is never reset.
TEST_F(MissionsTest, AClaimPaysThenAsksFiveTimesAsMuchForFiveTimesTheRewardCapped) {
    OpenWith(Doc({M(6, 3, 3, 2500, 5), M(7, 0, 4, 800, 6)}));
    EXPECT_TRUE(Badge());
    // Mission 6 starts at 3 of 3, so the first claim needs no castles and pays 2500. The
    // requirement becomes 15; 12 more castles bring the counter from 3 to 15, and the second claim
    // adds 10000, making 12500 in total.
    struct Claim {
        int collectFirst;  // castles won on the wheel before the claim
        int goldAfter;
        const char* countAfter;
        const char* rewardAfter;
    } claims[] = {{0, 2500, "3/15", "10000"}, {12, 12500, "15/75", "10000"}};
    for (const Claim& s : claims) {
        SCOPED_TRACE(s.countAfter);
        for (int k = 0; k < s.collectFirst; ++k)
            Missions().VerifyObjForMission(MissionType::CollectCastle, true);
        EXPECT_TRUE(Badge());
        ShowPanel();
        ASSERT_TRUE(Active("Canvas/" + Row(0) + "/BtnClaim"));
        EXPECT_FALSE(Active("Canvas/" + Row(1) + "/BtnClaim"));
        ASSERT_TRUE(Click(Row(0) + "/BtnClaim"));
        EXPECT_EQ(GameRes::Gold(), s.goldAfter);
        EXPECT_EQ(RowText(0, "Count"), s.countAfter);
        EXPECT_EQ(RowText(0, "Reward"), s.rewardAfter);
        EXPECT_FALSE(Active("Canvas/" + Row(0) + "/BtnClaim"));
        EXPECT_FALSE(Badge());
        EXPECT_EQ(ui->m_Money->text, std::to_string(s.goldAfter));
    }
    EXPECT_EQ(Events("mission_normal_6"), 2);
    EXPECT_EQ(Listed(0).goldReward, 10000);
    EXPECT_EQ(Listed(0).requireAmount, 75);
    // Stored at once, and the claim's coin sound comes a second later.
    EXPECT_EQ(MissionStore::Read(PlayerPrefsUtil::MissionData()).data, Missions().missionObject);
    EXPECT_EQ(audio->Count(AudioOp::OneShot, "CompleteMission"), 2u);
    // Counted before the wait: the coin sounds of both claims are still to come, and 62 frames are
    // just over a second at 60 a second.
    const size_t coins = audio->Count(AudioOp::OneShot, "CoinsAdd");
    Step(62);
    EXPECT_EQ(audio->Count(AudioOp::OneShot, "CoinsAdd"), coins + 2);

    // A claim the counter has not earned does nothing, even pressed by a script.
    EXPECT_FALSE(Missions().Claim(Listed(1)));
    EXPECT_EQ(GameRes::Gold(), 12500);
}

TEST_F(MissionsTest, AnItemCountsForEveryMissionOfItsTypeAndAWheelPrizeHasNoAnimation) {
    OpenWith(Doc({M(1, 0, 2, 500, 2), M(2, 0, 5, 900, 2), M(3, 0, 2, 700, 0)}));
    Missions().VerifyObjForMission(MissionType::CollectCar, false);
    EXPECT_EQ(Listed(0).currentAmount, 1);
    EXPECT_EQ(Listed(1).currentAmount, 1);
    EXPECT_EQ(Listed(2).currentAmount, 0);
    EXPECT_EQ(Missions().collectCount, 2);  // once per matching mission
    EXPECT_FALSE(Badge());
    // The second argument marks a wheel prize: the counters go up as before, but collectCount
    // stays at 2.
    Missions().VerifyObjForMission(MissionType::CollectCar, true);
    EXPECT_EQ(Missions().collectCount, 2);
    EXPECT_EQ(Listed(0).currentAmount, 2);
    EXPECT_TRUE(Badge());
    // Saved after every event, even one that matched nothing.
    PlayerPrefsUtil::SetMissionData("stale");
    Missions().VerifyObjForMission(MissionType::CollectSpeak, false);
    EXPECT_EQ(PlayerPrefsUtil::MissionData(), MissionStore::Write(Missions().missionObject));
    EXPECT_EQ(Missions().collectCount, 2);
}

TEST_F(MissionsTest, TheCollectIconShowsTheItemThenFliesToTheMissionsButton) {
    Open();
    Transform* icon = Missions().collectIcon;
    // Taken before the icon moves, because it has to come back to this place after the flight.
    const Vector3 start = icon->position();
    Missions().VerifyObjForMission(MissionType::CollectSofalove, false);
    Step(55);  // under a second
    EXPECT_FALSE(icon->gameObject->activeSelf());
    Step(10);
    ASSERT_TRUE(icon->gameObject->activeSelf());
    // images is indexed by mission type and CollectSofalove is 6, so only that picture may be on.
    for (int t = 0; t < kMissionTypeCount; ++t) EXPECT_EQ(Missions().images[t]->activeSelf(), t == 6) << t;
    EXPECT_EQ(audio->Count(AudioOp::OneShot, "PickupItems"), 1u);
    Step(30);
    EXPECT_NEAR(icon->localScale().x, 0.8f, 1e-3f);
    // Now 165 frames after the event, about 105 after the icon showed: past the 90 frames that
    // make 1.5 s, but before it lands, so the arrival sound has not played yet.
    Step(70);  // 1.5 s after it showed it is on its way
    const Vector3 target = Missions().endPos->position();
    EXPECT_LT((icon->position() - target).magnitude(), (start - target).magnitude());
    EXPECT_EQ(audio->Count(AudioOp::OneShot, "ConnectAllies"), 0u);
    Step(30);
    EXPECT_EQ(audio->Count(AudioOp::OneShot, "ConnectAllies"), 1u);
    // After landing the icon is back at its start, at full size and with its pictures off, so the
    // next item does not begin where this one ended.
    EXPECT_NEAR((icon->position() - start).magnitude(), 0, 1e-3f);
    EXPECT_NEAR(icon->localScale().x, 1, 1e-6f);
    for (GameObject* img : Missions().images) EXPECT_FALSE(img->activeSelf());
}

TEST_F(MissionsTest, OnlyTheFirstEightOpenMissionsAreOfferedAndTheRestWait) {
    std::vector<std::string> list;
    // Mission 2 is completed and mission 10 is the only one of type 7; the others share type 0.
    // That leaves nine open missions for eight places, so 10 is left over.
    for (int id = 1; id <= 10; ++id) list.push_back(M(id, 0, 3, 100, id == 10 ? 7 : 0, id == 2));
    OpenWith(Doc(list));
    std::vector<int> offered;
    for (const Mission* m : Missions().currentMission) offered.push_back(m->id);
    EXPECT_EQ(offered, (std::vector<int>{1, 3, 4, 5, 6, 7, 8, 9}));
    Missions().VerifyObjForMission(MissionType::CollectSpeak, true);
    EXPECT_EQ(Listed(9).currentAmount, 0);  // the tenth waits, uncounted
    ShowPanel();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(RowText(i, "Description"), "mission " + std::to_string(offered[i]));
}

TEST_F(MissionsTest, ADamagedStoreKeepsTheCountersThatParsedAndIsWrittenAgain) {
    const std::string stored = Doc({M(1, 1, 2, 500, 0), M(2, 2, 2, 800, 1), M(3, 1, 3, 900, 2)});
    // The cut leaves the third mission with its description only, so just 1 and 2 are whole.
    OpenWith(stored.substr(0, stored.find("\"id\":3")));
    EXPECT_TRUE(log->Contains("Missions: the stored MissionData is malformed"));
    const std::vector<Mission>& list = Missions().missionObject.listMission;
    // The result has the length of the default list, not of the stored text: the two counters are
    // carried over into it, and the third mission keeps 0.
    EXPECT_EQ(list.size(), MissionStore::Read(MissionStore::DefaultText()).data.listMission.size());
    EXPECT_EQ(list[0].currentAmount, 1);
    EXPECT_EQ(list[1].currentAmount, 2);
    EXPECT_EQ(list[2].currentAmount, 0);
    EXPECT_TRUE(Badge());  // mission 2 can be claimed
    // The repaired list has replaced the damaged text, so the next start has nothing to repair.
    EXPECT_TRUE(MissionStore::Read(PlayerPrefsUtil::MissionData()).clean);
}

TEST_F(MissionsTest, AMissingOrMalformedResourceGivesTheBuiltInList) {
    const std::string overlay = dir->path() + "/overlay";
    std::filesystem::create_directories(overlay);
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before Open reads it. It breaks off inside the first mission.
    std::ofstream(overlay + "/mission.json") << "{\"listMission\":[{\"id\":1,";
    // The overlay comes last and has to win over the default assets, whose own mission.json is
    // well formed and would not cause the log line expected below.
    Resources::SetRoots({Resources::DefaultAssetsDir(), overlay});
    Open();
    EXPECT_TRUE(log->Contains("Missions: the resource \"mission\" is malformed"));
    EXPECT_EQ(PlayerPrefsUtil::MissionData(), MissionStore::BuiltInText());
    EXPECT_EQ(Missions().currentMission.size(), 8u);
}

}  // namespace
