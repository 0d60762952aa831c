#pragma once
// The spin wheel's panel. One spin a day is free; then each costs a rewarded ad. The wheel turns
// for spinDuration seconds and stops on a random angle; the segment under the pointer is the
// prize (SpinPrizes), shown by the prize popup. While the ad button is up its label counts down to
// local midnight, when the free spin comes back.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

class GameObject;
class PopupSpin;
class Text;
class Transform;

class SpinPanel : public Component {
public:
    static SpinPanel* Instance();

    Transform* m_Spin = nullptr;  // the wheel
    GameObject* m_BtnCloseSpin = nullptr;
    GameObject* m_BtnFreeSpin = nullptr;
    Text* m_FreeSpinTxt = nullptr;  // "x" + free spins left
    GameObject* m_BtnAdsSpin = nullptr;
    Text* m_TimeFreeSpinTxt = nullptr;  // time until the free spin returns
    PopupSpin* popupSpin = nullptr;
    float spinDuration = 4;

    float pieceAngle() const { return 45; }
    float pieceHalfAngle() const { return 22.5f; }
    float randomRotateAngle() const { return spinDuration * 600; }
    bool isSpinning() const { return _isSpinning; }

    // The time to local midnight as "HH:MM:SS" (hours, minutes, whole seconds).
    static std::string TimeToMidnight(int64_t nowMillis);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    // The stored day becomes today; the free button ("x" + count) or the ad button shows.
    void Refresh();
    // Ignored while the wheel turns.
    void Spin();
    void OnAdsSpin();
    // Whether the back control may close the panel: not while the wheel turns, nor over the prize
    // (which it collects instead).
    bool TryClose();

private:
    void OnSpinEnd();
    bool _isSpinning = false;
    Tween m_Turn;
};
