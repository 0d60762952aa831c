#pragma once
// The five star pictures of a rating popup: star i shows exactly when i < count.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

inline void ShowRateStars(const std::vector<Handle<GameObject>>& stars, int count) {
    for (size_t i = 0; i < stars.size(); ++i)
        if (GameObject* star = stars[i].get()) star->SetActive(static_cast<int>(i) < count);
}
