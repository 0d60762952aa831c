/*
 * Maps resource paths to builder functions and creates popups from them. Registration must come
 * before the first InstantiatePopup for a path, because an unregistered path yields null.
 */
#include "services/Popups.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Debug.h"
#include "engine/pool/TemplateRegistry.h"
#include "services/PopupNoConnectionCtr.h"

void RegisterServicePopups() {
    TemplateRegistry& reg = TemplateRegistry::Global();
    if (!reg.Has(kNoConnectionPopupPath))
        reg.Register(kNoConnectionPopupPath, [] { return BuildNoConnectionPopup(); });
}

GameObject* InstantiatePopup(const std::string& path, Transform* parent) {
    const TemplateRegistry::Builder* builder = TemplateRegistry::Global().Find(path);
    if (!builder) {
        Debug::LogError("mysdk: no resource " + path + "; the popup is not shown");
        return nullptr;
    }
    GameObject* go = nullptr;
    {
        // Building, parenting and placing all happen while this scope object lives; it ends before
        // the caller gets the popup.
        ConstructionScope scope;
        go = (*builder)();
        if (!go) return nullptr;
        if (parent) go->transform()->SetParent(parent, false);
        // Position and rotation are local, so they are set after the parent.
        go->transform()->SetLocalPosition(Vector3::zero());
        go->transform()->SetLocalRotation(Quaternion::identity());
    }
    return go;
}
