// The finish block "SUPERFINISH": a tower of numbered cubes rising from the finish line, and the
// finish scene (platform, companion, houses per result, the billionaire's estate with its crowd,
// partners, walking paths and billboard markers) that is moved onto the cube reached.
//
// The block's origin is the finish line. Cube i spans, along the run, from i × spacing − 0.4393
// to (i + 1) × spacing − 0.4393: the cube number the landing rule computes from the distance
// flown. Cube tops rise by `cubeRise` per cube, a little slower than the finish flight climbs, so
// the runner flies just above them and drops onto the one where its notes run out.
#include <fmt/format.h>

#include <tuple>

#include "content/EffectLooks.h"
#include "content/Figures.h"
#include "content/Layers.h"
#include "content/Parts.h"
#include "content/Tables.h"
#include "content/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/TextMesh.h"
#include "engine/physics/Collider.h"
#include "game/Tags.h"
#include "game/TemplateNames.h"
#include "game/finish/FinishCube.h"
#include "game/finish/FinishProps.h"
#include "game/finish/OtherCharactor.h"
#include "game/finish/SuperFinish.h"
#include "ui/finishboard/BoardPanel.h"

namespace Content {

namespace {

// How far the row of cubes is pulled back towards the runner. The landing rule counts with the
// same shift, so changing it in one place alone makes the runner land on a different cube from the
// one counted.
constexpr float kLandingOffset = 0.4393f;
// Where the finish scene waits while the level runs: above and past the top cube.
const Vector3 kScenesParked{0, 49.9786f, 85.1415f};
// The platform of the finish scene starts just past the cube it stands on.
constexpr float kPlatformBack = 1.8f;
// Width and length also set the fences, the board's size and the scale that frees the companion
// from the platform's stretch.
constexpr float kPlatformWidth = 24;
constexpr float kPlatformLength = 12;

// Makes an effect that stays silent until somebody plays it: neither looping nor starting on
// waking. `name` is the node's name, `effect` the name of the effect itself.
ParticleSystem* Effect(Transform* parent, const char* name, const char* effect, EffectLook look, Color color,
                       Vector3 pos) {
    GameObject* go = Node(parent, name, pos);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->effectName = effect;
    ps->look = LookOf(look);
    ps->startColor = color;
    ps->loop = false;
    ps->playOnAwake = false;
    ps->duration = 1.5f;
    ps->startLifetime = 1.2f;
    ps->burstCount = 12;
    return ps;
}

void BuildCubes(Transform* root, SuperFinish* sf) {
    const FinishTable& f = Tables().finish;
    GameObject* cubes = Node(root, "Cubes");
    for (int i = 0; i < f.cubeCount; ++i) {
        // Ids start at 1 and list places at 0, so cube `id` is at id − 1 in listCubeFinish.
        const int id = i + 1;
        float top = f.cubeRise * i;
        // The extra 2 keeps every cube's foot at −2 while the tops climb. With a rise of 1, cube 6
        // has its top at 5, a height of 7 and its centre at 1.5, so it reaches from −2 to 5 and
        // leaves no gap under the tower.
        float height = top + 2;
        // Centre of the cube along the run. With a spacing of 4, i = 2 gives 10 − 0.4393 = 9.5607,
        // so the cube covers 7.5607 to 11.5607.
        float z = f.cubeSpacing * (i + 0.5f) - kLandingOffset;
        GameObject* cube = Part(cubes->transform(), fmt::format("Cube{}", id), PrimitiveType::Cube,
                                {0, top - height * 0.5f, z}, {f.cubeWidth, height, f.cubeSpacing},
                                FinishCube::CubeColor(id));
        cube->layer = Layers::Ground;
        // A unit box, because the cube's own scale stretches it to the visible size.
        AddBox(cube, {}, Vector3::one(), false);
        // The label lives in world units under the scaled cube, on its front face near the top.
        GameObject* label = Node(cube->transform(), "Xn");
        // Dividing by the cube's size cancels its scale, which differs for every cube; without
        // this the letters would stretch with the height.
        label->transform()->SetLocalScale({1 / f.cubeWidth, 1 / height, 1 / f.cubeSpacing});
        // Positions are in cube fractions too, so distances are divided by the size. For a height
        // of 2, 0.5 − 0.4 = 0.1 is 0.2 above the centre, which is 0.8 below the top. The second
        // term holds the text 0.02 in front of the face.
        label->transform()->SetLocalPosition({0, 0.5f - 0.8f / height, -0.5f - 0.02f / f.cubeSpacing});
        auto* text = label->AddComponent<TextMesh>();
        text->text = fmt::format("X{}", id);
        text->characterSize = 0.7f;
        auto* fc = cube->AddComponent<FinishCube>();
        fc->id = id;
        fc->Xn = text;
        sf->listCubeFinish.push_back(cube->transform());
    }
}

void BuildStartCubes(Transform* root, SuperFinish* sf) {
    const float w = Tables().finish.cubeWidth;
    GameObject* shown = Node(root, "StartCubeShow");
    Part(shown->transform(), "BannerL", PrimitiveType::Cube, {-w * 0.5f - 0.6f, 1.5f, 1.2f}, {0.2f, 3, 2},
         {1, 0.8f, 0.1f, 1});
    Part(shown->transform(), "BannerR", PrimitiveType::Cube, {w * 0.5f + 0.6f, 1.5f, 1.2f}, {0.2f, 3, 2},
         {1, 0.8f, 0.1f, 1});
    AddLabel(shown->transform(), "Hint", "FLY!", {0, 3.2f, -0.5f}, 0.6f, {1, 0.95f, 0.3f, 1});
    // The plain version of the start, hidden while the decorated one shows.
    GameObject* plain = Node(root, "StartCubePlain");
    Part(plain->transform(), "Marker", PrimitiveType::Cube, {0, 0.02f, 1.2f}, {w, 0.04f, 0.3f},
         Color::white());
    plain->SetActive(false);
    // The order counts: the decorated start is entry 0, the plain one entry 1.
    sf->m_Cubes = {shown, plain};
}

// Bleachers and balloons beside the tower while the level runs.
void BuildHouseLeft(Transform* root, SuperFinish* sf) {
    const FinishTable& f = Tables().finish;
    const Color balloon[] = {{0.95f, 0.3f, 0.3f, 1}, {0.3f, 0.6f, 0.95f, 1}, {0.95f, 0.85f, 0.2f, 1}};
    // The step of 2 visits −1 and 1, the two sides.
    for (int side = -1; side <= 1; side += 2) {
        GameObject* stand =
            Node(root, side < 0 ? "StandL" : "StandR", {side * (f.cubeWidth * 0.5f + 6), 0, 20});
        // Each step outwards is higher, while all of them start at −0.3. Step 0 ends at 0.3 and
        // step 3 at 3.9, so the blocks form stairs facing the tower.
        for (int step = 0; step < 4; ++step)
            Part(stand->transform(), "Step", PrimitiveType::Cube, {side * step * 1.0f, step * 0.6f, 0},
                 {1.0f, 0.6f + step * 1.2f, 16}, {0.75f, 0.75f, 0.8f, 1});
        sf->m_ListHouseLeft.push_back(stand);
        for (int k = 0; k < 3; ++k) {
            // Balloons at 15, 40 and 65 along the run. Their height follows the slope of the tower
            // plus 4, so they stay level with the flight instead of sinking behind the cubes.
            float z = 15.0f + k * 25.0f;
            GameObject* b = Node(root, "Balloon",
                                 {side * (f.cubeWidth * 0.5f + 3), f.cubeRise * (z / f.cubeSpacing) + 4, z});
            Part(b->transform(), "Ball", PrimitiveType::Sphere, {}, {1.4f, 1.7f, 1.4f}, balloon[k % 3]);
            Part(b->transform(), "String", PrimitiveType::Cylinder, {0, -1.8f, 0}, {0.03f, 1, 0.03f},
                 Color::white());
            // Stands and balloons share one list, eight entries in all, so they can be handled
            // together.
            sf->m_ListHouseLeft.push_back(b);
        }
    }
}

// Places the house by its front: the wall is at 1.8 + 12 + 1 = 14.8 whatever the depth. A house 8
// deep has its centre at 18.8. The lot reaches one unit further forward, to 13.8, where the
// platform ends.
GameObject* House(Transform* parent, const HouseRow& h, int index) {
    GameObject* house = Node(parent, fmt::format("House{}_{}", index, h.name),
                             {0, 0, kPlatformBack + kPlatformLength + 1 + h.size.z * 0.5f});
    Transform* t = house->transform();
    Part(t, "Lot", PrimitiveType::Cube, {0, -0.25f, 0}, {h.size.x + 4, 0.5f, h.size.z + 2},
         {0.55f, 0.75f, 0.45f, 1});
    Part(t, "Walls", PrimitiveType::Cube, {0, h.size.y * 0.5f, 0}, h.size, h.wall);
    Part(t, "Roof", PrimitiveType::Cube, {0, h.size.y + 0.4f, 0}, {h.size.x + 0.6f, 0.8f, h.size.z + 0.6f},
         h.roof);
    Part(t, "Door", PrimitiveType::Cube, {0, 0.9f, -h.size.z * 0.5f - 0.02f}, {1, 1.8f, 0.05f},
         {0.4f, 0.25f, 0.15f, 1});
    // One window per full 2.5 of height, rounded down: a house 6 high gets two, at 1.6 and 4, and
    // one below 2.5 gets none. Windows are 2.4 apart, so the top one stays within the wall.
    int windows = static_cast<int>(h.size.y / 2.5f);
    for (int i = 0; i < windows; ++i)
        Part(t, "Window", PrimitiveType::Cube, {h.size.x * 0.25f, 1.6f + i * 2.4f, -h.size.z * 0.5f - 0.02f},
             {1, 1, 0.05f}, {0.7f, 0.85f, 1, 1});
    // House 4 alone gets a tower at both front corners.
    if (index == 4) {
        for (int s = -1; s <= 1; s += 2)
            Part(t, "Tower", PrimitiveType::Cylinder,
                 {s * h.size.x * 0.5f, h.size.y * 0.7f, -h.size.z * 0.5f}, {2, h.size.y * 0.7f, 2}, h.wall);
    }
    // All houses start hidden; the one that fits the result has to be switched on.
    house->SetActive(false);
    return house;
}

// The skin index wraps round its table, which must not be empty. The look index is used as given,
// so callers must stay within the table.
FigureStyle Style(bool isMan, int look, int skinIndex = 0) {
    const CharacterTable& c = Tables().characters;
    const auto& skins = isMan ? c.manSkins : c.girlSkins;
    const SkinRow& s = skins[static_cast<size_t>(skinIndex) % skins.size()];
    return PlainStyle(s.skin, s.hair, (isMan ? c.manLooks : c.girlLooks)[look], !isMan);
}

// Builds both companions, a man and a woman, with all their looks hidden. SuperFinish reaches them
// through the returned component, so the right look can be switched on once the player and the
// result are known.
OtherCharactor* BuildCompanion(Transform* propose) {
    const CharacterTable& c = Tables().characters;
    GameObject* comp = Node(propose, "Companion", {0, 0, 2.248001f}, {0, 180, 0});
    Mark(comp, Tags::OtherCharactor, Layers::Track);
    // The companion is turned round, so its +z points at the arriving runner. The trigger's centre
    // lies 1.5 in front of it, and the box reaches from 0.5 to 2.5 ahead, so contact happens
    // before the two bodies meet.
    AddBox(comp, {0, 1.2f, 1.5f}, {3, 2.4f, 2}, true);
    auto* oc = comp->AddComponent<OtherCharactor>();
    oc->m_SpeedMovement = c.companionSpeed;
    GameObject* man = Node(comp->transform(), "Man");
    GameObject* woman = Node(comp->transform(), "Woman");
    oc->m_BoyAnimtor = AddAnimator(man, "Companion");
    oc->m_GirlAnimtor = AddAnimator(woman, "Companion");
    // Nine fixed places: 0 to 4 for the man's looks, 5 to 8 for the woman's looks 0 to 3. Look 2
    // of the woman is at 7. Code that reads the list counts on this split.
    oc->m_ListModel.assign(9, nullptr);
    for (int i = 0; i < 5; ++i) {
        GameObject* look = BuildSimpleFigure(man->transform(), fmt::format("Look{}", i), Style(true, i, 1));
        look->SetActive(false);
        oc->m_ListModel[i] = look->transform();
    }
    for (int i = 0; i < 4; ++i) {
        GameObject* look =
            BuildSimpleFigure(woman->transform(), fmt::format("Look{}", i), Style(false, i, 1));
        look->SetActive(false);
        oc->m_ListModel[5 + i] = look->transform();
    }
    oc->m_Heart =
        Effect(comp->transform(), "Heart", "Heart", EffectLook::Hearts, {1, 0.3f, 0.5f, 1}, {0, 2.1f, 0});
    return oc;
}

// Characters 0..6 stand in the estate for a woman player (men), 7..13 for a man player (women).
// Role by index within the seven: butler, guard, chef, driver, kiss partner, sofa partner, dancer.
void BuildCharacters(Transform* scenes, SuperFinish* sf) {
    // Men and women share these spots and turns: character n and n + 7 stand in the same place,
    // which works because the two sets are for different players.
    const Vector3 spots[7] = {{-3, 0, 4},        {3.5f, 0, 4},  {-8, 0, 9},      {8, 0, 4},
                              {-6.5f, 0, 12.6f}, {6.4f, 0, 11}, {1.5f, 0, 12.3f}};
    const float yaw[7] = {180, 180, 150, 200, 180, 200, 180};
    GameObject* group = Node(scenes, "Characters");
    for (int n = 0; n < 14; ++n) {
        bool isMan = n < 7;
        // For n = 11 this gives role 4 among the women: the kiss partner at {−6.5, 0, 12.6}, in
        // look 4.
        int role = n % 7;
        GameObject* ch =
            Node(group->transform(), fmt::format("Character{}", n), spots[role], {0, yaw[role], 0});
        // Both partners wear the richest look, the dancer look 3 and the staff look 2.
        int look = role == 4 || role == 5 ? 4 : (role == 6 ? 3 : 2);
        BuildSimpleFigure(ch->transform(), "Figure", Style(isMan, look, role));
        AddAnimator(ch, "FinishPartner");
        Node(ch->transform(), "Spot");
        if (role == 4)
            Effect(ch->transform(), "Heart", "Heart", EffectLook::Hearts, {1, 0.3f, 0.5f, 1}, {0, 2.2f, 0});
        if (role == 5) ch->AddComponent<CharacterOpt2>();
        // Hidden until chosen. The list keeps the numbering of the loop, and the end of
        // BuildSuperFinish relies on it.
        ch->SetActive(false);
        sf->m_ListCharacter.push_back(ch->transform());
    }
}

void BuildCrowd(Transform* scenes, SuperFinish* sf) {
    const CharacterTable& c = Tables().characters;
    GameObject* crowd = Node(scenes, "Humans");
    for (int i = 0; i < 6; ++i) {
        // Two rows of three. The second row is shifted by 0.7, half the distance between people,
        // so its heads show through the gaps: i = 0 stands at x −3.5 and i = 5 at x 0.
        float x = -3.5f + (i % 3) * 1.4f + (i / 3) * 0.7f;
        float z = 12.4f + (i / 3) * 0.8f;
        FigureStyle s = Style(i % 2 == 0, 2, i);
        // The crowd colours must have at least one entry, because their number is the divisor.
        s.look.top = c.crowd[static_cast<size_t>(i) % c.crowd.size()];
        GameObject* human = BuildSimpleFigure(crowd->transform(), fmt::format("Human{}", i), s);
        human->transform()->SetLocalPosition({x, 0, z});
        human->transform()->SetLocalEulerAngles({0, 180, 0});
        AddAnimator(human, "Crowd");
    }
    sf->m_Humans = crowd->transform();
}

// Makes the waypoints in the order given and returns them in that order, which is the order of
// walking. The points are local to the finish scene, so they move with it.
std::vector<Transform*> Path(Transform* parent, const char* name, std::initializer_list<Vector3> points) {
    GameObject* root = Node(parent, name);
    std::vector<Transform*> out;
    for (const Vector3& p : points) out.push_back(Node(root->transform(), "Point", p)->transform());
    return out;
}

void BuildEstate(Transform* scenes, SuperFinish* sf) {
    // Option 1 leads to the kiss partner at the castle door, 2 to the sofa, 3 to the dance stage.
    sf->m_PathsOption_1 = Path(scenes, "PathsOption_1", {{0, 0, 2.5f}, {-3, 0, 7}, {-5.8f, 0, 11.8f}});
    sf->m_PathsOption_2 = Path(scenes, "PathsOption_2", {{0, 0, 2.5f}, {3.5f, 0, 6.5f}, {5.6f, 0, 10.2f}});
    // The last point is raised to 0.4 to bring the dancer's partner onto the stage, whose top is
    // at that height; the other two paths stay on the ground.
    sf->m_PathsOption_3 = Path(scenes, "PathsOption_3", {{0, 0, 3}, {0.5f, 0, 8}, {0, 0.4f, 11.2f}});

    Part(scenes, "Sofa", PrimitiveType::Cube, {6.8f, 0.3f, 11.2f}, {2.6f, 0.6f, 1}, {0.75f, 0.1f, 0.35f, 1});
    Part(scenes, "SofaBack", PrimitiveType::Cube, {6.8f, 0.8f, 11.8f}, {2.6f, 1.0f, 0.25f},
         {0.65f, 0.08f, 0.3f, 1});
    Part(scenes, "Bed", PrimitiveType::Cube, {9.5f, 0.3f, 8.5f}, {2.2f, 0.6f, 3}, {0.95f, 0.95f, 1, 1});
    Part(scenes, "Stage", PrimitiveType::Cylinder, {0, 0.2f, 11.8f}, {4, 0.2f, 3}, {0.4f, 0.2f, 0.6f, 1});

    GameObject* opt2 = Node(scenes, "PathOpt2");
    // End points of eleven short walks around the sofa and the bed. The place in this table is the
    // number of the path in m_ListPathOpt2, so inserting one in the middle renumbers the rest.
    const Vector3 centres[11] = {{9.5f, 0, 7},  {6.8f, 0, 10},    {9.2f, 0, 7.2f}, {4.5f, 0, 9},
                                 {8, 0, 6},     {5.2f, 0, 7.5f},  {4, 0, 6.5f},    {6.2f, 0, 10.2f},
                                 {6.5f, 0, 10}, {7.4f, 0, 10.6f}, {7, 0, 10.4f}};
    for (int k = 0; k < 11; ++k) {
        GameObject* root = Node(opt2->transform(), fmt::format("Path{}", k));
        Vector3 c = centres[k];
        // Each walk comes in diagonally and ends exactly on its centre. Path 0 goes through {8, 0,
        // 5.5} and {8.9, 0, 6.5} to {9.5, 0, 7}.
        for (const Vector3& d : {Vector3{-1.5f, 0, -1.5f}, Vector3{-0.6f, 0, -0.5f}, Vector3{0, 0, 0}})
            Node(root->transform(), "Point", c + d);
        sf->m_ListPathOpt2.push_back(root->transform());
    }

    const Color prop{0.95f, 0.95f, 0.9f, 1};
    GameObject* fountain =
        Part(scenes, "Fountain", PrimitiveType::Cylinder, {-1.5f, 0.3f, 6}, {1.6f, 0.3f, 1.6f}, prop);
    GameObject* statue =
        Part(scenes, "Statue", PrimitiveType::Cylinder, {2, 1, 8}, {0.5f, 1, 0.5f}, {1, 0.85f, 0.3f, 1});
    GameObject* pots = Part(scenes, "Pots", PrimitiveType::Cube, {-4, 0.4f, 8.5f}, {0.8f, 0.8f, 0.8f},
                            {0.7f, 0.4f, 0.2f, 1});
    sf->m_X345 = {fountain, statue, pots};
}

void BuildAdsMarkers(Transform* block, Transform* scenes, SuperFinish* sf) {
    // Sets 0..3 stand around the finish scene by result; 4 and 5 line the tower for the flight.
    for (int id = 0; id < 6; ++id) {
        // Tower sets hang on the block and stay beside the cubes. The others hang on the finish
        // scene and travel with it to the cube reached.
        bool tower = id >= 4;
        GameObject* root = Node(tower ? block : scenes, fmt::format("AdsMix{}", id));
        int count = id == 5 ? 6 : 4;
        // Markers come in pairs, left then right, and the whole-number k / 2 is the pair. On the
        // tower the pairs stand at heights 8 and 20, at 18 and 43 along the run; set 5 adds a
        // third at 32 and 68. In the finish scene a higher id stands further out: set 3 is 13 from
        // the middle.
        for (int k = 0; k < count; ++k) {
            float side = (k % 2 == 0) ? -1.0f : 1.0f;
            Vector3 p = tower ? Vector3{side * 12, 8.0f + 12.0f * (k / 2), 18.0f + 25.0f * (k / 2)}
                              : Vector3{side * (10 + id), 3, 6.0f + 6.0f * (k / 2)};
            Node(root->transform(), "Marker", p);
        }
        // Added in the order of the ids, so a set's place in the list is its id.
        sf->m_ListPosAdsMix.push_back(root->transform());
    }
}

// Snowmen belong to the finish scene and move with it, the trees stay at the foot of the tower.
// All four start hidden and share one list, in the order snowman, tree for the left side and then
// the right.
void BuildHoliday(Transform* block, Transform* scenes, SuperFinish* sf) {
    const Color snow{0.97f, 0.98f, 1, 1};
    for (int side = -1; side <= 1; side += 2) {
        GameObject* man = Node(scenes, "Snowman", {side * 4.5f, 0, 3});
        Part(man->transform(), "Low", PrimitiveType::Sphere, {0, 0.5f, 0}, {1, 1, 1}, snow);
        Part(man->transform(), "High", PrimitiveType::Sphere, {0, 1.25f, 0}, {0.65f, 0.65f, 0.65f}, snow);
        Part(man->transform(), "Nose", PrimitiveType::Cube, {0, 1.25f, -0.35f}, {0.08f, 0.08f, 0.2f},
             {1, 0.5f, 0, 1});
        man->SetActive(false);
        sf->m_HalloweenTf.push_back(man);
        GameObject* tree = Node(block, "XMasTree", {side * 7.0f, 0, 6});
        Part(tree->transform(), "Cone", PrimitiveType::Cylinder, {0, 1.8f, 0}, {1.8f, 1.6f, 1.8f},
             {0.1f, 0.5f, 0.2f, 1});
        Part(tree->transform(), "Star", PrimitiveType::Sphere, {0, 3.6f, 0}, {0.4f, 0.4f, 0.4f},
             {1, 0.9f, 0.2f, 1});
        tree->SetActive(false);
        sf->m_HalloweenTf.push_back(tree);
    }
}

// Puts the block together. SuperFinish is added first because the builders fill its lists as they
// go, and many of those lists are read by position, so the order inside each builder matters more
// than the order of the calls. What must move to the cube reached goes under the FinishScenes
// node; what belongs to the tower goes under the root.
GameObject* BuildSuperFinish() {
    const FinishTable& f = Tables().finish;
    GameObject* root = Node(nullptr, "SUPERFINISH");
    Transform* rt = root->transform();
    auto* sf = root->AddComponent<SuperFinish>();
    BuildCubes(rt, sf);
    BuildStartCubes(rt, sf);
    BuildHouseLeft(rt, sf);

    GameObject* scenes = Node(rt, "FinishScenes", kScenesParked);
    Transform* st = scenes->transform();
    sf->m_FinishScenes = st;
    // One ground material per result, in the order of the status, ready to be put on the platform.
    // The table needs six colours.
    for (int i = 0; i < 6; ++i)
        sf->m_MatGround.push_back(SharedMaterial(f.groundByStatus[static_cast<size_t>(i)]));

    // Covers 1.8 to 13.8 along z with its top at 0, so the walking level of the finish scene is
    // its own origin. It starts in the last ground colour.
    GameObject* platform =
        Part(st, "Platform", PrimitiveType::Cube, {0, -0.5f, kPlatformBack + kPlatformLength * 0.5f},
             {kPlatformWidth, 1, kPlatformLength}, f.groundByStatus[5]);
    platform->layer = Layers::Ground;
    AddBox(platform, {}, Vector3::one(), false);
    // Low walls keep a runner walking on the platform from walking off it.
    const Color rail{0.95f, 0.95f, 0.95f, 1};
    const float farZ = kPlatformBack + kPlatformLength;
    // Three sides only: the near side stays open, because the runner comes onto the platform
    // there. The side fences are centred at 13.8 − 6 = 7.8, like the platform.
    for (auto [name, pos, size] :
         {std::tuple{"FenceFar", Vector3{0, 0.6f, farZ}, Vector3{kPlatformWidth, 1.2f, 0.3f}},
          std::tuple{"FenceL", Vector3{-kPlatformWidth * 0.5f, 0.6f, farZ - kPlatformLength * 0.5f},
                     Vector3{0.3f, 1.2f, kPlatformLength}},
          std::tuple{"FenceR", Vector3{kPlatformWidth * 0.5f, 0.6f, farZ - kPlatformLength * 0.5f},
                     Vector3{0.3f, 1.2f, kPlatformLength}}}) {
        GameObject* fence = Part(st, name, PrimitiveType::Cube, pos, size, rail);
        fence->layer = Layers::Obstacle;
        AddBox(fence, {}, Vector3::one(), false);
    }

    // A child of the stretched platform, so its position is in platform fractions: z −0.1324 × 12
    // is 1.59 before the centre at 7.8, so 6.21 in the scene. The height of 0.5388 puts it just
    // above the top.
    GameObject* propose = Node(platform->transform(), "Propose", {0.004805747f, 0.5387986f, -0.1324133f});
    // Cancels the platform's 24 by 12 stretch, so the companion below keeps its shape and its
    // distances are in world units.
    propose->transform()->SetLocalScale({1 / kPlatformWidth, 1, 1 / kPlatformLength});
    sf->m_Propose = propose->transform();
    sf->m_OtherCharactor = BuildCompanion(propose->transform());
    // The companion object as a whole is switched off, on top of its hidden looks, so both must be
    // switched on before anyone appears.
    sf->m_OtherCharactor->gameObject->SetActive(false);

    // Where the walking runner has caught up with the companion.
    GameObject* meet = Node(st, "IsPropose", {0, 0, 11.2f});
    Mark(meet, Tags::IsPropose, Layers::Track);
    AddBox(meet, {0, 1.5f, 0}, {6, 3, 0.4f}, true);
    sf->m_IsPropose = meet;
    // The building board on the platform, for a runner past the top cube.
    GameObject* board = Screens::BuildBoardWithPlots(st, kPlatformWidth - 2, kPlatformLength - 1.4f);
    board->transform()->SetLocalPosition({0, 0, kPlatformBack + 0.3f});
    // Hidden at first, like the companion and the houses, so that the platform starts empty.
    board->SetActive(false);
    sf->m_Board = board;

    // The index passed on is the house's number in the list and in its name, and it also decides
    // which one gets the towers.
    GameObject* houses = Node(st, "Houses");
    for (int i = 0; i < 6; ++i)
        sf->m_ListHouse.push_back(House(houses->transform(), f.houses[static_cast<size_t>(i)], i));

    BuildCharacters(st, sf);
    BuildCrowd(st, sf);
    BuildEstate(st, sf);
    BuildAdsMarkers(rt, st, sf);
    BuildHoliday(rt, st, sf);
    // Has to follow BuildCharacters, which adds fourteen entries, so 12 exists. It is 7 + 5, the
    // woman in role 5, and the animator is found on the character itself because AddAnimator put
    // it there.
    if (!sf->m_ListCharacter.empty())
        sf->m_AnimCharOpt2 = sf->m_ListCharacter[12]->gameObject->GetComponent<Animator>();
    return root;
}

}  // namespace

void AddFinishTemplates(const AddTemplate& add) {
    add(Templates::SuperFinish, [] { return BuildSuperFinish(); });
}

}  // namespace Content
