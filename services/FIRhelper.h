#pragma once
// The developer layer's analytics call and its timed start-up checks.
#include <functional>
#include <map>
#include <string>

#include "common/Singleton.h"
#include "engine/routine/Routine.h"

class FIRhelper : public Singleton<FIRhelper> {
public:
    std::string gcmId;

    // A custom analytics event; every event of the developer layer and of the game screens goes here.
    static void logEvent(const std::string& title);
    static void logEvent(const std::string& name, const std::map<std::string, std::string>& dicParams);

    // Cross-promotion's click expiry and icon download plug in here.
    static inline std::function<void()> promoClickExpiryCheck;
    static inline std::function<void()> promoIconDownload;

    void Awake() override;
    void Start() override;

    // A device in the blocked region stops the game.
    void checkCoty();
    void checkUpdate();

private:
    Routine DelayedChecks();
    Routine DelayedPromoIcons();
    bool m_isInstance = false;
};
