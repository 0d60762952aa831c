#include "publisher/MirraSDKManager.h"

#include "engine/log/Debug.h"
#include "publisher/MRXSDKManager.h"
#include "publisher/MRXTypes.h"

void MirraSDKManager::ShowOrHideBanner(bool canShowBanner) {
    Debug::Log(std::string("[MirraSDKManager] ShowOrHideBanner : ") + BoolText(canShowBanner));
    MRXSDKManager* sdk = MRXSDKManager::Instance();
    if (!sdk) return;
    if (canShowBanner)
        sdk->ShowBanner(0);
    else
        sdk->HideBanner();
}
