#include "managed/game/world/SharedMenuController.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(SharedMenuController, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void SharedMenuController::Awake()
{
    instance = this;
}

void SharedMenuController::TogglePanel()
{
    panel->SetActive(!panel->GetActiveSelf());
}
} // namespace Game
