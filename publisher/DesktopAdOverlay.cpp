/*
 * Builds a full-screen ad imitation, counts it down and tells the host once how it ended. Show
 * creates the canvas and its controls, Update runs the clock, and either the clock or the close
 * button leads to Finish. OnDestroy covers an overlay removed in some other way. The m_finished
 * flag is what keeps these three endings from reporting twice.
 */
#include "publisher/DesktopAdOverlay.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Icons.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/gui/TextAnchor.h"
#include "engine/time/Time.h"

namespace {

// Above every screen of the game.
constexpr int kOverlaySortingOrder = 30000;

// Anchors are fractions of the parent, and the zero size delta makes the label fill exactly that
// box. It takes no raycasts, so a press on the close label reaches the button under it.
Text* AddLabel(Transform* parent, const char* name, const std::string& text, int size, Vector2 anchorMin,
               Vector2 anchorMax) {
    RectTransform* rt = RectTransform::CreateObject(name, parent);
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetSizeDelta({0, 0});
    Text* label = rt->gameObject->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = Color::white();
    label->raycastTarget = false;
    return label;
}

}  // namespace

DesktopAdOverlay* DesktopAdOverlay::Show(std::weak_ptr<DesktopAdHost> host, uint64_t adId, DesktopAdKind kind,
                                         float seconds) {
    ConstructionScope scope;
    RectTransform* root = RectTransform::CreateObject(kObjectName);
    if (!root) return nullptr;
    GameObject* go = root->gameObject;
    Canvas* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = kOverlaySortingOrder;

    RectTransform* bg = RectTransform::CreateObject("Background", go->transform());
    bg->SetAnchorsStretch();
    Image* shade = bg->gameObject->AddComponent<Image>();
    shade->color = Color(0.05f, 0.05f, 0.08f, 0.94f);  // also takes every press meant for the game

    AddLabel(go->transform(), "Title", kind == DesktopAdKind::Interstitial ? "Ad" : "Ad - reward at the end",
             72, {0.1f, 0.55f}, {0.9f, 0.7f});
    Text* countdown = AddLabel(go->transform(), "Countdown", "", 96, {0.3f, 0.35f}, {0.7f, 0.5f});

    RectTransform* close = RectTransform::CreateObject("BtnClose", go->transform());
    close->SetAnchors({0.82f, 0.9f}, {0.97f, 0.97f});
    close->SetSizeDelta({0, 0});
    Image* closeBg = close->gameObject->AddComponent<Image>();
    closeBg->color = Color(0.3f, 0.3f, 0.35f, 1.0f);
    Button* button = close->gameObject->AddComponent<Button>();
    AddLabel(close->transform, "Label", Icons::kClose, 48, {0, 0}, {1, 1});

    DesktopAdOverlay* overlay = go->AddComponent<DesktopAdOverlay>();
    overlay->m_host = std::move(host);
    overlay->m_adId = adId;
    overlay->m_kind = kind;
    // A negative length becomes 0, and such an ad ends as watched on its first Update.
    overlay->m_remaining = seconds > 0 ? seconds : 0;
    overlay->m_countdown = countdown;
    Handle<DesktopAdOverlay> handle(overlay);
    button->onClick.AddListener([handle] {
        if (DesktopAdOverlay* o = handle.get()) o->Close();
    });
    overlay->RefreshCountdown();
    DontDestroyOnLoad(go);
    return overlay;
}

void DesktopAdOverlay::RefreshCountdown() {
    // Rounds up: 4.2 s left reads "5", and "0" appears only when the time is over.
    if (m_countdown) m_countdown->text = fmt::format("{}", static_cast<int>(std::ceil(m_remaining)));
}

void DesktopAdOverlay::Update() {
    if (m_finished) return;
    m_remaining -= Time::unscaledDeltaTime();
    // The small tolerance absorbs float remainders; 0.00005 s left would otherwise show "1" for
    // one more frame.
    if (m_remaining <= 1e-4f) {
        m_remaining = 0;
        RefreshCountdown();
        Finish(true);
        return;
    }
    RefreshCountdown();
}

void DesktopAdOverlay::Close() {
    // Time left means closed early. A zero-length ad closed before its first Update still counts
    // as watched.
    if (!m_finished) Finish(m_remaining <= 0);
}

void DesktopAdOverlay::Finish(bool watchedToEnd) {
    // Set before the host is told and the object destroyed, so the OnDestroy that follows returns
    // at once. If the host is already gone, the overlay is still removed.
    m_finished = true;
    if (auto host = m_host.lock()) host->FinishAd(m_adId, watchedToEnd);
    Destroy(gameObject);
}

void DesktopAdOverlay::OnDestroy() {
    if (m_finished) return;
    m_finished = true;
    // Torn down with the game: the ad is over, but there is no one left to tell.
    if (auto host = m_host.lock()) host->FinishAd(m_adId, false, !Application::isQuitting());
}
