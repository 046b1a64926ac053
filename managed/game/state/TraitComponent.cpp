#include "managed/game/state/TraitComponent.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(TraitComponent, TessalyEngine::PravixBehaviour) {}

namespace Game
{
pravix::Routine TraitComponent::MakeTraitRoutine()
{
    co_return;
}
} // namespace Game
