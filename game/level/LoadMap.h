#pragma once
// The level builder: reads the level's map (or assembles a random level from stage modules),
// spawns every object from the pool, colours the road, records turns and the finish, places
// billboards along the road and hands the road length to the runner.
// The game scene must set: m_Bg (the background switcher). m_Items is optional.
//
// Bad map input (a missing file, malformed JSON, a record missing a key, an unknown template)
// stops the build with an error line naming the file and record; what was built so far goes
// back to the pool and the game stays usable. lastBuildOk() tells whether the last build ended.
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// How a level ends: the tower of finish cubes, the building board, a fight or the status gate.
enum class LevelEnding { Tower, Board, Fight, Gate };
const char* LevelEndingName(LevelEnding ending);

class ChangeEnvoirments;
class GameObject;
class Material;
class SuperFinish;
class Transform;
struct MapSaving;

class LoadMap : public Component {
public:
    static LoadMap* Instance();
    // A level has a few dozen; a leg of 100,000 units would otherwise ask for 2,000.
    static constexpr size_t kMaxBillboards = 400;

    std::vector<int> ListModuleMapRandom;
    std::vector<int> priceItems{99999};
    GameObject* m_Items = nullptr;
    SuperFinish* m_SuperFinish = nullptr;
    int idFinishCube = 0;
    ChangeEnvoirments* m_Bg = nullptr;
    std::vector<GameObject*> ListOb4Pool;
    std::vector<Vector2> m_ListPosRotate;
    int countLoadmap = 0;
    bool isXMas = false;
    std::vector<Vector3> listTurn4AddAdmix;
    Vector3 posSupperFinish;
    float disAddAdmix = 39, dirAdd = -10, posAdmixCurr = 0, deltaDir = 1, xadmix = 0, zadmix = 30;
    int dirMove = 0;
    int preDirMove = 0;
    bool afterTurn = false;

    // Templates with a meaning to the builder besides those of the map format: the ends of a
    // level other than the tower (their position is the level's last waypoint; game/TemplateNames.h),
    // and the plots of a board.
    // The finish modules a random level draws from: the tower three times in six, else one of
    // the others.
    static const char* FinishModule(LevelEnding ending);

    // The ending the last build laid; the ending a run met (a runner past the top cube walks on to
    // the finish block's board).
    LevelEnding m_Ending = LevelEnding::Tower;
    LevelEnding endingMet() const { return m_EndingMet; }
    void MarkEndingMet(LevelEnding ending) { m_EndingMet = ending; }
    // The ending drawn for the current random level (kept with ListModuleMapRandom).
    LevelEnding m_EndingRandom = LevelEnding::Tower;

    // Level keys already reported with "Level_Enter" since the app started.
    static std::unordered_set<std::string>& hasEnterLevel();

    void Awake() override;
    void OnDestroy() override;

    void Load(bool isMan, bool isTroll);
    void LoadMapRandom(bool isMan, bool checkPassReview, bool isTroll);
    // Spawns one module; returns its own anchor (null when it has none or the build failed).
    Transform* LoadJS(const std::string& mapPath, bool isMan, const std::shared_ptr<Material>& mat,
                      bool checkPassReview, bool isTroll, Transform* parent);
    void ResetMap();
    void addAddMix(Vector3 pos, bool isturn, float ang = 0);
    float DistanceRequire() const;
    void TurnAllObj(bool isOn);
    void SetActiveEnvironment(bool value);

    // Finish block operations (forwarded to the finish block).
    void DisableFinishCube(int idCube, int id, bool isMan, Vector3 dir);
    void FinishCubeMove(Transform* tf, Vector3 tar);
    std::vector<Vector3> GetPathsOption(int option);
    std::vector<Vector3> GetPathChooseOpt(int numChooseOpt);
    void SetAnimHuman(bool action);
    void PlayAnimFinish_1(bool isMan);

    // The billboard positions asked of the billboard layer by the last build, in order.
    const std::vector<Vector3>& admixRequests() const { return m_AdmixRequests; }
    bool lastBuildOk() const { return m_LastBuildOk; }
    const std::string& lastBuildError() const { return m_LastBuildError; }
    // The module paths of the last random build, in order (start and finish included).
    const std::vector<std::string>& lastModules() const { return m_LastModules; }

private:
    void ResetAdmixState();
    void ReportLevelEnter(bool isTroll, int level);
    bool ReadMap(const std::string& path, MapSaving& out);
    GameObject* SpawnRecordObject(const std::string& path, const std::string& list, size_t index,
                                  const std::string& templateName, Vector3 position);
    void PaintGround(GameObject* go, const std::shared_ptr<Material>& mat);
    void FinishBuild(bool isMan);
    void Fail(const std::string& message);
    // False once kMaxBillboards were placed by this build.
    bool RequestBillboard(Vector3 pos);
    // The billboards a leg has paid for, from `along` on (advanced past them) at `across`.
    void PlaceBillboards(const char* logLine, float& along, float& across, bool alongX);
    // A special object of the map: the ending it makes, its waypoint. True for an ending's object.
    bool NoteEnding(const std::string& name, GameObject* go);
    // After every record: each fight trigger gets its arena, a board has plots.
    void LinkEndings(const std::string& path);

    std::vector<Vector3> m_AdmixRequests;
    bool m_BillboardsCapped = false;
    LevelEnding m_EndingMet = LevelEnding::Tower;
    std::vector<GameObject*> m_Arenas, m_FightTriggers;
    int m_Boards = 0, m_Plots = 0;
    std::vector<std::string> m_LastModules;
    bool m_LastBuildOk = true;
    bool m_Failed = false;
    std::string m_LastBuildError;
};
