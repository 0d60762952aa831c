#pragma once
// The missions: the stored list, the missions on offer (the first eight open ones), their counting
// and claiming, the menu badge and the collect icon that flies to the missions button.
// Instance() is null until the game scene's controller exists: callers check it.
//
// Scene must set: collectIcon (an interface object under the canvas, hidden, whose children are
// `images`, one picture per MissionType in order), endPos (where the icon flies). The badge is the
// menu's iconMsCompleted.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "ui/missions/Mission.h"

class GameObject;
class Transform;

class MissionController : public Component {
public:
    static MissionController* Instance();

    MissionData missionObject;
    // The missions on offer, in list order (pointers into missionObject.listMission).
    std::vector<Mission*> currentMission;
    std::vector<GameObject*> images;
    Transform* collectIcon = nullptr;
    Transform* endPos = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Reads the stored document (the default list the first time) and offers its missions.
    void Load();
    // The current list and the badge.
    void RefreshCurrent();
    // One item collected at the end of a level (isSpin: won on the wheel, no animation).
    void VerifyObjForMission(MissionType type, bool isSpin);
    // The bookkeeping of a claim: banks the reward and raises the requirement and the reward.
    // False (nothing done) unless the mission is on offer and its counter reached the requirement.
    bool Claim(Mission& mission);
    void Save();

    bool AnyClaimable() const;
    // A one-shot sound after `delay` s of game time, played even if the panel has closed by then.
    void PlayLater(const std::string& sound, float delay);
    // Collect animations started since the scene was built.
    int collectCount = 0;

private:
    Routine CollectAnimation(MissionType type);
    Routine PlayLaterRoutine(std::string sound, float delay);
    void ShowBadge(bool on);

    Vector3 m_IconStart;
};
