/*
 * Turns map text into the objects of one level and keeps what the run asks for later: waypoints,
 * the finish block and the ending. Load builds levels up to 20 from a single map and passes higher
 * ones to LoadMapRandom, which chains stage modules through LoadJS. Both clear the old level with
 * ResetMap, spawn the records, link fight triggers to arenas and end in FinishBuild. Fail only
 * raises m_Failed; later steps check that flag, and FinishBuild then hands the half-built objects
 * back to the pool.
 */
#include "game/level/LoadMap.h"

#include <cmath>

#include <fmt/format.h>

#include "data/GameRes.h"
#include "data/PlayerPrefsUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/TextMesh.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenFactories.h"
#include "game/GameManager.h"
#include "game/PoolNames.h"
#include "game/TemplateNames.h"
#include "game/TrollItem.h"
#include "game/fight/FTBattle.h"
#include "game/finish/SuperFinish.h"
#include "game/level/ChangeEnvoirments.h"
#include "game/level/MapRecords.h"
#include "game/player/PlayerController.h"
#include "game/track/HotBG.h"
#include "game/track/SelectObject.h"
#include "publisher/EventNames.h"
#include "publisher/MRXSDKManager.h"
#include "services/AdmixHelper.h"
#include "ui/menu/UIController.h"
#include "ui/settings/AudioManager.h"

namespace {
Handle<LoadMap> s_instance;

bool StartsWith(const std::string& s, const char* prefix) {
    // A backward search from position 0 can match only at position 0, so this is a prefix test
    // that does not scan the rest of the string.
    return s.rfind(prefix, 0) == 0;
}

// Prefers the player held by the GameManager and falls back to the controller's own instance. The
// result may still be null, so FinishBuild tests it.
PlayerController* Runner() {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->player) return gm->player;
    return PlayerController::Instance();
}

// The HotBG component is looked for on the first child, not on the spawned root; an object without
// children or without the component is left as it is.
void SetHotBGFigure(GameObject* go, bool isMan) {
    Transform* t = go->transform();
    if (t->childCount() == 0) return;
    if (HotBG* h = t->GetChild(0)->gameObject->GetComponent<HotBG>()) h->SetModel(isMan);
}

// With local false the position is not written, because the spawn already put the object at its
// world position. With local true the record's numbers are offsets from the parent, so the object
// must be parented before this call.
void Pose(GameObject* go, const ObjectSave& rec, bool local) {
    Transform* t = go->transform();
    if (local) {
        t->SetLocalPosition(rec.GetPosition());
        t->SetLocalEulerAngles(rec.GetEuler());
    } else {
        t->SetEulerAngles(rec.GetEuler());
    }
    t->SetLocalScale(rec.GetScale());
}
}  // namespace

const char* LevelEndingName(LevelEnding ending) {
    switch (ending) {
        case LevelEnding::Tower:
            return "tower";
        case LevelEnding::Board:
            return "board";
        case LevelEnding::Fight:
            return "fight";
        case LevelEnding::Gate:
            return "gate";
    }
    return "tower";
}

// Tower leaves the switch and shares the last return, so a value outside the enum also gets the
// plain finish module.
const char* LoadMap::FinishModule(LevelEnding ending) {
    switch (ending) {
        case LevelEnding::Board:
            return "Stages/StageFinish_Board";
        case LevelEnding::Fight:
            return "Stages/StageFinish_Fight";
        case LevelEnding::Gate:
            return "Stages/StageFinish_Gate";
        case LevelEnding::Tower:
            break;
    }
    return "Stages/StageFinish";
}

LoadMap* LoadMap::Instance() {
    return s_instance.get();
}

std::unordered_set<std::string>& LoadMap::hasEnterLevel() {
    static std::unordered_set<std::string> keys;
    return keys;
}

void LoadMap::Awake() {
    s_instance = this;
}

void LoadMap::OnDestroy() {
    // Clears the instance only if it is still this one, so destroying an old LoadMap cannot
    // unregister a newer one that has already woken.
    if (s_instance.get() == this) s_instance = Handle<LoadMap>();
}

// Normal and troll runs of one level number have separate keys: level 7 gives "normal_7" and
// "hard_7".
void LoadMap::ReportLevelEnter(bool isTroll, int level) {
    std::string key = fmt::format("{}{}", isTroll ? "hard_" : "normal_", level);
    if (hasEnterLevel().count(key)) return;
    if (MRXSDKManager* sdk = MRXSDKManager::Instance()) sdk->LogEvent(EventNames::kLevelEnter, "Level", key);
    hasEnterLevel().insert(key);
}

// Puts the billboard placement back to its start values. It also empties the turn list and zeroes
// the finish position, so it must run before the records are read, which fill both.
void LoadMap::ResetAdmixState() {
    dirMove = 0;
    preDirMove = 0;
    afterTurn = false;
    disAddAdmix = 39;
    dirAdd = -10;
    posAdmixCurr = 0;
    deltaDir = 1;
    xadmix = 0;
    zadmix = 30;
    posSupperFinish = Vector3::zero();
    listTurn4AddAdmix.clear();
    m_AdmixRequests.clear();
    m_BillboardsCapped = false;
}

// Returns the level's objects to the pool and drops the pointers into them, so nothing refers to
// an object the pool may hand out again. ListModuleMapRandom and m_EndingRandom are kept, which
// lets a rebuild repeat the same random level. It also serves as the clean-up after a failed
// build.
void LoadMap::ResetMap() {
    for (GameObject* go : ListOb4Pool) ReturnToPool(go);
    ListOb4Pool.clear();
    m_ListPosRotate.clear();
    m_SuperFinish = nullptr;
    m_Arenas.clear();
    m_FightTriggers.clear();
    m_Boards = m_Plots = 0;
}

// Must be called after the object has its final pose, since the waypoint is taken from its world
// position. The trigger, gate and board each add a waypoint; arenas and plots add none. If a map
// holds several endings, the last record read decides m_Ending.
bool LoadMap::NoteEnding(const std::string& name, GameObject* go) {
    Vector3 p = go->transform()->position();
    if (StartsWith(name, Templates::FTTriggerBattle)) {
        m_FightTriggers.push_back(go);
        m_ListPosRotate.push_back({p.x, p.z});
        return true;
    }
    if (StartsWith(name, Templates::FTBattle)) {
        m_Arenas.push_back(go);
        m_Ending = LevelEnding::Fight;
        return true;
    }
    if (StartsWith(name, Templates::ReviewGame)) {
        m_Ending = LevelEnding::Gate;
        m_ListPosRotate.push_back({p.x, p.z});
        return true;
    }
    bool plot = false;
    // Plots are matched by full name and before the board's prefix test, so a plot whose name
    // happened to begin like the board's would still count as a plot.
    for (int id = 0; id < Templates::kBoardPlots; ++id) plot = plot || name == Templates::BuildingPlot(id);
    if (plot) {
        ++m_Plots;
        return true;
    }
    if (StartsWith(name, Templates::BuildingBoard)) {
        ++m_Boards;
        m_Ending = LevelEnding::Board;
        m_ListPosRotate.push_back({p.x, p.z});
        return true;
    }
    return false;
}

// Runs once all records are spawned, because a trigger may come before its arena in the map. Each
// trigger takes the arena with the smallest squared distance: from a trigger at z 100, arenas at z
// 130 and z 300 score 900 and 40000, so the first is chosen. On a tie the earlier arena stays.
void LoadMap::LinkEndings(const std::string& path) {
    if (m_Failed) return;
    for (GameObject* t : m_FightTriggers) {
        auto* trigger = t->GetComponent<FT::FTTriggerBattle>();
        Vector3 at = t->transform()->position();
        FT::FTBattle* nearest = nullptr;
        float best = 0;
        for (GameObject* a : m_Arenas) {
            auto* battle = a->GetComponent<FT::FTBattle>();
            float d = (a->transform()->position() - at).sqrMagnitude();
            // An arena object without an FTBattle component is passed over; best has no meaning
            // until nearest is set.
            if (battle && (!nearest || d < best)) {
                nearest = battle;
                best = d;
            }
        }
        if (!trigger || !nearest) {
            Fail(fmt::format("'{}': the fight trigger at ({:g}, {:g}) has no arena", path, at.x, at.z));
            return;
        }
        trigger->battle = nearest;
    }
    if (m_Boards > 0 && m_Plots == 0) Fail(fmt::format("'{}': the building board has no plots", path));
}

// Logs every message but stores only the first, so lastBuildError names the cause and not a later
// consequence. It does not stop the build itself: callers must return or break.
void LoadMap::Fail(const std::string& message) {
    Debug::LogError("LoadMap: " + message + "; the level is not built");
    if (m_Failed) return;
    m_Failed = true;
    m_LastBuildOk = false;
    m_LastBuildError = message;
}

// On false the failure has already been passed to Fail, so callers only need to leave.
bool LoadMap::ReadMap(const std::string& path, MapSaving& out) {
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Fail(fmt::format("the map '{}' is missing", path));
        return false;
    }
    std::string error;
    if (!ParseMapSaving(*text, out, error)) {
        Fail(fmt::format("the map '{}' is malformed: {}", path, error));
        return false;
    }
    return true;
}

GameObject* LoadMap::SpawnRecordObject(const std::string& path, const std::string& list, size_t index,
                                       const std::string& templateName, Vector3 position) {
    GameObject* go = BoardPool().Spawn(templateName, position, Quaternion::identity());
    if (!go) {
        Fail(fmt::format("'{}' {}[{}]: no template named '{}'", path, list, index, templateName));
        return nullptr;
    }
    // Listed at once, before anything else is done with it, so that ResetMap can return the object
    // if a later record fails.
    ListOb4Pool.push_back(go);
    return go;
}

// Paints the root and its direct children; deeper renderers keep their material. A null material
// leaves the ground as the template has it.
void LoadMap::PaintGround(GameObject* go, const std::shared_ptr<Material>& mat) {
    if (!mat) return;
    if (Renderer* r = go->GetComponent<Renderer>()) r->SetSharedMaterial(mat);
    for (Transform* c : go->transform()->children())
        if (Renderer* r = c->gameObject->GetComponent<Renderer>()) r->SetSharedMaterial(mat);
}

// Resets the result fields for both kinds of level, then either delegates to LoadMapRandom or
// reads the single map, in which positions are world positions and nothing is parented.
void LoadMap::Load(bool isMan, bool isTroll) {
    // The results read the cube of this level's finish, not of an earlier one.
    idFinishCube = 0;
    // Tower is the default because NoteEnding writes m_Ending only for an arena, a gate or a
    // board; a map with none of these ends at the tower.
    m_Ending = m_EndingMet = LevelEnding::Tower;
    m_Failed = false;
    m_LastBuildOk = true;
    m_LastBuildError.clear();
    m_LastModules.clear();
    int level = isTroll ? GameRes::LevelTroll() : GameRes::Level();
    ReportLevelEnter(isTroll, level);
    AdmixHelper::Instance()->freeAll();
    ++countLoadmap;
    if (UIController* ui = UIController::Instance()) ui->SetLevel(level, true);
    if (level >= 21) {
        LoadMapRandom(isMan, true, isTroll);
        return;
    }
    // Placed after the hand-over above so that ChangeBackGround is called once per build;
    // LoadMapRandom makes its own call, and a second one would upset the two-build rhythm.
    std::shared_ptr<Material> mat = m_Bg ? m_Bg->ChangeBackGround() : nullptr;
    ResetMap();
    std::string path = fmt::format("Map/Map {}{}", level, isTroll ? "_troll" : "");
    m_LastModules.push_back(path);
    MapSaving map;
    if (!ReadMap(path, map)) {
        // A failed read still goes through FinishBuild, which initialises the runner and tells the
        // UI that no level is loaded.
        FinishBuild(isMan);
        return;
    }
    ResetAdmixState();
    isXMas = m_Bg && m_Bg->IsHoliday();

    std::string error;
    for (size_t i = 0; i < map.m_ListObjects.size() && !m_Failed; ++i) {
        ObjectSave rec;
        if (!ParseObjectSave(map.m_ListObjects[i], rec, error)) {
            Fail(fmt::format("'{}' m_ListObjects[{}]: {}", path, i, error));
            break;
        }
        std::string name = rec.TemplateName();
        GameObject* go = BoardPool().Spawn(name, rec.GetPosition(), Quaternion::identity());
        if (!go) {
            Fail(fmt::format("'{}' m_ListObjects[{}]: no template named '{}'", path, i, name));
            break;
        }
        ListOb4Pool.push_back(go);
        // Already final here, since Pose with local false does not move the object.
        Vector3 p = go->transform()->position();
        if (StartsWith(name, Templates::SuperFinish)) {
            m_SuperFinish = go->GetComponent<SuperFinish>();
            if (m_SuperFinish) {
                m_SuperFinish->SetCharacter(isMan, isXMas);
                m_SuperFinish->SetStartCube(true);
            }
            posSupperFinish = p;
        }
        // The middle component carries the turn direction instead of a height: a right turn at x
        // 40, z 120 is stored as (40, 1, 120), a left turn there as (40, -1, 120).
        if (StartsWith(name, Templates::TurnRight)) listTurn4AddAdmix.push_back({p.x, 1, p.z});
        if (StartsWith(name, Templates::TurnLeft)) listTurn4AddAdmix.push_back({p.x, -1, p.z});
        // Waypoints are stored in record order, and DistanceRequire sums the legs in that order,
        // so the map must list them as the runner meets them.
        if (StartsWith(name, Templates::TurnRight) || StartsWith(name, Templates::TurnLeft) ||
            StartsWith(name, Templates::IsWin))
            m_ListPosRotate.push_back({p.x, p.z});
        if (StartsWith(name, Templates::Ground) || StartsWith(name, Templates::Rotate)) PaintGround(go, mat);
        Pose(go, rec, false);
        NoteEnding(name, go);
    }
    // Billboards wait until all objects are read, because the finish position can come from any
    // record. The turns go first, in order, and the finish closes the last leg with direction 0.
    if (!m_Failed) {
        for (Vector3 t : listTurn4AddAdmix) addAddMix(t, true);
        addAddMix({posSupperFinish.x, 0, posSupperFinish.z}, false);
    }
    for (size_t i = 0; i < map.m_ListDoor.size() && !m_Failed; ++i) {
        Door rec;
        if (!ParseDoor(map.m_ListDoor[i], rec, error)) {
            Fail(fmt::format("'{}' m_ListDoor[{}]: {}", path, i, error));
            break;
        }
        GameObject* go = SpawnRecordObject(path, "m_ListDoor", i, rec.TemplateName(), rec.GetPosition());
        if (!go) break;
        if (SelectObject* gate = go->GetComponentInChildren<SelectObject>(true))
            if (gate->text) gate->text->text = SelectObject::GateLabel(rec.nameItem);
        Pose(go, rec, false);
    }
    for (size_t i = 0; i < map.m_ListTrollItem.size() && !m_Failed; ++i) {
        TrollItemSave rec;
        if (!ParseTrollItemSave(map.m_ListTrollItem[i], rec, error)) {
            Fail(fmt::format("'{}' m_ListTrollItem[{}]: {}", path, i, error));
            break;
        }
        // Checked before the cast below, so that no number outside the known types ends up in the
        // enum.
        if (!IsTrollType(rec.trollType)) {
            Fail(fmt::format("'{}' m_ListTrollItem[{}]: unknown trollType {}", path, i, rec.trollType));
            break;
        }
        std::string name = rec.TemplateName();
        GameObject* go = SpawnRecordObject(path, "m_ListTrollItem", i, name, rec.GetPosition());
        if (!go) break;
        if (StartsWith(name, Templates::HotBG)) SetHotBGFigure(go, isMan);
        if (TrollItem* t = go->GetComponentInChildren<TrollItem>(true)) {
            // Both must hold: in a normal run even an item recorded as troll gets false. The two
            // fields are set before StartStatus is called.
            t->isTroll = isTroll && rec.isTroll;
            t->m_TrollType = static_cast<TrollType>(rec.trollType);
            t->StartStatus();
        }
        Pose(go, rec, false);
    }
    LinkEndings(path);
    FinishBuild(isMan);
}

// The common end of every build, good or failed. The runner and the UI are informed in both cases;
// the holiday look and the music are touched only after a good build.
void LoadMap::FinishBuild(bool isMan) {
    (void)isMan;
    if (m_Failed) {
        // Nothing half-built stays on the road; the runner waits at the start of an empty level.
        ResetMap();
        listTurn4AddAdmix.clear();
    }
    if (PlayerController* p = Runner()) {
        // Set before Init. After a failure ResetMap has emptied the waypoints, so the distance is
        // 0.
        p->m_DistanceRequire = DistanceRequire();
        p->Init();
    }
    if (UIController* ui = UIController::Instance()) ui->SetLevelLoaded(!m_Failed);
    if (m_Failed) return;
    // Load has set this already, but LoadMapRandom has not.
    isXMas = m_Bg && m_Bg->IsHoliday();
    if (m_SuperFinish) m_SuperFinish->SetHalloween(isXMas);
    // The stored flag tells which track was chosen last, so music starts only when the holiday
    // state changes, not on each build.
    if ((PlayerPrefsUtil::IsXMasMusic() != 0) != isXMas) {
        AudioManager::Instance()->PlayMusic(isXMas ? "JingleBells" : "NightOnTheTown", 1, true);
        PlayerPrefsUtil::SetIsXMasMusic(isXMas ? 1 : 0);
    }
}

// Lays the start module, the drawn stages and a finish module end to end, each stage giving the
// anchor for the next. With 5 stages, seven module paths are read.
void LoadMap::LoadMapRandom(bool isMan, bool checkPassReview, bool isTroll) {
    ResetAdmixState();
    std::shared_ptr<Material> mat = m_Bg ? m_Bg->ChangeBackGround() : nullptr;
    ResetMap();
    // Draws only when the list is empty; while it is kept, a rebuild gives the same stages and
    // ending.
    if (ListModuleMapRandom.empty()) {
        // Upper bounds are exclusive here: 5 or 6 stages, numbered 1 to 48.
        int count = Random::Range(5, 7);
        for (int i = 0; i < count; ++i) ListModuleMapRandom.push_back(Random::Range(1, 49));
        const LevelEnding draw[6] = {LevelEnding::Tower, LevelEnding::Tower, LevelEnding::Tower,
                                     LevelEnding::Fight, LevelEnding::Board, LevelEnding::Gate};
        m_EndingRandom = draw[Random::Range(0, 6)];
    }
    std::string suffix = isTroll ? "_troll" : "";
    int count = static_cast<int>(ListModuleMapRandom.size());
    // The returned anchor is not used: the start module and the first stage both get no parent, so
    // their records are placed without an offset.
    LoadJS("Stages/StageStart", isMan, mat, checkPassReview, isTroll, nullptr);
    Transform* parent = nullptr;
    if (!m_Failed)
        parent = LoadJS(fmt::format("Stages/Stage_{}{}", ListModuleMapRandom[0], suffix), isMan, mat,
                        checkPassReview, isTroll, nullptr);
    for (int i = 1; i < count && !m_Failed; ++i) {
        // The middle stage is replaced by Stage_49, whatever was drawn for it and without the
        // troll suffix: index 2 of 5 stages, index 3 of 6.
        std::string module = i == count / 2
                                 ? std::string("Stages/Stage_49")
                                 : fmt::format("Stages/Stage_{}{}", ListModuleMapRandom[i], suffix);
        parent = LoadJS(module, isMan, mat, checkPassReview, isTroll, parent);
    }
    if (!m_Failed) LoadJS(FinishModule(m_EndingRandom), isMan, mat, checkPassReview, isTroll, parent);
    LinkEndings(FinishModule(m_EndingRandom));
    if (!m_Failed) {
        for (Vector3 t : listTurn4AddAdmix) addAddMix(t, true);
        addAddMix({posSupperFinish.x, 0, posSupperFinish.z}, false);
    }
    FinishBuild(isMan);
}

// Records are local to parent, the anchor of the module before: with an unrotated, unscaled anchor
// at z 100, a record at z 30 lands at z 130. Without a parent the record's numbers are used as
// they are. On a bad record it returns at once; what it has spawned is already in ListOb4Pool, so
// FinishBuild can give it back.
Transform* LoadMap::LoadJS(const std::string& path, bool isMan, const std::shared_ptr<Material>& mat,
                           bool checkPassReview, bool isTroll, Transform* parent) {
    m_LastModules.push_back(path);
    MapSaving map;
    if (!ReadMap(path, map)) return nullptr;
    bool holiday = m_Bg && m_Bg->IsHoliday();
    Transform* anchor = nullptr;
    GameObject* finish = nullptr;
    std::string error;

    for (size_t i = 0; i < map.m_ListObjects.size(); ++i) {
        ObjectSave rec;
        if (!ParseObjectSave(map.m_ListObjects[i], rec, error)) {
            Fail(fmt::format("'{}' m_ListObjects[{}]: {}", path, i, error));
            return nullptr;
        }
        std::string name = rec.TemplateName();
        GameObject* go = BoardPool().Spawn(name, rec.GetPosition(), Quaternion::identity());
        if (!go) {
            Fail(fmt::format("'{}' m_ListObjects[{}]: no template named '{}'", path, i, name));
            return nullptr;
        }
        ListOb4Pool.push_back(go);
        bool isStage = StartsWith(name, Templates::Stage);
        if (StartsWith(name, Templates::HotBG)) {
            SetHotBGFigure(go, isMan);
        } else if (StartsWith(name, Templates::SuperFinish)) {
            m_SuperFinish = go->GetComponent<SuperFinish>();
            if (m_SuperFinish) {
                m_SuperFinish->SetCharacter(isMan, holiday);
                m_SuperFinish->SetStartCube(checkPassReview);
            }
            finish = go;
        } else if (StartsWith(name, Templates::Ground) || StartsWith(name, Templates::Rotate)) {
            PaintGround(go, mat);
        } else if (isStage) {
            anchor = go->transform();
        }
        Transform* t = go->transform();
        // The parent comes first and Pose second: the spawn used the record's position as a world
        // position, and Pose rewrites it as an offset.
        if (parent) t->SetParent(parent, false);
        Pose(go, rec, true);
        // The anchor is posed under the previous one, then moved up beside it with its world pose
        // kept. Anchors thus stay siblings and do not nest deeper with each module.
        if (isStage && parent) {
            // The next module hangs on this anchor, which sits at this module's end.
            t->SetParent(parent->parent(), true);
        } else if (StartsWith(name, Templates::TurnLeft) || StartsWith(name, Templates::TurnRight) ||
                   StartsWith(name, Templates::IsWin)) {
            // Read after parenting and posing, so the waypoint is in world space although the
            // record was local.
            Vector3 p = t->position();
            if (StartsWith(name, Templates::TurnRight)) listTurn4AddAdmix.push_back({p.x, 1, p.z});
            if (StartsWith(name, Templates::TurnLeft)) listTurn4AddAdmix.push_back({p.x, -1, p.z});
            m_ListPosRotate.push_back({p.x, p.z});
        } else {
            NoteEnding(name, go);
        }
    }
    for (size_t i = 0; i < map.m_ListDoor.size(); ++i) {
        Door rec;
        if (!ParseDoor(map.m_ListDoor[i], rec, error)) {
            Fail(fmt::format("'{}' m_ListDoor[{}]: {}", path, i, error));
            return nullptr;
        }
        GameObject* go = SpawnRecordObject(path, "m_ListDoor", i, rec.TemplateName(), rec.GetPosition());
        if (!go) return nullptr;
        if (SelectObject* gate = go->GetComponentInChildren<SelectObject>(true))
            if (gate->text) gate->text->text = SelectObject::GateLabel(rec.nameItem);
        // Same order as for the objects above: parent, then local pose.
        if (parent) go->transform()->SetParent(parent, false);
        Pose(go, rec, true);
    }
    for (size_t i = 0; i < map.m_ListTrollItem.size(); ++i) {
        TrollItemSave rec;
        if (!ParseTrollItemSave(map.m_ListTrollItem[i], rec, error)) {
            Fail(fmt::format("'{}' m_ListTrollItem[{}]: {}", path, i, error));
            return nullptr;
        }
        if (!IsTrollType(rec.trollType)) {
            Fail(fmt::format("'{}' m_ListTrollItem[{}]: unknown trollType {}", path, i, rec.trollType));
            return nullptr;
        }
        std::string name = rec.TemplateName();
        GameObject* go = SpawnRecordObject(path, "m_ListTrollItem", i, name, rec.GetPosition());
        if (!go) return nullptr;
        if (StartsWith(name, Templates::HotBG)) SetHotBGFigure(go, isMan);
        if (TrollItem* t = go->GetComponentInChildren<TrollItem>(true)) {
            t->isTroll = isTroll && rec.isTroll;
            t->m_TrollType = static_cast<TrollType>(rec.trollType);
            t->StartStatus();
        }
        if (parent) go->transform()->SetParent(parent, false);
        Pose(go, rec, true);
    }
    // Left to the end because at spawn time the block still stood at its unparented record
    // position.
    if (finish) posSupperFinish = finish->transform()->position();
    return anchor;
}

// Sums |dx| + |dz| from the origin through the waypoints; the y of each Vector2 holds a world z.
// Waypoints (0, 100), (40, 100) and (40, 250) give 100 + 40 + 150 = 290. This equals the road
// length when each leg runs along one axis.
float LoadMap::DistanceRequire() const {
    if (m_ListPosRotate.empty()) return 0;
    float d = std::fabs(m_ListPosRotate[0].x) + std::fabs(m_ListPosRotate[0].y);
    for (size_t i = 1; i < m_ListPosRotate.size(); ++i)
        d += std::fabs(m_ListPosRotate[i].x - m_ListPosRotate[i - 1].x) +
             std::fabs(m_ListPosRotate[i].y - m_ListPosRotate[i - 1].y);
    return d;
}

void LoadMap::TurnAllObj(bool isOn) {
    ObjectPool& pool = BoardPool();
    for (GameObject* go : ListOb4Pool)
        // What the run already took off the road stays in the pool.
        if (pool.IsSpawned(go)) go->SetActive(isOn);
    SetActiveEnvironment(isOn);
}

void LoadMap::SetActiveEnvironment(bool value) {
    if (m_Bg) m_Bg->gameObject->SetActive(value);
}

// Ends the climb at cube idCube: the cubes above it sink away, and the finish scene and house are
// set up on it. Without a finish block nothing happens and idFinishCube keeps its value.
void LoadMap::DisableFinishCube(int idCube, int id, bool isMan, Vector3 dir) {
    if (!m_SuperFinish) return;
    std::vector<Transform*>& cubes = m_SuperFinish->listCubeFinish;
    int count = static_cast<int>(cubes.size());
    // A bad index is logged and pulled into range, so with 25 cubes 30 becomes 24 and -1 becomes
    // 0. An empty list has no valid index and ends the call.
    if (idCube < 0 || idCube >= count) {
        Debug::LogError(fmt::format("LoadMap: the finish block has no cube {} (it has {})", idCube, count));
        idCube = Mathf::Clamp(idCube, 0, count - 1);
        if (count == 0) return;
    }
    // Each cube sinks 2 units further than the one below it: for idCube 10, cube 11 drops 2, cube
    // 12 drops 4 and cube 24 drops 28.
    for (int b = 1; idCube + b < count; ++b) {
        Transform* c = cubes[idCube + b];
        if (c) FinishCubeMove(c, c->position() - Vector3{0, 2.0f * b, 0});
    }
    Transform* top = cubes[idCube];
    // Half the cube's local height is added to its position: at y 9 with a y scale of 2, the scene
    // goes to y 10.
    if (top) m_SuperFinish->SetFinishScenes(top->position() + Vector3{0, 0.5f * top->localScale().y, 0});
    m_SuperFinish->SetModelHouse(id, isMan, dir, m_Bg && m_Bg->IsHoliday());
    idFinishCube = idCube;
}

void LoadMap::FinishCubeMove(Transform* tf, Vector3 tar) {
    if (!tf) return;
    // The callback runs when the move has ended, and the level may have changed by then. It
    // therefore holds a handle and tests it instead of keeping the raw pointer.
    Handle<GameObject> h(tf->gameObject);
    DOMove(tf, tar, 1).OnComplete([h] {
        if (GameObject* g = h.get()) g->SetActive(false);
    });
}

// A level without a finish block gives an empty path, which callers must be ready for;
// GetPathChooseOpt does the same.
std::vector<Vector3> LoadMap::GetPathsOption(int option) {
    return m_SuperFinish ? m_SuperFinish->GetPathsOption(option) : std::vector<Vector3>{};
}

std::vector<Vector3> LoadMap::GetPathChooseOpt(int numChooseOpt) {
    return m_SuperFinish ? m_SuperFinish->GetPathChooseOpt(numChooseOpt) : std::vector<Vector3>{};
}

void LoadMap::SetAnimHuman(bool action) {
    if (m_SuperFinish) m_SuperFinish->SetAnimHuman(action);
}

void LoadMap::PlayAnimFinish_1(bool isMan) {
    if (m_SuperFinish) m_SuperFinish->PlayAnimFinish_1(isMan);
}
