#pragma once
#include <cstdint>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// A scene behaviour that acts once a round: the round loop runs its round routine, which spawns one of its
// choices (content indices) at its spawn point through the hub's group spawn. It joins the hub's
// roundActors.
class RoundActor : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(RoundActor, TessalyEngine::PravixBehaviour)
public:
    RoundActor();

    static constexpr pravix::TextConstant<"RoundActor: no choices to act with: "> NoChoicesText{};

    // Joins the hub's list, once.
    PRAVIX_MESSAGE(void, Awake);
    static constexpr pravix::TextConstant<"RoundActor: a unit stands on the spawn point "> PointTakenText{};
    // One choice at random, spawned at the point with the kind, waited for. Without choices, or while a unit
    // stands on the point's cell, it only logs (and draws nothing), so the round loop goes on.
    pravix::Routine RunRound();

    PRAVIX_FIELD(pointName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(kind, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(choices, pravix::kFieldPublic, pravix::Ref<pravix::List<int32_t>>);
};
} // namespace Game
