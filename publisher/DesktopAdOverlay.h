#pragma once
// A full-screen test ad of the desktop stand-ins: "Ad", a countdown and a close control over the game.
// It counts unscaled game time (the game may stop its own clock while an ad plays) and tells its host
// (the desktop SDK, or the engine side's desktop ad target) when the ad ran to its end or was closed.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"

class Text;

enum class DesktopAdKind { Interstitial, Rewarded, Video };

// Who shows the overlay and hears how it ended.
class DesktopAdHost {
public:
    virtual ~DesktopAdHost() = default;
    // The overlay of ad `adId` is over; `watchedToEnd` false when the player closed it early; no
    // report when the game is being torn down.
    virtual void FinishAd(uint64_t adId, bool watchedToEnd, bool report = true) = 0;
};

class DesktopAdOverlay : public Component {
public:
    static constexpr const char* kObjectName = "DesktopAdOverlay";

    // Main thread. Builds the overlay object (kept across scene loads).
    static DesktopAdOverlay* Show(std::weak_ptr<DesktopAdHost> host, uint64_t adId, DesktopAdKind kind,
                                  float seconds);

    void Update() override;
    void OnDestroy() override;

    // The close control: ends the ad now (a rewarded ad closed early does not pay).
    void Close();

    float remaining() const { return m_remaining; }
    DesktopAdKind kind() const { return m_kind; }

private:
    void Finish(bool watchedToEnd);
    void RefreshCountdown();

    std::weak_ptr<DesktopAdHost> m_host;
    uint64_t m_adId = 0;
    DesktopAdKind m_kind = DesktopAdKind::Interstitial;
    float m_remaining = 0;
    bool m_finished = false;
    Text* m_countdown = nullptr;
};
