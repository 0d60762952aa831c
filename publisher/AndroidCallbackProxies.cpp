/*
 * Receives the SDK's Java callbacks by method name and passes the ones the game acts on to the
 * slots in MRXSDKCallback. Each proxy registers its handlers in its constructor. A handler logs
 * straight away on the thread that called it, then a Run helper queues the slot's call on the main
 * thread through Loom. Load, click, skip and show reports end at the log.
 */
#include "publisher/AndroidCallbackProxies.h"

#include <fmt/format.h>

#include "engine/log/Debug.h"
#include "publisher/Loom.h"
#include "publisher/MRXSDKCallback.h"
#include "publisher/MRXTypes.h"

namespace {

// The slot is read when the action runs, on the main thread: a report whose slot is empty is dropped.
void RunInit() {
    Loom::QueueOnMainThread([] {
        if (MRXSDKCallback::mInitCallback) MRXSDKCallback::mInitCallback();
    });
}

void RunFocus(bool focused) {
    // The flag is captured by value, since this function has usually returned by the time the
    // action runs.
    Loom::QueueOnMainThread([focused] {
        if (MRXSDKCallback::mGameFocusCallback) MRXSDKCallback::mGameFocusCallback(focused);
    });
}

void RunInterAd() {
    Loom::QueueOnMainThread([] {
        if (MRXSDKCallback::mInterAdCallback) MRXSDKCallback::mInterAdCallback();
    });
}

void RunReward(bool isReward) {
    Loom::QueueOnMainThread([isReward] {
        if (MRXSDKCallback::mRewardCallback) MRXSDKCallback::mRewardCallback(isReward);
    });
}

void RunRewardShowFailed() {
    Loom::QueueOnMainThread([] {
        if (MRXSDKCallback::mRewardShowFailedCallback) MRXSDKCallback::mRewardShowFailedCallback();
    });
}

// Expects the code as argument 0 and the message as argument 1, the order used by the failure
// reports of the rewarded and banner proxies. Code 3 with "no fill" gives "code : 3 , msg : no
// fill".
std::string CodeAndMessage(const JavaArgs& a) {
    return fmt::format("code : {} , msg : {}", ArgAt(a, 0).AsInt(), ArgAt(a, 1).AsString());
}

}  // namespace

AndroidProxyCallback::AndroidProxyCallback() : AndroidJavaProxy(kInterface) {
    Register("onInitSuccess", std::function<void()>([] {
                 Debug::Log("onInitSuccess");
                 RunInit();
             }));
    // A failed init runs the same slot as a successful one, so the game continues in both cases.
    // The slot gets no argument and cannot tell them apart; only the log does.
    Register("onInitFail", std::function<void()>([] {
                 Debug::Log("onInitFail");
                 RunInit();
             }));
    Register("onPause", std::function<void()>([] {
                 Debug::Log("onPause");
                 RunFocus(false);
             }));
    Register("onResume", std::function<void()>([] {
                 Debug::Log("onResume");
                 RunFocus(true);
             }));
    // Shares the focus slot with onPause, as resumeGame does with onResume. If both reports of a
    // pair arrive, the slot runs twice with the same value, so its handler has to accept repeats.
    Register("pauseGame", std::function<void()>([] {
                 Debug::Log("pauseGame");
                 RunFocus(false);
             }));
    Register("resumeGame", std::function<void()>([] {
                 Debug::Log("resumeGame");
                 RunFocus(true);
             }));
}

// Closing the ad and failing to show it both end in the interstitial slot, so game code waiting
// for the ad to finish is released either way.
AndroidInterADMRXAdCallback::AndroidInterADMRXAdCallback() : AndroidJavaProxy(kInterface) {
    Register("onClosed", std::function<void()>([] {
                 Debug::Log("onClosed");
                 RunInterAd();
             }));
    Register("onShowFail", std::function<void(const JavaArgs&)>([](const JavaArgs& a) {
                 Debug::Log("onShowFail");
                 // The code only picks the log text: any value other than the two named ones is
                 // logged as AdShowFailReal.
                 int code = ArgAt(a, 0).AsInt();
                 if (code == static_cast<int>(AdShowFailCodeType::AdIsReadyCannotShow))
                     Debug::Log("iv show failed - AdIsReadyCannotShow");
                 else if (code == static_cast<int>(AdShowFailCodeType::AdIsNotReady))
                     Debug::Log("iv show failed - AdIsNotReady");
                 else
                     Debug::Log("iv show failed - AdShowFailReal");
                 // Runs for every failure code; without it the game would hear nothing after an ad
                 // that never appeared, since this path does not depend on onClosed.
                 RunInterAd();
             }));
    for (const char* name : {"onClicked", "onSkip", "onLoaded", "onShow"}) {
        std::string line = name;
        // The handler outlives the loop, so it owns a copy of its text.
        Register(name, std::function<void()>([line] { Debug::Log(line); }));
    }
    Register("onLoadFail",
             std::function<void(const JavaArgs&)>([](const JavaArgs&) { Debug::Log("onLoadFail"); }));
}

// Two reports reach the game from here: onReward with its flag, and onShowFail through a slot of
// its own. A load failure is only logged.
AndroidRewardADMRXAdCallback::AndroidRewardADMRXAdCallback() : AndroidJavaProxy(kInterface) {
    Register("onReward", std::function<void(const JavaArgs&)>([](const JavaArgs& a) {
                 // The order here is message, code, flag, while the failure reports put the code
                 // first, so CodeAndMessage does not fit this callback.
                 bool isReward = ArgAt(a, 2).AsBool();
                 Debug::Log(fmt::format("onReward, msg : {} , code : {} , isReward : {}",
                                        ArgAt(a, 0).AsString(), ArgAt(a, 1).AsInt(), BoolText(isReward)));
                 // A false flag is passed on too, so the reward slot has to check its argument
                 // before granting anything.
                 RunReward(isReward);
             }));
    Register("onShowFail", std::function<void(const JavaArgs&)>([](const JavaArgs& a) {
                 Debug::Log("AndroidRewardADMRXAdCallback onShowFail, " + CodeAndMessage(a));
                 RunRewardShowFailed();
             }));
    Register("onLoadFail", std::function<void(const JavaArgs&)>([](const JavaArgs& a) {
                 Debug::Log("AndroidRewardADMRXAdCallback onLoadFail, " + CodeAndMessage(a));
             }));
    // Closing a rewarded video does not call the game: the reward comes only through onReward.
    for (const char* name : {"onClosed", "onClicked", "onSkip", "onLoaded", "onShow"}) {
        // The class name in front tells these lines apart from those of the interstitial and
        // banner proxies, which log the bare callback name.
        std::string line = std::string("AndroidRewardADMRXAdCallback ") + name;
        Register(name, std::function<void()>([line] { Debug::Log(line); }));
    }
}

// Banner reports are only logged and no slot is called, so the game gets no word of a banner that
// fails to load or show.
AndroidBannerADMRXAdCallback::AndroidBannerADMRXAdCallback() : AndroidJavaProxy(kInterface) {
    Register("onLoadFail", std::function<void(const JavaArgs&)>(
                               [](const JavaArgs& a) { Debug::Log("onLoadFail, " + CodeAndMessage(a)); }));
    Register("onShowFail", std::function<void(const JavaArgs&)>(
                               [](const JavaArgs& a) { Debug::Log("onShowFail, " + CodeAndMessage(a)); }));
    for (const char* name : {"onClosed", "onClicked", "onSkip", "onLoaded", "onShow"}) {
        std::string line = name;
        Register(name, std::function<void()>([line] { Debug::Log(line); }));
    }
}
