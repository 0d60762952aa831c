#pragma once
// The pending game callbacks of the publisher SDK: one slot per kind, a new request replaces the old
// action, and a slot keeps its action after use. Written and invoked on the main thread only.
#include <functional>

struct MRXSDKCallback {
    static inline std::function<void()> mInitCallback;
    static inline std::function<void(bool)> mGameFocusCallback;
    static inline std::function<void()> mInterAdCallback;
    static inline std::function<void(bool)> mRewardCallback;
    static inline std::function<void()> mRewardShowFailedCallback;

    static void Clear() {
        mInitCallback = nullptr;
        mGameFocusCallback = nullptr;
        mInterAdCallback = nullptr;
        mRewardCallback = nullptr;
        mRewardShowFailedCallback = nullptr;
    }
};

// Platform flavours of the callback holder; they add nothing.
class MRXSDKCallbackAndroid {};
class MRXSDKCallbackIOS {};
