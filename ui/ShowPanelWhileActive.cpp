#include "ui/ShowPanelWhileActive.h"

#include "engine/core/GameObject.h"

namespace {
// Panels are found while hidden: the canvas first, then the panel under it.
GameObject* FindPanel(const std::string& path) {
    size_t slash = path.find('/');
    GameObject* root = GameObject::Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    Transform* t = root->transform()->Find(path.substr(slash + 1));
    return t ? t->gameObject : nullptr;
}
}  // namespace

void ShowPanelWhileActive::OnEnable() {
    if (GameObject* panel = FindPanel(panelPath)) panel->SetActive(true);
}

void ShowPanelWhileActive::OnDisable() {
    if (GameObject* panel = FindPanel(panelPath)) panel->SetActive(false);
}
