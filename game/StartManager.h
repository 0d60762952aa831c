#pragma once
// The start scene's one job: initialise the publisher SDK, then hide its banner and load the game scene.
#include "engine/core/Component.h"

class Scene;

class StartManager : public Component {
public:
    static constexpr int kGameSceneIndex = 1;

    void Start() override;
};

// Adds the "StartManager" object to the start scene.
void BuildStartSceneObjects(Scene& scene);
