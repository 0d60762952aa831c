/*
 * Keeps the player's missions: the document is read from the preferences, the open missions are
 * put on offer, collected items are counted and claims are paid. Awake loads the document and
 * Start builds the offered list, which holds pointers into it, so Load must be followed by
 * RefreshCurrent before anything can be counted or claimed. Counting and claiming change the
 * missions through those pointers and then write the whole document back.
 */
#include "ui/missions/MissionController.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/PlayerPrefsUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/tween/TweenFactories.h"
#include "services/FIRhelper.h"
#include "ui/menu/UIController.h"
#include "ui/missions/MissionNames.h"
#include "ui/missions/MissionStore.h"
#include "ui/settings/AudioManager.h"

namespace {
MissionController* g_instance = nullptr;

// The stored text is taken for missing below this length.
constexpr size_t kMinStoredLength = 9;
}  // namespace

MissionController* MissionController::Instance() {
    return g_instance;
}

void MissionController::Awake() {
    g_instance = this;
    // Taken before any flight moves the icon; each finished flight puts it back here.
    if (collectIcon) m_IconStart = collectIcon->localPosition();
    Load();
}

void MissionController::Start() {
    RefreshCurrent();
    // Drawn above every panel of the canvas, the results among them.
    if (collectIcon) collectIcon->SetAsLastSibling();
}

void MissionController::OnDestroy() {
    if (g_instance == this) g_instance = nullptr;
}

void MissionController::Load() {
    // These pointers aim into the list that is about to be replaced, so they go first.
    currentMission.clear();
    std::string stored = PlayerPrefsUtil::MissionData();
    const std::string defaults = MissionStore::DefaultText();
    if (stored.size() < kMinStoredLength) {
        stored = defaults;
        PlayerPrefsUtil::SetMissionData(stored);
    }
    bool repaired = false;
    missionObject = MissionStore::FromStored(stored, MissionStore::Read(defaults).data, repaired);
    // Written back at once, so that the repair is not needed again on the next load.
    if (repaired) Save();
}

// Adding to or removing from listMission can leave these pointers dangling; call this again after
// such a change.
void MissionController::RefreshCurrent() {
    currentMission.clear();
    for (Mission& m : missionObject.listMission) {
        if (static_cast<int>(currentMission.size()) >= MissionRules::kOffered) break;
        if (!m.isCompleted) currentMission.push_back(&m);
    }
    ShowBadge(AnyClaimable());
}

bool MissionController::AnyClaimable() const {
    return std::any_of(currentMission.begin(), currentMission.end(),
                       [](const Mission* m) { return m->currentAmount >= m->requireAmount; });
}

// Counting goes on past the requirement, and every offered mission of the type advances, each
// starting its own animation unless isSpin.
void MissionController::VerifyObjForMission(MissionType type, bool isSpin) {
    for (Mission* m : currentMission) {
        if (m->missionType != type) continue;
        if (!isSpin) StartCoroutine(CollectAnimation(type));
        if (m->currentAmount < INT_MAX) ++m->currentAmount;
        if (m->currentAmount >= m->requireAmount) ShowBadge(true);
    }
    Save();
}

// The mission is matched by address, so a copy is refused. The counter is not reset: with 4 of 3
// collected, a claim leaves 4 of 15.
bool MissionController::Claim(Mission& m) {
    if (std::find(currentMission.begin(), currentMission.end(), &m) == currentMission.end()) return false;
    if (m.currentAmount < m.requireAmount) return false;
    FIRhelper::logEvent(MissionNames::MissionNormal(m.id));
    if (UIController* ui = UIController::Instance()) ui->UpdateMoneyTotal(m.goldReward, true);
    m.requireAmount = MissionRules::NextRequire(m.requireAmount);
    m.goldReward = MissionRules::NextReward(m.goldReward);
    Debug::Log(fmt::format("Mission {} complete", m.id));
    Save();
    return true;
}

void MissionController::Save() {
    PlayerPrefsUtil::SetMissionData(MissionStore::Write(missionObject));
}

void MissionController::PlayLater(const std::string& sound, float delay) {
    StartCoroutine(PlayLaterRoutine(sound, delay));
}

// The sound name is taken by value because the coroutine outlives the caller's string.
Routine MissionController::PlayLaterRoutine(std::string sound, float delay) {
    co_await WaitForSeconds{delay};
    AudioManager::Instance()->PlayOneShot(sound, 1);
}

void MissionController::ShowBadge(bool on) {
    if (UIController* ui = UIController::Instance(); ui && ui->iconMsCompleted)
        ui->iconMsCompleted->SetActive(on);
}

// The icon appears after 1 s, is held for 1.5 s while it grows, then flies for 0.6 s, landing
// about 3.1 s after the start.
Routine MissionController::CollectAnimation(MissionType type) {
    ++collectCount;
    co_await WaitForSeconds{1};
    AudioManager::Instance()->PlayOneShot("PickupItems", 1);
    Transform* icon = collectIcon;
    if (!icon) co_return;
    for (size_t i = 0; i < images.size(); ++i)
        if (images[i]) images[i]->SetActive(static_cast<int>(i) == static_cast<int>(type));
    icon->SetLocalScale(Vector3::one() * 0.3f);
    icon->gameObject->SetActive(true);
    DOScale(icon, 0.8f, 0.3f);
    co_await WaitForSeconds{1.5f};
    // The flight may outlast this controller; the handle lets the callback notice that and stop.
    Handle<MissionController> self(this);
    DOScale(icon, 0.3f, 0.6f);
    // Without endPos the icon shrinks where it stands.
    const Vector3 target = endPos ? endPos->position() : icon->position();
    DOMove(icon, target, 0.6f).SetEase(Ease::InOutCubic).OnComplete([self] {
        MissionController* c = self.get();
        if (!c || !c->collectIcon) return;
        AudioManager::Instance()->PlayOneShot("ConnectAllies", 1);
        for (GameObject* img : c->images)
            if (img) img->SetActive(false);
        c->collectIcon->SetLocalPosition(c->m_IconStart);
        c->collectIcon->SetLocalScale(Vector3::one());
    });
}
