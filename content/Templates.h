#pragma once
// Every pooled template of the game, registered by name in the global template registry. The
// families live in their own files (road, items and gates, obstacles, track objects, effects,
// characters, finish block; the side screens bring their set pieces); each adds its builders through
// one callback.
#include <functional>
#include <string>
#include <vector>

class GameObject;

namespace Content {

using TemplateBuilder = std::function<GameObject*()>;
using AddTemplate = std::function<void(const std::string& name, TemplateBuilder builder)>;

// Registers every template whose name the registry does not hold yet (so it is cheap to call at
// each scene build, and leaves a test's own stand-ins alone). Reads the tables first.
void RegisterTemplates();
// The names RegisterTemplates provides, sorted.
std::vector<std::string> TemplateNames();

// The families.
void AddRoadTemplates(const AddTemplate& add);
void AddItemTemplates(const AddTemplate& add);
void AddGateTemplates(const AddTemplate& add);
void AddObstacleTemplates(const AddTemplate& add);
void AddTrackTemplates(const AddTemplate& add);
void AddTrollTemplates(const AddTemplate& add);
void AddFightTemplates(const AddTemplate& add);
void AddEffectTemplates(const AddTemplate& add);
void AddCharacterTemplates(const AddTemplate& add);
void AddFinishTemplates(const AddTemplate& add);

}  // namespace Content
