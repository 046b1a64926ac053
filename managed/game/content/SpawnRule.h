#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"

namespace Game
{
// How a battle of the spawning mode brings reinforcements at the start of a round: at one of the named
// spawn points, while the round is below roundLimit, every interval rounds (0: only when the other side
// has nobody left), up to enemyCap opposing units and each type (a unit's content index) up to its cap.
class SpawnRule : public pravix::Object
{
    PRAVIX_OBJECT(SpawnRule, pravix::Object)
public:
    SpawnRule();

    pravix::Ref<pravix::List<pravix::Ref<pravix::String>>> spawnPoints;
    pravix::Ref<pravix::Dictionary<int32_t, int32_t>> typeCaps;
    int32_t enemyCap = 0;
    int32_t roundLimit = 0;
    int32_t interval = 0;
};
} // namespace Game
