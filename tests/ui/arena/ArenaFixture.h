#pragma once
// The arena on the real game scene, headless: opened from the menu by its hub button, played with
// the pointer on the joystick and the keys, or by calling what the triggers call.
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Input.h"
#include "engine/gui/Joystick.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/time/Time.h"
#include "game/PoolNames.h"
#include "tests/ui/MenuSceneTest.h"
#include "ui/arena/BoardMinigame.h"
#include "ui/arena/CarController.h"
#include "ui/arena/EarnPlayer.h"
#include "ui/arena/EnemyBot.h"
#include "ui/arena/MoneyAutoGen.h"

class ArenaTest : public MenuSceneTest {
protected:
    static constexpr const char* kButton = "Canvas/MainPanel/NormalBlock/BtnMiniGame";
    static constexpr const char* kPanel = "Canvas/PanelMiniGame";

    void SetUp() override {
        MenuSceneTest::SetUp();
        audio = std::make_shared<NullAudioBackend>();
        Audio::SetBackend(audio);
    }
    void TearDown() override {
        MenuSceneTest::TearDown();
        Audio::SetBackend(nullptr);
    }

    // The menu, then the arena through its button and the clouds; the countdown is running.
    void Enter(int level = 1) {
        Open(level);
        OpenArena();
    }
    void OpenArena() {
        ASSERT_TRUE(EventSystem::Click(kButton));
        Step(45);  // 0.7 s of clouds
        board = BoardMinigame::Instance();
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(board->gameObject->activeInHierarchy());
        player = board->m_EarnPlayer;
    }
    // Through the countdown: the clock runs.
    void Play() {
        StepUntil([this] { return board->_gameState == BoardMinigame::GameState::Start; }, 60 * 5);
        ASSERT_EQ(board->_gameState, BoardMinigame::GameState::Start);
    }
    // The clock run down to its end: the popup is up.
    void RunOut() {
        player->m_CurrentTime = std::min(player->m_CurrentTime, 20.0f);
        StepUntil([this] { return board->popupShown(); }, 60);
        ASSERT_TRUE(board->popupShown());
    }
    void Leave() {
        ASSERT_TRUE(EventSystem::Click(std::string(kPanel) + "/BtnBack"));
        Step(90);  // two steps of clouds
    }
    // A finger down low in the middle of the screen, dragged by `stick` (in ring radii) and held
    // for `frames` frames, then lifted.
    void Drag(Vector2 stick, int frames) {
        const Vector2 at{270, 240};
        Input::FeedPointer(true, at);
        Step();
        float radius = player->joystick->background->GetWorldRect().width / 2;
        Input::FeedPointerMove(at + stick * radius);
        Step(frames);
        Input::FeedPointer(false, at + stick * radius);
        Step();
    }
    // As if the character had picked up `units` (its bills in its hands) or banked them.
    static void Carry(ArenaCharacter* c, int units) {
        c->m_MoneyEarn = units;
        c->AddHandBills(units * 6);
    }
    void BankUnits(int units) {
        player->m_MoneyEarn = units;
        player->Bank();
    }
    MoneyAutoGen* Pile(int id) const { return board->m_ListMoney[static_cast<size_t>(id - 1)]; }
    EnemyBot* Bot(int i) const { return board->m_Enemys[static_cast<size_t>(i)]; }
    static int Spawned(const std::string& templateName) { return BoardPool().CountActive(templateName); }
    static int CarsSpawned() {
        return Spawned("MiniGameCar_Taxi") + Spawned("MiniGameCar_Sport") + Spawned("MiniGameCar_Van");
    }
    static std::string TextAt(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text : std::string("<none>");
    }
    static std::string Banked() { return TextAt(std::string(kPanel) + "/TopBar/Bank/Text"); }
    bool Logged(const std::string& what) const {
        for (const std::string& line : board->log())
            if (line.find(what) != std::string::npos) return true;
        return false;
    }

    std::shared_ptr<NullAudioBackend> audio;
    BoardMinigame* board = nullptr;
    EarnPlayer* player = nullptr;
};
