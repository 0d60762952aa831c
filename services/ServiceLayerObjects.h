#pragma once
// The developer service layer's objects for the game scene, kept across scene loads: SDKManager,
// AdsHelper, GameHelper, FIRhelper, the main-thread dispatcher, the native message bridge, and a
// canvas holding the splash parent, the ad-wait overlay, the banner band and the ad cover.
class Scene;

struct ServiceLayerOptions {
    bool showSplash = true;         // false: the finish-loading event is raised at the layer's first frame
    int canvasSortingOrder = 1000;  // above the game's own interface
};

void BuildServiceLayerObjects(Scene& scene, const ServiceLayerOptions& options = {});
