#include "managed/game/content/SpawnRule.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(SpawnRule, pravix::Object)
{
    c.Field("spawnPoints", &Game::SpawnRule::spawnPoints);
    c.Field("typeCaps", &Game::SpawnRule::typeCaps);
    c.Field("enemyCap", &Game::SpawnRule::enemyCap);
    c.Field("roundLimit", &Game::SpawnRule::roundLimit);
    c.Field("interval", &Game::SpawnRule::interval);
}

namespace Game
{
SpawnRule::SpawnRule()
    : spawnPoints(pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>()),
      typeCaps(pravix::NewObject<pravix::Dictionary<int32_t, int32_t>>())
{
}
} // namespace Game
