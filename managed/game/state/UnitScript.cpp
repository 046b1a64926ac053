#include "managed/game/state/UnitScript.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(UnitScript, TessalyEngine::PravixBehaviour)
{
    c.Field("triggerKind", &Game::UnitScript::triggerKind);
}

namespace Game
{
pravix::Routine UnitScript::MakeRoutine()
{
    co_return;
}
} // namespace Game
