/*
 * Builds the start scene by passing it on to BuildStartSceneObjects.
 */
#include "content/Scenes.h"
#include "game/StartManager.h"

namespace Content {

void BuildStartScene(Scene& scene) {
    BuildStartSceneObjects(scene);
}

}  // namespace Content
