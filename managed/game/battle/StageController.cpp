#include "managed/game/battle/StageController.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(StageController, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void StageController::Awake()
{
    s_Current = this;
}

void StageController::OnDestroy()
{
    if (s_Current.Get() == this)
        s_Current = nullptr;
}
} // namespace Game
