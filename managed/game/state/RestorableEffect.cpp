#include "managed/game/state/RestorableEffect.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(RestorableEffect, TessalyEngine::PravixBehaviour) {}

namespace Game
{
pravix::Routine RestorableEffect::MakeRestoreRoutine()
{
    co_return;
}
} // namespace Game
