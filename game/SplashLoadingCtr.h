#pragma once
// The splash popup: a progress bar that reaches 90 % at 60 % of the splash time, then the service
// layer's finish-loading step.
#include "engine/core/Component.h"
#include "services/SplashPopup.h"

class GameObject;
class Image;
class Text;

class SplashLoadingCtr : public Component, public SplashPopup {
public:
    Image* imgFill = nullptr;
    Text* txtFill = nullptr;
    float toTimeWait = 4.0f;
    float minWait = 3.0f;
    float timestep1 = 0;
    float timestep2 = 0;
    float timeRun = 0;
    float kTime = 1.0f;
    int isWaitConfig = 0;
    int stateGetCf = 0;

    void showLoading(float time, bool isWaitCondition, float minwait) override;
    void Update() override;

    // The fill for an elapsed time (0..1).
    float FillAt(float elapsed) const;

private:
    void Finish();
    bool m_running = false;
};

// The popup's template ("Popup/PopupSplashLoading"): a full-screen panel with the bar and its label.
GameObject* BuildSplashLoadingPopup();
// Registers that template for the service layer, unless something registered it already.
void RegisterSplashLoadingPopup();
