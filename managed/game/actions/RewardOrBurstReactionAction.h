#pragma once
#include <cstdint>

#include "managed/game/actions/ReversalComponent.h"
#include "managed/game/actions/TriggeredActionBase.h"

namespace Game
{
// A unit carrying it strikes the foes around it where it would heal its allies: its first bounds.
using BurstComponent = ReversalComponent;

// A reward for damage dealt; after a defeat, a heal of healFactor of each neighbouring ally's own maximum, or,
// with the burst component, a strike on each computer unit around.
class RewardOrBurstReactionAction : public TriggeredActionBase
{
    PRAVIX_OBJECT(RewardOrBurstReactionAction, TriggeredActionBase)
public:
    RewardOrBurstReactionAction() = default;

    static constexpr pravix::TextConstant<"reward_burst"> TextKey{};
    static constexpr pravix::TextConstant<"burst"> BurstTextKey{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(rewardAmount, pravix::kFieldPublic, int32_t) = 2;
    PRAVIX_FIELD(healFactor, pravix::kFieldPublic, float) = 0.3f;
};
} // namespace Game
