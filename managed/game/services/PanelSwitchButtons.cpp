#include "managed/game/services/PanelSwitchButtons.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Texture2D.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/tween/TweenEngine.h"

GAME_CLASS(PanelSwitchButtons, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void PanelSwitchButtons::Swap(pravix::String* hidden, pravix::String* shown)
{
    PanelRegistry::PanelTable* panels = PanelRegistry::Instance()->panels;
    panels->Get(hidden)->SetActive(false);
    panels->Get(shown)->SetActive(true);
}

void PanelSwitchButtons::ShowOptions()
{
    Swap(MainPanelName(), OptionsPanelName());
}

void PanelSwitchButtons::ShowCredits()
{
    Swap(MainPanelName(), CreditsPanelName());
}

void PanelSwitchButtons::ShowMain()
{
    Swap(OptionsPanelName(), MainPanelName());
}
} // namespace Game
