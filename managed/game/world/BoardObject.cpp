#include "managed/game/world/BoardObject.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(BoardObject, TessalyEngine::PravixBehaviour)
{
    c.Field("gridPosition", &Game::BoardObject::gridPosition);
    c.Field("animatedPart", &Game::BoardObject::animatedPart);
}

namespace Game
{
pravix::Routine BoardObject::MakeEnterRoutine(GridUnit*)
{
    co_return;
}
} // namespace Game
