/*
 * Builds the service layer in code as three root objects, each marked to survive scene loads. The
 * canvas and its overlays are made before the components on the same root, because those
 * components are then handed references to them. The banner band, the wait overlay and the ad
 * cover start inactive; nothing here shows them, it only wires them up.
 */
#include "services/ServiceLayerObjects.h"

#include "common/MainThreadDispatcher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "services/AdsHelper.h"
#include "services/FIRhelper.h"
#include "services/GameAdsHelperBridge.h"
#include "services/GameHelper.h"
#include "services/ImageLoader.h"
#include "services/Popups.h"
#include "services/SDKManager.h"

namespace {

// The stretched anchors make the panel fill its parent. The alpha of the colour decides how much
// of what lies behind shows through: 0 hides the panel itself, 0.85 nearly hides the rest.
RectTransform* Panel(const char* name, Transform* parent, Color color) {
    RectTransform* rt = RectTransform::CreateObject(name, parent);
    rt->SetAnchorsStretch();
    rt->gameObject->AddComponent<Image>()->color = color;
    return rt;
}

}  // namespace

void BuildServiceLayerObjects(Scene& scene, const ServiceLayerOptions& options) {
    ConstructionScope scope;
    RegisterServicePopups();

    GameObject* dispatcher = scene.CreateGameObject("MainThreadDispatcher");
    dispatcher->AddComponent<MainThreadDispatcher>();
    DontDestroyOnLoad(dispatcher);

    GameObject* root = scene.CreateGameObject("SDKManager");
    RectTransform* canvasRt = RectTransform::CreateObject("CanvasService", root->transform());
    Canvas* canvas = canvasRt->gameObject->AddComponent<Canvas>();
    canvas->sortingOrder = options.canvasSortingOrder;

    RectTransform* loading = RectTransform::CreateObject("CanvasLoading", canvasRt->transform);
    loading->SetAnchorsStretch();

    RectTransform* banner = RectTransform::CreateObject("ImgBgBanner", canvasRt->transform);
    banner->gameObject->AddComponent<Image>()->color = Color(0.1f, 0.1f, 0.1f, 1);
    // Clear until its picture arrives.
    RectTransform* own = Panel("MyBanner", banner->transform, Color(1, 1, 1, 0));
    Button* ownButton = own->gameObject->AddComponent<Button>();
    // Switching off the band hides its child MyBanner with it, so the button needs no switch of
    // its own.
    banner->gameObject->SetActive(false);

    RectTransform* wait = Panel("PopupShowFirstAds", canvasRt->transform, Color(0, 0, 0, 0.5f));
    RectTransform* waitLabel = RectTransform::CreateObject("Label", wait->transform);
    waitLabel->SetAnchors({0.1f, 0.45f}, {0.9f, 0.55f});
    // With a zero size delta the rectangle is exactly the share its anchors give: 0.1 to 0.9 is
    // 80% of the width, or 864 units of 1080.
    waitLabel->SetSizeDelta({0, 0});
    Text* waitText = waitLabel->gameObject->AddComponent<Text>();
    waitText->text = "Loading ad...";
    waitText->fontSize = 48;
    waitText->alignment = TextAnchor::MiddleCenter;
    waitText->color = Color::white();
    wait->gameObject->SetActive(false);

    RectTransform* cover = Panel("bgFullGift", canvasRt->transform, Color(0, 0, 0, 0.85f));
    RectTransform* close = RectTransform::CreateObject("BtnClose", cover->transform);
    close->SetAnchors({0.82f, 0.9f}, {0.97f, 0.97f});
    close->SetSizeDelta({0, 0});
    close->gameObject->AddComponent<Image>()->color = Color(0.3f, 0.3f, 0.35f, 1);
    Button* closeButton = close->gameObject->AddComponent<Button>();
    cover->gameObject->SetActive(false);

    auto* sdk = root->AddComponent<SDKManager>();
    sdk->CanvasLoading = loading->gameObject;
    sdk->PopupShowFirstAds = wait->gameObject;
    sdk->isShowSplashLoading = options.showSplash;
    auto* ads = root->AddComponent<AdsHelper>();
    ads->ImgBgBanner = banner->gameObject;
    ads->bgFullGift = cover->gameObject;
    ads->myBanner = ownButton;
    Handle<AdsHelper> adsHandle(ads);
    // The listener holds a handle and looks it up at each click, so a click after the AdsHelper is
    // gone does nothing instead of using a dead pointer.
    closeButton->onClick.AddListener([adsHandle] {
        if (AdsHelper* a = adsHandle.get()) a->onclickCloseFullGift(true);
    });
    root->AddComponent<GameHelper>();
    root->AddComponent<ImageLoader>();
    root->AddComponent<FIRhelper>();
    DontDestroyOnLoad(root);

    // The object takes its name from the bridge's own constant, so the name is kept in one place.
    GameObject* bridge = scene.CreateGameObject(GameAdsHelperBridge::kObjectName);
    bridge->AddComponent<GameAdsHelperBridge>();
    DontDestroyOnLoad(bridge);
}
