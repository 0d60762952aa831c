#pragma once
// The background switcher: picks a background per two builds, sets fog and sky, and gives the
// ground material for the road.
// The scene must set: background (7 objects, index = background id), m_Snow, FogColor and
// SkyBoxMaterial (one per id), m_MaterialGrounds (at least 7); IDBackGround and countChange
// start values are optional (0, 0).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/graphics/RenderSettings.h"

class GameObject;
class Material;

class ChangeEnvoirments : public Component {
public:
    std::vector<GameObject*> background;
    std::vector<GameObject*> m_Snow;
    std::vector<Color> FogColor;
    std::vector<Skybox> SkyBoxMaterial;
    std::vector<std::shared_ptr<Material>> m_MaterialGrounds;
    // Allowed ground-material indices per background id 0..4.
    std::vector<std::vector<int>> m_IDsMarterial{
        {0, 1, 3, 4, 5}, {0, 1}, {0, 1, 2, 5, 6}, {0, 1, 2, 5, 6}, {0, 1, 3, 4, 5}};
    int IDBackGround = 0;
    int countChange = 0;

    std::shared_ptr<Material> ChangeBackGround();
    int GetIDBackGround() const { return IDBackGround; }
    bool IsHoliday() const { return IDBackGround == 5 || IDBackGround == 6; }
};
