/*
 * Maps template names to builder functions in an ordered map, which is why Names comes out sorted.
 * Pools ask for a builder each time they spawn or prewarm, so replacing or removing one affects
 * later builds and leaves existing objects alone.
 */
#include "engine/pool/TemplateRegistry.h"

#include "engine/log/Debug.h"

TemplateRegistry& TemplateRegistry::Global() {
    static TemplateRegistry registry;
    return registry;
}

void TemplateRegistry::Register(const std::string& name, Builder builder) {
    if (!builder) {
        Debug::LogError(fmt::format("Templates: '{}' registered without a builder; ignored", name));
        return;
    }
    auto [it, inserted] = m_builders.insert_or_assign(name, std::move(builder));
    if (!inserted)
        Debug::LogWarning(fmt::format("Templates: '{}' registered twice; the last one is kept", name));
}

void TemplateRegistry::Unregister(const std::string& name) {
    m_builders.erase(name);
}

void TemplateRegistry::Clear() {
    m_builders.clear();
}

bool TemplateRegistry::Has(const std::string& name) const {
    return m_builders.count(name) > 0;
}

std::vector<std::string> TemplateRegistry::Names() const {
    std::vector<std::string> out;
    out.reserve(m_builders.size());
    for (const auto& [name, builder] : m_builders) out.push_back(name);
    return out;
}

// The result points into the map: it is valid until that name is unregistered or the registry is
// cleared.
const TemplateRegistry::Builder* TemplateRegistry::Find(const std::string& name) const {
    auto it = m_builders.find(name);
    return it == m_builders.end() ? nullptr : &it->second;
}
