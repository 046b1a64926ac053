#include "managed/game/effects/BoardTriggerZone.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Time.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/EventReactionTable.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/ReachPointByRoundRule.h"
#include "managed/game/state/ReachPointRule.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/world/IdleBlinkAnimation.h"

GAME_CLASS(BoardTriggerZone, TessalyEngine::PravixBehaviour) {}

namespace Game
{
BoardTriggerZone::BoardTriggerZone() : unused(pravix::NewObject<pravix::List<pravix::Ref<pravix::Object>>>()) {}

void BoardTriggerZone::Start()
{
    StartCoroutine(MakeWatchRoutine().Get());
}

pravix::Routine BoardTriggerZone::MakeWatchRoutine()
{
    // One routine polls in place, frame by frame: a zone waits out whole battles, and a new routine, wait and
    // unit list every poll would leave garbage on every frame of a turn that waits for the player.
    while (!GameStateHub::Instance()->AnyUnitInSquare(group, 1, centre.x, centre.y))
    {
        for (float waited = 0.0f; waited < kWatchSeconds; waited += TessalyEngine::Time::GetDeltaTime())
            co_yield nullptr;
    }
    if (pravix::List<pravix::Ref<ConditionRule>>* goals = ConditionRule::GetStageGoals())
    {
        for (int32_t i = 0; i < goals->Count(); i++)
        {
            ConditionRule* goal = (*goals)[i];
            const bool reachGoal = goal->key != nullptr && (goal->key->Equals(ReachPointRule::KindName()) ||
                                                            goal->key->Equals(ReachPointByRoundRule::KindName()));
            if (reachGoal && goal->achievable)
                goal->SetCompleted(true);
        }
    }
    KiteSpriteAnimation* animation = GetComponent<KiteSpriteAnimation>();
    if (animation != nullptr && !pravix::String::IsNullOrEmpty(animationPrefix))
    {
        // The idle blinking would replay its own frames over the zone's.
        if (IdleBlinkAnimation* blink = GetComponent<IdleBlinkAnimation>())
            blink->SetEnabled(false);
        animation->SetNamePrefix(animationPrefix);
        animation->SetFramesPerSecond(framesPerSecond);
        animation->SetLoop(loop);
        animation->Restart(false);
    }
    if (triggerReaction)
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(
            EventReactionTable::Trigger(reactionId, GetTransform()));
}
} // namespace Game
