#pragma once
// The skin shop's turntable under the runner. Stand-in: remembers that it was started.
#include "engine/core/Component.h"

class ReviewShop : public Component {
public:
    int initCount = 0;
    void Init() { ++initCount; }
};
