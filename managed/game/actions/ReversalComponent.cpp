#include "managed/game/actions/ReversalComponent.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(ReversalComponent, TessalyEngine::PravixBehaviour)
{
    c.Field("lowerA", &Game::ReversalComponent::lowerA);
    c.Field("upperA", &Game::ReversalComponent::upperA);
    c.Field("lowerB", &Game::ReversalComponent::lowerB);
    c.Field("upperB", &Game::ReversalComponent::upperB);
}
