/*
 * Settles the background id for this build first, then derives everything else from it: snow,
 * backdrop object, fog, sky and finally the road's ground material, which is null when the picked
 * index has no entry.
 */
#include "game/level/ChangeEnvoirments.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderSettings.h"

std::shared_ptr<Material> ChangeEnvoirments::ChangeBackGround() {
    // A background lasts two builds: the draw happens on even calls only.
    if (countChange % 2 == 0) IDBackGround = Random::Range(0, 5);
    ++countChange;
    // Has to follow the draw, since IsHoliday reads the new id.
    for (GameObject* snow : m_Snow)
        if (snow) snow->SetActive(IsHoliday());
    for (int i = 0; i < static_cast<int>(background.size()); ++i) {
        GameObject* bg = background[i];
        if (!bg) continue;
        if (i == IDBackGround)
            bg->SetActive(true);
        else if (i != 6)
            bg->SetActive(false);
    }
    if (IDBackGround >= 0 && IDBackGround < static_cast<int>(FogColor.size()))
        RenderSettings::fogColor = FogColor[IDBackGround];
    if (IDBackGround >= 0 && IDBackGround < static_cast<int>(SkyBoxMaterial.size()))
        RenderSettings::skybox = SkyBoxMaterial[IDBackGround];

    // The holiday backgrounds have no list of their own; they take the first material.
    std::vector<int> allowed{0};
    if (IDBackGround >= 0 && IDBackGround < static_cast<int>(m_IDsMarterial.size()) &&
        !m_IDsMarterial[IDBackGround].empty())
        allowed = m_IDsMarterial[IDBackGround];
    // The upper bound is exclusive, so the pick is a valid index: id 2 allows {0, 1, 2, 5, 6}, and
    // a draw of 3 gives material 5.
    int k = allowed[Random::Range(0, static_cast<int>(allowed.size()))];
    if (k < 0 || k >= static_cast<int>(m_MaterialGrounds.size())) return nullptr;
    return m_MaterialGrounds[k];
}
