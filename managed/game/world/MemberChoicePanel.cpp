#include "managed/game/world/MemberChoicePanel.h"

#include <type_traits>

#include "managed/game/core/GameClass.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TeamMember.h"

GAME_CLASS(MemberChoicePanel, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void MemberChoicePanel::Choose(int32_t index)
{
    PlayerProfile* profile = PlayerProfile::Instance();
    TeamMember* member = (*profile->roster)[profile->selectedMember];
    if (index >= 0 && index < static_cast<int32_t>(std::extent_v<decltype(kChoiceTexts)>))
        member->choiceText = pravix::Str(kChoiceTexts[index]);
    AdvancePanels();
}

void MemberChoicePanel::AdvancePanels()
{
    PanelRegistry::Instance()->panels->Get(ChoicePanelName())->SetActive(false);
    PanelRegistry::Instance()->panels->Get(NextPanelName())->SetActive(true);
}
} // namespace Game
