#include "managed/game/services/PlacementSequence.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(PlacementSequence, pravix::Object) {}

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
