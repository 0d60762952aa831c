#pragma once
// Receives the native side's ad messages (its object is named "GameAdsHelperBridge" so that native
// code can address it). Every message carries one text argument.
#include <string>

#include "common/Singleton.h"
#include "engine/routine/Routine.h"

class GameAdsHelperBridge : public Singleton<GameAdsHelperBridge> {
public:
    static constexpr const char* kObjectName = "GameAdsHelperBridge";

    bool isFirst = true;
    // Pending show check: 1 waiting, 2 the app went to the background meanwhile.
    int stateCheckShow = 0;

    void Awake() override;

    void _showOpenAds(const std::string& text);
    void _showOpenAdsRe(const std::string& text);
    void _onShowOpenNative(const std::string& text);
    void requestIDFACallBack(const std::string& text);
    void gameIsResignActive(const std::string& text);
    void gameIsBecomeActive(const std::string& text);
    void showOpenAd(const std::string& text);
    void showOpenAdsRe(const std::string& text);
    void onShowOpenNative(const std::string& text);
    void AndroidCBOnShowCMP(const std::string& text);
    void AndroidCBCMP(const std::string& text);
    void iOSCBOnShowCMP(const std::string& text);
    void iOSCBCMP(const std::string& text);
    void iOSCBOnShowCMPFinish(const std::string& text);

    // Native code's way in: the message by method name. False for a name the bridge does not know.
    bool SendMessage(const std::string& method, const std::string& text);

private:
    Routine CheckMissingResult();
};
