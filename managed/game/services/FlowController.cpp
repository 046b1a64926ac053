#include "managed/game/services/FlowController.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(FlowController, TessalyEngine::PravixBehaviour)
{
    c.Field("lowRatio", &Game::FlowController::lowRatio);
    c.Field("highRatio", &Game::FlowController::highRatio);
}

namespace Game
{
void FlowController::Awake()
{
    s_Current = this;
}

FlowController* FlowController::Current()
{
    return TessalyEngine::Object::IsAlive(s_Current) ? s_Current.Get() : nullptr;
}
} // namespace Game
