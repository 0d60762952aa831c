/*
 * Runs a splash screen whose progress bar follows a clock, not any real loading work. The builder
 * assembles the panel and hands its fill image and label to the controller, which stays idle until
 * showLoading() sets the times and starts it. Update() then draws FillAt() for the elapsed time
 * until the time is up, when Finish() reports to the SDK manager, removes the popup and turns the
 * banner on.
 */
#include "game/SplashLoadingCtr.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/pool/TemplateRegistry.h"
#include "engine/time/Time.h"
#include "publisher/MirraSDKManager.h"
#include "services/Popups.h"
#include "services/SDKManager.h"

void SplashLoadingCtr::showLoading(float time, bool isWaitCondition, float minwait) {
    if (RectTransform* rt = GetComponent<RectTransform>()) rt->SetAnchorsStretch();
    // Held off while the splash runs; Finish() sets it back to true.
    if (SDKManager* sdk = SDKManager::Instance()) sdk->isAllowShowFirstOpen = false;
    isWaitConfig = isWaitCondition ? 1 : 0;
    stateGetCf = 0;
    minWait = std::max(minwait, 3.0f);
    // A shorter request is raised to 3 seconds, which also keeps the divisor in FillAt() above
    // zero.
    toTimeWait = std::max(time, 3.0f);
    timeRun = 0;
    timestep1 = 0.6f * toTimeWait;
    timestep2 = toTimeWait - timestep1;
    if (imgFill) imgFill->SetFillAmount(0);
    if (txtFill) txtFill->text = "0%";
    kTime = 1.0f;
    m_running = true;
}

// Two straight lines that meet at 0.9. With toTimeWait = 4, timestep1 is 2.4: 1.2 s gives 0.45,
// 2.4 s gives 0.9 and 3.2 s gives 0.95.
float SplashLoadingCtr::FillAt(float elapsed) const {
    if (elapsed <= timestep1) return elapsed * 0.9f / 0.6f / toTimeWait;
    return 0.9f + (elapsed - timestep1) * 0.1f / (0.4f * toTimeWait);
}

void SplashLoadingCtr::Update() {
    if (!m_running) return;
    timeRun += Time::deltaTime() * kTime;
    // Ending here, before the fill is computed, keeps an overshooting frame from drawing more than
    // a full bar.
    if (timeRun >= toTimeWait) {
        Finish();
        return;
    }
    float fill = FillAt(timeRun);
    if (imgFill) imgFill->SetFillAmount(fill);
    // The cast drops the fraction, so 0.459 shows as 45%.
    if (txtFill) txtFill->text = fmt::format("{}%", std::min(100, static_cast<int>(fill * 100.0f)));
}

void SplashLoadingCtr::Finish() {
    // Stopped first, so a further Update() cannot run the finish step twice.
    m_running = false;
    if (imgFill) imgFill->SetFillAmount(1);
    if (txtFill) txtFill->text = "100%";
    if (SDKManager* sdk = SDKManager::Instance()) {
        sdk->isAllowShowFirstOpen = true;
        sdk->onSplashFinishLoding();
    }
    gameObject->SetActive(false);
    Destroy(gameObject);
    MirraSDKManager::ShowOrHideBanner(true);
}

void RegisterSplashLoadingPopup() {
    TemplateRegistry& reg = TemplateRegistry::Global();
    if (!reg.Has(kSplashPopupPath)) reg.Register(kSplashPopupPath, [] { return BuildSplashLoadingPopup(); });
}

GameObject* BuildSplashLoadingPopup() {
    RectTransform* root = RectTransform::CreateObject("PopupSplashLoading");
    if (!root) return nullptr;
    root->SetAnchorsStretch();
    root->gameObject->AddComponent<Image>()->color = Color(0.98f, 0.83f, 0.25f, 1);

    RectTransform* title = RectTransform::CreateObject("Title", root->transform);
    title->SetAnchors({0.1f, 0.55f}, {0.9f, 0.7f});
    title->SetSizeDelta({0, 0});
    Text* titleText = title->gameObject->AddComponent<Text>();
    titleText->text = "Note Dash";
    titleText->fontSize = 96;
    titleText->alignment = TextAnchor::MiddleCenter;
    titleText->color = Color::white();

    RectTransform* barBg = RectTransform::CreateObject("BarBg", root->transform);
    barBg->SetAnchors({0.15f, 0.2f}, {0.85f, 0.23f});
    barBg->SetSizeDelta({0, 0});
    barBg->gameObject->AddComponent<Image>()->color = Color(0, 0, 0, 0.35f);

    RectTransform* bar = RectTransform::CreateObject("ImgFill", barBg->transform);
    bar->SetAnchorsStretch();
    Image* fill = bar->gameObject->AddComponent<Image>();
    fill->color = Color(0.2f, 0.8f, 0.3f, 1);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->SetFillAmount(0);

    RectTransform* label = RectTransform::CreateObject("TxtFill", root->transform);
    label->SetAnchors({0.3f, 0.14f}, {0.7f, 0.19f});
    label->SetSizeDelta({0, 0});
    Text* txt = label->gameObject->AddComponent<Text>();
    txt->text = "0%";
    txt->fontSize = 40;
    txt->alignment = TextAnchor::MiddleCenter;
    txt->color = Color::white();

    // Added last, once the bar and label exist to be wired to it.
    auto* ctr = root->gameObject->AddComponent<SplashLoadingCtr>();
    ctr->imgFill = fill;
    ctr->txtFill = txt;
    return root->gameObject;
}
