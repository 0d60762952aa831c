/*
 * Labels and colours a finish cube from its id on Awake, and puts it back at its first local
 * position each time it is enabled.
 */
#include "game/finish/FinishCube.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/TextMesh.h"

Color FinishCube::CubeColor(int id) {
    static const Color kColors[20] = {
        {0.2688679f, 0.7765183f, 1},          {0.2705883f, 0.8001366f, 1},
        {0.2705883f, 0.8445029f, 1},          {0.2705883f, 0.9157518f, 1},
        {0.2705883f, 0.9294118f, 0.8343354f}, {0.1882353f, 0.9803922f, 0.6210685f},
        {0.1882353f, 0.9803922f, 0.4848734f}, {0.1882353f, 0.9803922f, 0.3718951f},
        {0.295014f, 0.990566f, 0.2663314f},   {0.6829637f, 1, 0.3443396f},
        {0.7588603f, 1, 0.4386792f},          {0.9632692f, 1, 0.4392157f},
        {1, 0.9194604f, 0.4392157f},          {1, 0.7779145f, 0.4392157f},
        {0.990566f, 0.58657f, 0.4345407f},    {0.9921569f, 0.4352941f, 0.4880321f},
        {0.9921569f, 0.4352941f, 0.7142303f}, {0.9622642f, 0.3041118f, 0.7452836f},
        {0.9321618f, 0.3058823f, 0.9607843f}, {0.5867038f, 0.3083837f, 0.8490566f},
    };
    // Ids 1 to 19 take entry id - 1, so 7 reads index 6; every other id, including 0, negatives
    // and 20 up, takes the last entry.
    return id >= 1 && id <= 19 ? kColors[id - 1] : kColors[19];
}

void FinishCube::Awake() {
    m_OriginPos = transform->localPosition();
    m_Stored = true;
    if (Xn) Xn->text = "X" + std::to_string(id);
    if (Renderer* r = GetComponent<Renderer>()) r->material()->color = CubeColor(id);
}

void FinishCube::OnEnable() {
    // Skipped until Awake has stored a position, or the cube would jump to an unset one.
    if (m_Stored) transform->SetLocalPosition(m_OriginPos);
}
