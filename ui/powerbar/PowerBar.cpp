/*
 * Runs an arrow that swings between -76 and 76 until the player stops it, and turns the stopping
 * point into option 1, 2 or 3. OnEnable resets the stop state and reads the speed settings; Update
 * then moves the arrow, fastest or slowest depending on the zone anchors v0 to v3. StopRotate
 * fixes the option through Classify, which may let the arrow coast a little further, and starts
 * AfterStop, which reports the option and hides the bar. m_IsStop links these steps: 0 swinging, 1
 * stopped or coasting, 2 coast finished.
 */
#include "ui/powerbar/PowerBar.h"

#include <fmt/format.h>

#include <cstdlib>
#include <sstream>
#include <vector>

#include "data/GameRes.h"
#include "data/PlayerPrefsBase.h"
#include "data/PlayerPrefsUtil.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "game/player/PlayerController.h"
#include "publisher/MRXParams.h"
#include "publisher/MRXSDKManager.h"
#include "services/AdsHelper.h"
#include "services/FIRhelper.h"
#include "ui/missions/MissionController.h"
#include "ui/powerbar/PowerBarNames.h"

namespace {
constexpr float kEdge = 76;
// Marks that there is no coast target; it lies far outside the arrow's range, so no real target
// equals it.
constexpr float kNoCoast = -1000;

// Four comma-separated integers, strictly rising, the first at least 20. `error` is set only when
// a part is not a number; a wrong count or order is simply not taken.
bool ParseAnchors(const std::string& text, float out[4], std::string& error) {
    std::vector<std::string> parts;
    std::stringstream ss(text);
    std::string part;
    while (std::getline(ss, part, ',')) parts.push_back(part);
    if (parts.size() != 4) return false;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        const char* s = parts[i].c_str();
        char* end = nullptr;
        long n = std::strtol(s, &end, 10);
        while (end && (*end == ' ' || *end == '\t')) ++end;
        // Catches a part with no digits or with something after the number, such as "12.5". Spaces
        // around a number are accepted: strtol skips those in front and the loop above those
        // behind.
        if (end == s || (end && *end != '\0')) {
            error = fmt::format("'{}' is not an integer", parts[i]);
            return false;
        }
        v[i] = static_cast<int>(n);
    }
    if (!(v[0] >= 20 && v[0] < v[1] && v[1] < v[2] && v[2] < v[3])) return false;
    for (int i = 0; i < 4; ++i) out[i] = static_cast<float>(v[i]);
    return true;
}
}  // namespace

void PowerBar::Awake() {
    ComputeSlopes();
}

void PowerBar::OnEnable() {
    // The arrow's position and direction are not reset here, so the swing goes on from where it
    // last was.
    willPoint = kNoCoast;
    m_IsStop = 0;
    // The next Update replaces this, except when the arrow rests at the right edge, where this
    // speed moves it off.
    speed = 360;
    m_StopScheduled = false;
    // Runs 5% faster once an option 2 stop has been counted by AfterStop. Setting it here also
    // ends a halving from OnClickSubSpeed.
    m_XSpeedRot = PlayerPrefsUtil::CountSpin5() > 0 ? 1.05f : 1.0f;
    PlayerPrefsBase& prefs = PlayerPrefsBase::Instance();
    m_ConfigSpeedFib = prefs.getFloat(PowerBarNames::kConfigSpeedLuckyWheel);
    if (m_SubSpeed) m_SubSpeed->gameObject->SetActive(prefs.getInt(PowerBarNames::kCfShow50Speed) == 1);
    ConfigSpeed(prefs.getString(PowerBarNames::kCfSpeedPowerbar));
    SetArrow();
}

void PowerBar::ConfigSpeed(const std::string& value) {
    Debug::Log("mysdk: speed=" + value);
    float anchors[4];
    std::string error;
    if (ParseAnchors(value, anchors, error)) {
        v0 = anchors[0];
        v1 = anchors[1];
        v2 = anchors[2];
        v3 = anchors[3];
    } else if (!error.empty()) {
        Debug::Log("mysdk: getcfSpeed=" + error);
    }
    // Run even when the text was refused; the anchors then keep their former values.
    ComputeSlopes();
}

void PowerBar::ComputeSlopes() {
    // Divisors are the zone widths: 76 - 52.5 = 23.5, 52.5 - 25 = 27.5, and 25. The right half
    // mirrors the left, hence the negated slopes.
    k0 = (v1 - v0) / 23.5f;
    k1 = (v2 - v1) / 27.5f;
    k2 = (v3 - v2) / 25;
    k3 = -k2;
    k4 = -k1;
    k5 = -k0;
}

// Joins the anchors by straight lines: v0 at both edges, v1 at 52.5 either side, v2 at 25, v3 in
// the middle. With v2 = 300 and v3 = 400, k2 is 4, and both -12.5 and 12.5 give 350. Outside the
// range, and at exactly 76, it returns `current`.
float PowerBar::BaseSpeed(float p, float current) const {
    if (p >= -76 && p < -52.5f) return v0 + (p + 76) * k0;
    if (p >= -52.5f && p < -25) return v1 + (p + 52.5f) * k1;
    if (p >= -25 && p < 0) return v2 + (p + 25) * k2;
    if (p >= 0 && p < 25) return v3 + p * k3;
    if (p >= 25 && p < 52.5f) return v2 + (p - 25) * k4;
    if (p >= 52.5f && p < 76) return v1 + (p - 52.5f) * k5;
    return current;
}

void PowerBar::SetArrow() {
    if (m_Arrow) m_Arrow->transform()->SetLocalEulerAngles({0, 0, currentPoint});
}

void PowerBar::Update() {
    float dt = Time::deltaTime();
    if (m_IsStop == 0) {
        bool edge = currentPoint >= kEdge;
        // Skipped at the right edge, where BaseSpeed would return the current speed and the
        // factors would be applied to it a second time.
        if (!edge) speed = BaseSpeed(currentPoint, speed) * m_XSpeedRot * m_ConfigSpeedFib;
        currentPoint += (isRight ? 1 : -1) * speed * dt;
        if (currentPoint >= kEdge) {
            currentPoint = kEdge;
            isRight = false;
        } else if (currentPoint <= -kEdge) {
            currentPoint = -kEdge;
            isRight = true;
        }
        // The clamp above comes first, so a long frame cannot draw the arrow beyond the edge.
        SetArrow();
    } else if (m_IsStop == 1 && willPoint != kNoCoast) {
        currentPoint += (isRight ? 1 : -1) * speed * dt;
        // Compared in the direction of travel, then set to the exact target, since a frame's step
        // can overshoot it.
        bool reached = isRight ? currentPoint >= willPoint : currentPoint <= willPoint;
        if (reached) {
            currentPoint = willPoint;
            m_IsStop = 2;
        }
        SetArrow();
    }
}

// The zone limits depend on the direction, and a stop just after crossing a limit coasts on into
// the new zone, so the arrow does not rest on the border. At 22, moving right gives option 3 and a
// coast to 25, while moving left gives option 2 and a coast to 20. The target always lies ahead of
// the arrow.
void PowerBar::Classify(float p, bool increasing, int& option, float& coastTo) {
    coastTo = kNoCoast;
    if (increasing) {
        if (p < -54) {
            option = 1;
        } else if (p < -22) {
            option = 3;
            if (p < -51) coastTo = -50;
        } else if (p < 21) {
            option = 2;
            if (p < -19) coastTo = -18;
        } else if (p < 53) {
            option = 3;
            if (p < 24) coastTo = 25;
        } else {
            option = 1;
            if (p < 56) coastTo = 57;
        }
    } else {
        if (p > 55) {
            option = 1;
        } else if (p > 24) {
            option = 3;
            if (p >= 52) coastTo = 50;
        } else if (p > -20) {
            option = 2;
            if (p >= 21) coastTo = 20;
        } else if (p > -52) {
            option = 3;
            if (p >= -22) coastTo = -24;
        } else {
            option = 1;
            if (p >= -54) coastTo = -56;
        }
    }
}

void PowerBar::StopRotate() {
    MRXSDKManager* sdk = MRXSDKManager::Instance();
    // With this setting on, an arrow within 24 of the middle jumps to 26 or -26 before Classify
    // sees it. Both points give option 3 without a coast in either direction, so option 2 cannot
    // come out.
    if (sdk && sdk->GetConfigBool(OnlineKeys::kIsHideLove, false)) {
        if (currentPoint >= 0 && currentPoint <= 24) {
            currentPoint = 26;
            SetArrow();
        } else if (currentPoint >= -24 && currentPoint <= 0) {
            currentPoint = -26;
            SetArrow();
        }
    }
    if (m_IsStop != 0) return;
    willPoint = kNoCoast;
    m_IsStop = 1;
    Classify(currentPoint, isRight, m_OptionNum, willPoint);
    Quaternion q = m_Arrow ? m_Arrow->transform()->localRotation() : Quaternion::identity();
    Debug::Log(fmt::format(
        "aaaaaaaaa=m_OptionNum={0}-currentPoint={1}-will={2}-({3:.1f}, {4:.1f}, {5:.1f}, {6:.1f})",
        m_OptionNum, currentPoint, willPoint, q.x, q.y, q.z, q.w));
    if (!m_StopScheduled) {
        m_StopScheduled = true;
        // The option is passed by value and the flag is reset only in OnEnable, so one result is
        // reported per showing of the bar.
        StartCoroutine(AfterStop(m_OptionNum));
    }
}

Routine PowerBar::AfterStop(int option) {
    // The pause leaves a short coast time to play before the bar disappears.
    co_await WaitForSeconds{0.5f};
    if (PlayerController* p = PlayerController::Instance()) p->BillionaireAction(option);
    FIRhelper::logEvent(PowerBarNames::SpinOn(option));
    if (option == 2) PlayerPrefsUtil::SetCountSpin5(PlayerPrefsUtil::CountSpin5() + 1);
    MissionType type = option == 1 ? MissionType::CollectCastle
                                   : (option == 2 ? MissionType::CollectSofalove : MissionType::CollectSpeak);
    if (MissionController* missions = MissionController::Instance())
        missions->VerifyObjForMission(type, false);
    gameObject->SetActive(false);
}

void PowerBar::OnClickSubSpeed() {
    AdsHelper* ads = AdsHelper::Instance();
    if (!ads) return;
    Handle<PowerBar> self(this);
    ads->showGift(GameRes::Level(), "choose_subtraction_50_percent_speed", [self](AD_State state) {
        if (state != AD_State::AD_REWARD_OK || !self) return;
        FIRhelper::logEvent(PowerBarNames::kChooseSubtraction50PercentSpeed);
        // Takes effect at the next Update, which rebuilds the speed from the anchors: a factor of
        // 1.05 becomes 0.525. Hiding the button afterwards keeps it from being offered again in
        // this showing.
        self->m_XSpeedRot *= 0.5f;
        if (self->m_SubSpeed) self->m_SubSpeed->gameObject->SetActive(false);
    });
}
