#include "managed/game/services/SharedListHolder.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(SharedListHolder, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void SharedListHolder::Awake()
{
    shared = this;
}
} // namespace Game
