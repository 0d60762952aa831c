// Every side screen of the registry on the real game scene, headless: its hub button at its stable
// path, its panel, what opening hides and closing brings back, the remote flags that hide its
// button, and the placeholder of a screen whose game is still to come.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "data/GameRes.h"
#include "engine/gui/Text.h"
#include "game/level/ChangeEnvoirments.h"
#include "game/level/LoadMap.h"
#include "tests/ui/MenuSceneTest.h"
#include "ui/SideScreens.h"
#include "ui/menu/UIController.h"

namespace {

class SideScreensTest : public MenuSceneTest {
protected:
    static std::string ButtonPath(const SideScreenDef& s) {
        return std::string("Canvas/MainPanel/") + (s.button.inHubBlock ? "HubBlock/" : "NormalBlock/") +
               s.button.name;
    }
    static bool LevelShown() { return LoadMap::Instance()->m_Bg->gameObject->activeSelf(); }
    // Screens behind the clouds take one or two steps of 0.7 s to open, two to close.
    void Settle(const SideScreenDef& s, int steps) {
        if (s.setPiece) Step(45 * steps);
    }
};

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

TEST_F(SideScreensTest, RegistryNamesAreUniqueAndEveryScreenHasAPanel) {
    const auto& all = SideScreens::All();
    ASSERT_FALSE(all.empty());
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t k = i + 1; k < all.size(); ++k) {
            EXPECT_STRNE(all[i]->panel, all[k]->panel);
            EXPECT_STRNE(all[i]->name, all[k]->name);
            if (all[i]->button.name && all[k]->button.name)
                EXPECT_STRNE(all[i]->button.name, all[k]->button.name);
        }
    EXPECT_STREQ(SideScreens::Get(SideScreenId::Spin).panel, "PanelSpin");
    EXPECT_STREQ(SideScreens::Get(SideScreenId::Arena).setPiece, "MiniGame");
}

TEST_F(SideScreensTest, EveryHubButtonOpensItsScreenAndBackUndoesIt) {
    GameRes::SetGold(123456789);
    GameRes::SetPlayerName("Tester");  // without one the ranking screen asks for it first
    GameRes::SetFirstBuilding(1);      // the hub's first visit ends with an upgrade, not with back
    Open(6);                           // the building hub's button shows from level 6
    for (const SideScreenDef* s : SideScreens::All()) {
        SCOPED_TRACE(s->name);
        ASSERT_TRUE(Active(ButtonPath(*s)));
        ASSERT_TRUE(EventSystem::Click(ButtonPath(*s)));
        Settle(*s, 2);  // the building hub's own clouds part after the menu's
        const std::string panel = std::string("Canvas/") + s->panel;
        ASSERT_TRUE(Active(panel));
        if (s->hidesMenu || s->setPiece) EXPECT_FALSE(Active("Canvas/MainPanel"));
        if (s->hidesLevel) EXPECT_FALSE(LevelShown());

        ASSERT_TRUE(EventSystem::Click(panel + "/BtnBack"));
        Settle(*s, 2);
        EXPECT_FALSE(Active(panel));
        EXPECT_TRUE(Active("Canvas/MainPanel"));
        EXPECT_TRUE(LevelShown());
        EXPECT_FALSE(ui->inTransition());
    }
}

TEST_F(SideScreensTest, APlaceholderShowsTitleBankedMoneyAndBackButNeverSoon) {
    GameRes::SetGold(123456789);
    Open(6);
    for (const SideScreenDef* s : SideScreens::All()) {
        if (s->buildPanel) continue;  // a screen with its game
        SCOPED_TRACE(s->name);
        SideScreens::Open(*s);
        Settle(*s, 1);
        GameObject* panel = GameObject::Find(std::string("Canvas/") + s->panel);
        ASSERT_NE(panel, nullptr);
        bool title = false, money = false;
        for (Text* t : panel->GetComponentsInChildren<Text>()) {
            title = title || t->text == s->title;
            money = money || t->text == "123.4M";
            EXPECT_EQ(Lower(t->text).find("soon"), std::string::npos) << t->text;
            EXPECT_EQ(t->text.find("即将"), std::string::npos) << t->text;
        }
        EXPECT_TRUE(title);
        EXPECT_TRUE(money);
        EXPECT_NE(panel->transform()->Find("BtnBack"), nullptr);
        ASSERT_TRUE(ui->OnBack());
        Settle(*s, 2);
    }
}

TEST_F(SideScreensTest, RemoteFlagsHideTheirButtonsAtMenuStart) {
    for (const SideScreenDef* s : SideScreens::All())
        if (s->remoteFlag) Prefs().setInt(*s->remoteFlag, 0);
    Open(6);
    for (const SideScreenDef* s : SideScreens::All()) {
        SCOPED_TRACE(s->name);
        EXPECT_EQ(Active(ButtonPath(*s)), s->remoteFlag == nullptr);
    }
}

TEST_F(SideScreensTest, TheMenusNamedOpenersForwardToTheRegistry) {
    Open(3);
    struct Case {
        void (UIController::*open)();
        const char* panel;
    } cases[] = {{&UIController::OpenRanking, "Canvas/PanelRanking"},
                 {&UIController::OpenSpin, "Canvas/PanelSpin"},
                 {&UIController::OpenMission, "Canvas/PanelMission"},
                 {&UIController::OpenStock, "Canvas/PanelStock"},
                 {&UIController::OpenShop, "Canvas/PanelShop"}};
    for (const Case& c : cases) {
        // Through a local: g++ 12 with the sanitizers miscompiles a member-pointer call on a
        // fixture member inside this loop (it reads the fixture through a null pointer).
        UIController* menu = ui;
        (menu->*c.open)();
        EXPECT_TRUE(Active(c.panel)) << c.panel;
        ASSERT_TRUE(ui->OnBack());
        EXPECT_FALSE(Active(c.panel)) << c.panel;
    }
}

}  // namespace
