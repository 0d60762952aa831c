/*
 * Ties a component to its object: enabling is handed to Lifecycle, while name and tag are read
 * from the object itself.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

Component::~Component() = default;

void Component::SetEnabled(bool value) {
    if (m_enabled == value) return;
    // Changed before Sync, which is given only the component and must find the new value there.
    m_enabled = value;
    Lifecycle::Sync(this);
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_awoken && !m_destroyed && gameObject && gameObject->activeInHierarchy();
}

const std::string& Component::name() const { return gameObject->name; }
const std::string& Component::tag() const { return gameObject->tag; }
bool Component::CompareTag(const std::string& t) const { return gameObject->tag == t; }
