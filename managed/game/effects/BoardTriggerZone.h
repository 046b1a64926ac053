#pragma once
#include <cstdint>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector2.h"

namespace Game
{
// Game.BoardTriggerZone: a goal point on the board. It looks every 0.2 s for a unit of its group on one of
// the eight cells around its centre; the first time one stands there it completes the stage's active
// reach-point goals, plays its animation when it has one and fires its reaction, and then watches no more.
class BoardTriggerZone : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(BoardTriggerZone, TessalyEngine::PravixBehaviour)
public:
    BoardTriggerZone();

    PRAVIX_MESSAGE(void, Start);
    pravix::Routine MakeWatchRoutine();

    static constexpr float kWatchSeconds = 0.2f;

    PRAVIX_FIELD(centre, pravix::kFieldPublic, TessalyEngine::Vector2);
    PRAVIX_FIELD(group, pravix::kFieldPublic, int32_t) = 0;
    // Kept for the scene's data; the zone itself reads nothing from it.
    PRAVIX_FIELD(unused, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<pravix::Object>>>);
    PRAVIX_FIELD(animationPrefix, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(framesPerSecond, pravix::kFieldPublic, int32_t) = 10;
    PRAVIX_FIELD(loop, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(triggerReaction, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(reactionId, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
