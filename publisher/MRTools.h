#pragma once
// Where the native side enters the engine-side publisher layer: initialisation, the remote
// configuration and the user agreement. Also the engine side's remote-configuration source.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "common/Singleton.h"
#include "engine/android/AndroidJava.h"

class MRTools : public MRSingleton<MRTools> {
public:
    static constexpr const char* kActivityClass = "com.mirragames.MirraActivity";
    // The engine player's Java class, which holds the current activity.
    static constexpr const char* kPlayerClass = "com.notedash.engine.GamePlayer";

    using remoteConfigActivated = std::function<void()>;
    using userAgreementDelegate = std::function<void()>;

    Event<> OnAndroidInitSucceed;
    Event<> onRemoteConfigHandler;
    Event<> onAgreeHander;
    bool isInit = false;

    void Awake() override;

    // The current Android activity, read on first use.
    static AndroidJavaObject Context();

    // Once: the engine-side ads, then analytics; then OnAndroidInitSucceed.
    void enterGame();
    void Ini() { InitSuccess(); }
    // Tells the activity that the game is up; a failure is logged and ignored.
    void InitSuccess();

    // From the native side.
    static void remoteConfigActivatedHandle();
    static void userAgreementAgreeHandle();

    // The remote value of an online parameter, empty when there is none. On the Android path it is
    // the Java analytics object's answer (the desktop SDK stand-in serves its remote-config file).
    static std::string ConfigValueForKey(const std::string& key);
    static std::string configValueForKeyAndroid(const std::string& key);

    // Platform operations without effect here.
    void InitSdk(const std::string&, const std::string&) {}
    void SetDefaults(const std::string&) {}
    void SetDefaultWithFileName(const std::string&) {}
    void RegisterAPNS() {}
    void RegisterNotification(const std::string&, const std::string&, const std::string&) {}
    void RemoveNotification(const std::string&) {}
    void RemoveAllNotification() {}
    void ShowReview() {}
    void ShowUserAgreementView(const std::string&, const std::string&, const std::string&,
                               const std::string&) {}
};
