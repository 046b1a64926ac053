#include "managed/game/services/PointSequence.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(PointSequence, pravix::Object) {}

namespace Game
{
PointSequence::PointSequence(pravix::String* sequenceName)
    : name(sequenceName), ids(pravix::NewObject<pravix::List<int32_t>>()),
      points(pravix::NewObject<pravix::List<TessalyEngine::Vector2>>())
{
}
} // namespace Game
