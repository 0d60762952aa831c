#pragma once
// The leaderboard panel: the global and the country list from the leaderboard server, the
// player's own row pinned below them, and the name dialog.
// Builder must set: content, makeRow (the row template), user, loadingPanel, inputNameDialog, nametxt,
// m_WarningName, m_CloseInputBtn, worldBtn, countryBtn, backBtn, updateNameBtn, bg (4 pictures).
// Optional: scroll, refreshBtn, renameBtn.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "net/PlayerData.h"

class Button;
class GameObject;
class RankObject;
class ScrollRect;
class Text;
class Transform;

class RankPanel : public Component {
public:
    static constexpr int kMaxRows = 100;
    static constexpr float kCacheSeconds = 180.0f;
    static constexpr float kLoadingSeconds = 3.0f;
    static constexpr float kLoadingMinSeconds = 0.5f;
    static constexpr float kWarningSeconds = 2.0f;

    std::vector<std::string> bg;  // row backgrounds: ranks 1, 2, 3, then every other rank
    ScrollRect* scroll = nullptr;
    GameObject* content = nullptr;
    std::function<RankObject*(Transform* parent, int index)> makeRow;
    RankObject* user = nullptr;
    GameObject* loadingPanel = nullptr;
    GameObject* inputNameDialog = nullptr;
    Text* nametxt = nullptr;
    GameObject* m_WarningName = nullptr;
    GameObject* m_CloseInputBtn = nullptr;
    Button* worldBtn = nullptr;
    Button* countryBtn = nullptr;
    Button* backBtn = nullptr;
    Button* updateNameBtn = nullptr;
    Button* refreshBtn = nullptr;
    Button* renameBtn = nullptr;

    int state = 0;  // 0 global, 1 country
    float preloadTime = 0;
    bool isLoadGlobalData = false;
    bool isLoadCountryData = false;
    bool isRankCountryLoadOk = false;

    // Connects the tab, back, confirm, refresh and rename buttons; the builder calls it once, so
    // the buttons work from the first frame the panel is up.
    void BindButtons();
    void Start() override;
    void OnEnable() override;

    void OnClickGlobal();
    void OnClickCountry();
    void OnBackClick();
    void UpdateName();
    void CloseInputName();
    void OpenInputName();
    void HideLoading();
    void Refresh();
    void UpdateListPlayer(PlayerData playerData, int state);

    // Row objects made under `content` so far (shown or hidden).
    std::vector<RankObject*> Rows() const;

private:
    void SelectTab(int tab);
    void FillOwnRow(int rank);
    void ScheduleHide(float seconds);
    Routine HideAfter(float seconds, int generation);
    Routine HideWarning(int generation);
    void ShowWarning(const std::string& text);
    void ScrollToTop();

    bool m_started = false;
    int m_hideGeneration = 0;
    int m_warningGeneration = 0;
};
