#pragma once
// Templates by name: each is a builder that creates the object (its children and components) in
// the active scene and returns the root. Registering builds nothing; pools build on demand.
#include <functional>
#include <map>
#include <string>
#include <vector>

class GameObject;

class TemplateRegistry {
public:
    using Builder = std::function<GameObject*()>;

    // The registry the game fills at start-up and its pools use.
    static TemplateRegistry& Global();

    // A second registration under the same name replaces the first (with a warning).
    void Register(const std::string& name, Builder builder);
    void Unregister(const std::string& name);
    void Clear();
    bool Has(const std::string& name) const;
    // Sorted.
    std::vector<std::string> Names() const;
    size_t size() const { return m_builders.size(); }
    // Null when there is no such template.
    const Builder* Find(const std::string& name) const;

private:
    std::map<std::string, Builder> m_builders;
};
