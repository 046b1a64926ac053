#pragma once
#include <cstdint>

#include "managed/game/actions/TriggeredActionBase.h"

namespace Game
{
// After its unit walked: a reward of stepReward per cell.
class StepRewardReactionAction : public TriggeredActionBase
{
    PRAVIX_OBJECT(StepRewardReactionAction, TriggeredActionBase)
public:
    StepRewardReactionAction() = default;

    static constexpr pravix::TextConstant<"reward_steps"> TextKey{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(stepReward, pravix::kFieldPublic, int32_t) = 1;
};
} // namespace Game
