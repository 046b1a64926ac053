#include "managed/game/actions/ActionResolver.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(ActionResolver, TessalyEngine::PravixBehaviour)
{
    c.Field("maxHealth", &Game::ActionResolver::maxHealth);
    c.Field("health", &Game::ActionResolver::health);
    c.Field("defence", &Game::ActionResolver::defence);
    c.Field("group", &Game::ActionResolver::group);
}
