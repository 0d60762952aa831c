/*
 * Chooses the native bridge for the current platform and keeps it until Reset; the base class only
 * parks callbacks in MRXSDKCallback.
 */
#include "publisher/MRXNativeInterface.h"

#include "engine/core/Application.h"
#include "publisher/MRXNativeInterfaceAndroid.h"
#include "publisher/MRXSDKCallback.h"

namespace {
std::unique_ptr<MRXNativeInterface> g_instance;
}

MRXNativeInterface& MRXNativeInterface::Instance() {
    // The platform is looked at only when no bridge exists, so the choice stands until Reset.
    if (!g_instance) {
        if (Application::platform() == "Android")
            g_instance = std::make_unique<MRXNativeInterfaceAndroid>();
        else
            g_instance = std::make_unique<MRXNativeInterfaceDefault>();
    }
    return *g_instance;
}

void MRXNativeInterface::Reset() {
    g_instance.reset();
}

void MRXNativeInterface::Init(std::function<void()> initCallback) {
    MRXSDKCallback::mInitCallback = std::move(initCallback);
}

void MRXNativeInterface::SetGameFocusListener(std::function<void(bool)> listener) {
    MRXSDKCallback::mGameFocusCallback = std::move(listener);
}

void MRXNativeInterfaceDefault::Init(std::function<void()> initCallback) {
    // Called on the spot and not stored, so the callback runs before Init returns.
    if (initCallback) initCallback();
}
