#include "managed/game/world/PlacementSequence.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(PlacementSequence, pravix::Object)
{
    c.Field("name", &Game::PlacementSequence::name);
    c.Field("ids", &Game::PlacementSequence::ids);
    c.Field("subIds", &Game::PlacementSequence::subIds);
    c.Field("points", &Game::PlacementSequence::points);
    c.Field("flags1", &Game::PlacementSequence::flags1);
    c.Field("flags2", &Game::PlacementSequence::flags2);
    c.Field("flags3", &Game::PlacementSequence::flags3);
    c.Field("flags4", &Game::PlacementSequence::flags4);
}

namespace Game
{
PlacementSequence::PlacementSequence(pravix::String* sequenceName)
    : name(sequenceName), ids(pravix::NewObject<pravix::List<int32_t>>()),
      subIds(pravix::NewObject<pravix::List<int32_t>>()),
      points(pravix::NewObject<pravix::List<TessalyEngine::Vector2>>()),
      flags1(pravix::NewObject<pravix::List<bool>>()), flags2(pravix::NewObject<pravix::List<bool>>()),
      flags3(pravix::NewObject<pravix::List<bool>>()), flags4(pravix::NewObject<pravix::List<bool>>())
{
}
} // namespace Game
