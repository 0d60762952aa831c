#pragma once
// Shows a canvas panel (by path) while this object is active: the screens of pooled set pieces.
#include <string>

#include "engine/core/Component.h"

class ShowPanelWhileActive : public Component {
public:
    std::string panelPath;
    void OnEnable() override;
    void OnDisable() override;
};
