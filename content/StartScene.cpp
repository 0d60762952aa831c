#include "content/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace {

// Hands over to the game scene on the first frame.
class SceneBootstrap : public Component {
public:
    void Start() override { SceneManager::LoadScene(Content::kGameScene); }
};

}  // namespace

namespace Content {

void BuildStartScene(Scene&) { GameObject::Create("StartManager")->AddComponent<SceneBootstrap>(); }

}  // namespace Content
