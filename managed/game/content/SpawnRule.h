#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Serialization.h"

namespace Game
{
// How a battle of the spawning mode brings reinforcements at the start of a round: at one of the named
// spawn points, while the round is below roundLimit, every interval rounds (0: only when the other side
// has nobody left), up to enemyCap opposing units and each type (a unit's content index) up to its cap.
// The serializer carries no dictionary, so a rule is stored with its caps as two matching lists.
class SpawnRule : public pravix::Object, public TessalyEngine::ISerializationCallbackReceiver
{
    PRAVIX_OBJECT(SpawnRule, pravix::Object)
public:
    SpawnRule();

    // The stored caps: entry i of capTypes may be on the board capCounts[i] times.
    PRAVIX_VIRTUAL_MESSAGE(void, OnBeforeSerialize) override;
    PRAVIX_VIRTUAL_MESSAGE(void, OnAfterDeserialize) override;

    PRAVIX_FIELD(spawnPoints, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<pravix::String>>>);
    PRAVIX_FIELD(typeCaps, pravix::kFieldPublic, pravix::Ref<pravix::Dictionary<int32_t, int32_t>>);
    PRAVIX_FIELD(enemyCap, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(roundLimit, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(interval, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(capTypes, pravix::kFieldPublic, pravix::Ref<pravix::List<int32_t>>);
    PRAVIX_FIELD(capCounts, pravix::kFieldPublic, pravix::Ref<pravix::List<int32_t>>);
};
} // namespace Game
