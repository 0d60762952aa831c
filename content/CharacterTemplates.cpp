// The runner's skin models, one per shop skin id and sex.
#include <fmt/format.h>

#include "content/Figures.h"
#include "content/Tables.h"
#include "content/Templates.h"

namespace Content {

void AddCharacterTemplates(const AddTemplate& add) {
    const CharacterTable& t = Tables().characters;
    for (const SkinRow& s : t.manSkins)
        add(fmt::format("BaseMan_Skin{}", s.id), [s] { return BuildSkinModel(true, s); });
    for (const SkinRow& s : t.girlSkins)
        add(fmt::format("BaseGirl_Skin{}", s.id), [s] { return BuildSkinModel(false, s); });
}

}  // namespace Content
