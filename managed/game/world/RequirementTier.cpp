#include "managed/game/world/RequirementTier.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(RequirementTier, pravix::Object) {}

namespace Game
{
RequirementTier::RequirementTier() : requirements(pravix::NewObject<RequirementList>()) {}
} // namespace Game
