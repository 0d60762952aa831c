#pragma once
// The developer layer's start-up object: launch counting, new-day detection, the splash and its
// finish-loading event, the ad-wait overlay, first-open ad bookkeeping and the network check.
#include "common/Singleton.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"

class GameObject;
class PopupNoConnectionCtr;

class SDKManager : public Singleton<SDKManager> {
public:
    // The notice (in the no-connection popup) when the store cannot keep the session's progress.
    static constexpr const char* kStoreProblemTitle = "Progress not saved";

    // Scene references.
    Handle<GameObject> CanvasLoading;      // parent of the splash popup
    Handle<GameObject> PopupShowFirstAds;  // the ad-wait overlay other screens show while an ad is pending
    Handle<GameObject> canvasUpdate;
    Handle<GameObject> ratePopControl;

    bool isShowSplashLoading = true;

    Handle<Component> splashLoadingCtr;  // the splash popup's controller (a SplashPopup)
    Handle<GameObject> PopupLoseConnection;

    bool flagNewDay = false;
    bool isAllowShowFirstOpen = true;
    bool isAdsShowFirsted = true;
    float tcheckFirstShow = 0;
    float tpreCheck = 0;
    int stateShowFirstAds = 0;
    float timeCount4ShowFirstAds = 0;
    int isShowWaitShowfull = 0;
    int flagTimeScale = 0;

    // Raised when the splash finishes (or at once when there is no splash).
    static inline Event<> CBFinishloadDing;
    static inline bool isLogRetenrion = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void onSplashFinishLoding();
    bool doShowFirst(bool isSetAllowShowFirst, bool isAllow);
    // True when a run may start; without network from the second launch (or level 5) on it shows the
    // no-connection popup and answers false.
    bool checkConnection(const std::string& title, const std::string& msg);
    void showPopupNotConnection(const std::string& title, const std::string& msg);
    void closeWaitShowFull();
    void showWaitShowFull();
    void onFirstAdShow();
    // The app went to the background (true) or came back.
    void OnApplicationPause(bool paused) override;

    // Today is after the stored launch day; a new day is stored. A clock set back never gives one.
    static bool CheckNewDay();

private:
    Routine LoginLog();
    void SetWaitOverlayVisible(bool visible);
    bool m_isInstance = false;
};
