#include "managed/game/battle/PanelSwitchButton.h"

#include "Platform/Pravix/Object.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/PanelRegistry.h"

GAME_CLASS(PanelSwitchButton, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void PanelSwitchButton::Close()
{
    GetGameObject()->SetActive(false);
}

void PanelSwitchButton::SwitchPanel()
{
    pravix::Ref<PanelRegistry>(PanelRegistry::Instance())->panels->Get(NextPanelName())->SetActive(true);
    GetGameObject()->SetActive(false);
}
} // namespace Game
