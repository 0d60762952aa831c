// The runner's skin models, one per shop skin id and sex.
#include "content/Figures.h"
#include "content/Tables.h"
#include "content/Templates.h"
#include "game/TemplateNames.h"

namespace Content {

void AddCharacterTemplates(const AddTemplate& add) {
    const CharacterTable& t = Tables().characters;
    for (const SkinRow& s : t.manSkins)
        add(Templates::ManSkin(s.id), [s] { return BuildSkinModel(true, s); });
    for (const SkinRow& s : t.girlSkins)
        add(Templates::GirlSkin(s.id), [s] { return BuildSkinModel(false, s); });
}

}  // namespace Content
