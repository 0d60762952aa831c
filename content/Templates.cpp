/*
 * Walks every template family through one callback, and both public functions are built on that
 * walk. Registration passes a callback that stores builders in the global registry, while the name
 * listing passes one that keeps only the names. A template added to the walk therefore reaches
 * both.
 */
#include "content/Templates.h"

#include <algorithm>

#include "content/Tables.h"
#include "engine/pool/TemplateRegistry.h"
#include "ui/SideScreens.h"
#include "ui/finishboard/BoardPanel.h"
#include "ui/statusgate/ReviewGame.h"

namespace Content {

namespace {

void ForEachFamily(const AddTemplate& add) {
    AddRoadTemplates(add);
    AddItemTemplates(add);
    AddGateTemplates(add);
    AddObstacleTemplates(add);
    AddTrackTemplates(add);
    AddTrollTemplates(add);
    AddFightTemplates(add);
    AddEffectTemplates(add);
    AddCharacterTemplates(add);
    AddFinishTemplates(add);
    // The level endings of the menus' subsystem: the building board and the status gate.
    Screens::AddBoardTemplates(add);
    ReviewGame::AddTemplates(add);
    // The side screens' 3D set pieces come with their screens.
    for (const SideScreenDef* screen : SideScreens::All()) {
        if (screen->setPiece && screen->buildSetPiece) add(screen->setPiece, screen->buildSetPiece);
        // The array ends at the first entry with a null name, so it must have one; an entry with a
        // name but no builder is skipped and the walk goes on.
        for (const PooledTemplateDef* t = screen->templates; t && t->name; ++t)
            if (t->build) add(t->name, t->build);
    }
}

}  // namespace

void RegisterTemplates() {
    Tables();
    TemplateRegistry& registry = TemplateRegistry::Global();
    ForEachFamily([&](const std::string& name, TemplateBuilder builder) {
        // If two families add the same name, the one earlier in ForEachFamily's order wins.
        if (!registry.Has(name)) registry.Register(name, std::move(builder));
    });
}

std::vector<std::string> TemplateNames() {
    std::vector<std::string> names;
    // The builders are dropped uncalled, and a name added twice is listed twice.
    ForEachFamily([&](const std::string& name, TemplateBuilder) { names.push_back(name); });
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace Content
