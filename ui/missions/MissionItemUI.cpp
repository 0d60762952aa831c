/*
 * Shows one mission as a row and passes a press of its claim button on to the panel that owns the
 * row. Show binds the mission and the panel and must be called again after the counts change,
 * since nothing here refreshes by itself.
 */
#include "ui/missions/MissionItemUI.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "ui/missions/Mission.h"
#include "ui/missions/MissionPanel.h"
#include "ui/missions/ProcessIcon.h"

void MissionItemUI::Awake() {
    if (!claimBtn) return;
    Handle<MissionItemUI> self(this);
    // The panel is looked up at the press, so one listener serves whatever Show binds later.
    claimBtn->onClick.AddListener([self] {
        MissionItemUI* row = self.get();
        if (row && row->panel) row->panel->Claim(*row);
    });
}

bool MissionItemUI::claimable() const {
    return mission && mission->currentAmount >= mission->requireAmount;
}

void MissionItemUI::Show(Mission* m, MissionPanel* owner) {
    mission = m;
    panel = owner;
    if (!m) return;
    if (descriptionText) descriptionText->text = m->description;
    if (processText)
        processText->text = std::to_string(m->currentAmount) + "/" + std::to_string(m->requireAmount);
    if (textGoldReward) textGoldReward->text = std::to_string(m->goldReward);
    // The cast avoids integer division: 4 of 15 fills about 0.27, while 7 of 3 is held at 1.
    if (process)
        process->SetFillAmount(
            std::min(1.0f, static_cast<float>(m->currentAmount) / static_cast<float>(m->requireAmount)));
    if (claimBtn) claimBtn->gameObject->SetActive(claimable());
    const int type = static_cast<int>(m->missionType);
    for (size_t i = 0; i < icons.size(); ++i) {
        if (!icons[i]) continue;
        icons[i]->gameObject->SetActive(static_cast<int>(i) == type);
        icons[i]->SetStatus(claimable());
    }
}
