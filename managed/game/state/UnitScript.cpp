#include "managed/game/state/UnitScript.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(UnitScript, TessalyEngine::PravixBehaviour) {}

namespace Game
{
pravix::Routine UnitScript::MakeRoutine()
{
    co_return;
}
} // namespace Game
