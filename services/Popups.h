#pragma once
// The service layer's popups, addressed by resource path and built from templates of the registry.
#include <string>

class GameObject;
class Transform;

inline constexpr const char* kSplashPopupPath = "Popup/PopupSplashLoading";
inline constexpr const char* kNoConnectionPopupPath = "Popup/PopupNotConnection";

// Registers the two popup templates unless something registered them already.
void RegisterServicePopups();
// A new instance under `parent` at the origin, unrotated; null (with a log line) for an unknown path.
GameObject* InstantiatePopup(const std::string& path, Transform* parent);
