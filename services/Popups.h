#pragma once
// The service layer's popups, addressed by resource path and built from templates of the registry.
#include <string>

class GameObject;
class Transform;

inline constexpr const char* kSplashPopupPath = "Popup/PopupSplashLoading";
inline constexpr const char* kNoConnectionPopupPath = "Popup/PopupNotConnection";

// Registers the no-connection popup's template unless something registered it already. The splash
// popup's template comes with the game (it registers it before the service layer starts).
void RegisterServicePopups();
// A new instance under `parent` at the origin, unrotated; null (with a log line) for an unknown path.
GameObject* InstantiatePopup(const std::string& path, Transform* parent);
