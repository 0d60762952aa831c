#pragma once
// The results panel after a won level: banks the level reward when shown, offers three times the
// reward for a rewarded ad, shows a global ranking (real, or simulated for a player ranked below
// 100) and, on continue, asks for an interstitial and builds the next level.
// The scene must set: m_Satus, m_TextMoneyEarn, btnContinue, btnBonusMoney, content (the ranking
// list's content), user (the player's own row), topPrefabs (builds a row under a parent).
// m_nativeAd_left and emptyRanking are optional. Buttons are wired in Awake.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

class Button;
class GameObject;
class RankObject;
class RectTransform;
class Text;
class Transform;

class GameCompleted : public Component {
public:
    // Scroll offset that shows the end of a full list of 100 rows, and the rows it spans.
    static constexpr float kListEnd = 6970.551f;
    static constexpr float kListRows = 93.0f;
    // Own-row heights when the player is on the podium; everyone else sits at kOwnRowRest.
    static constexpr float kOwnRowRest = -50.0f;
    static constexpr float kShowContinueAfter = 3.0f;
    static constexpr float kCountUpDelay = 1.2f;
    static constexpr float kCountUpStop = 0.75f;
    static constexpr float kScrollTime = 3.0f;
    static constexpr float kOwnRowSlideTime = 2.0f;

    Text* m_Satus = nullptr;
    Text* m_TextMoneyEarn = nullptr;
    // Optional: the banked money on the panel, where the bonus counts up and its coins land (the
    // menu's label is hidden under the panel).
    Text* m_TextGold = nullptr;
    Button* btnContinue = nullptr;
    Button* btnBonusMoney = nullptr;
    RectTransform* m_nativeAd_left = nullptr;
    bool m_CheckReward = false;
    int m_MoneyEarn = 0;
    std::function<RankObject*(Transform* parent)> topPrefabs;
    RectTransform* content = nullptr;
    RankObject* user = nullptr;
    // Optional: shown until a ranking has been filled.
    GameObject* emptyRanking = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnClickBonus();
    void OnClickContinue();
    void UpdateRanking();

    // Money banked for the level shown: R, or 3R once the bonus has been banked.
    int BankedTotal() const { return m_Banked; }
    static float OwnRowHeight(int rank);

private:
    void ShowContinue(bool shown, float backgroundAlpha);
    void ShowGold(const std::string& text);
    void OnBonusReward();
    void BankBonus();
    void CloseAndRestart();
    RankObject* Row(int i);
    void ShowRealRanking();
    void ShowSimulatedRanking();
    Routine ShowContinueLater();
    Routine CountUp();
    Routine SlideOwnRow(float target);
    Routine CountDownOwnRank(int toRank, int r);
    void HideRowsFrom(int n);
    void ScrollList(float fromY, float toY);

    // Stored counters right after the win: the same values mean the same results are shown again.
    struct WinKey {
        bool troll = false;
        int level = 0, trollLevel = 0;
        bool operator==(const WinKey&) const = default;
    };
    WinKey m_Shown{false, -1, -1};
    int m_Banked = 0;
    int m_GoldBefore = 0;
    bool m_BonusPending = false;  // the reward was earned, its 2R not banked yet
    bool m_Continuing = false;
    Tween m_Scroll;
    Handle<Transform> m_MenuCounter;  // where the coin effect aimed before the panel took it
};
