#include "managed/game/world/SwipeTarget.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(SwipeTarget, TessalyEngine::PravixBehaviour)
{
    c.Field("DragEnabled", &Game::SwipeTarget::DragEnabled);
    c.Field("DragHandle", &Game::SwipeTarget::DragHandle);
}
