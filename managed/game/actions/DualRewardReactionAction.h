#pragma once
#include <cstdint>

#include "managed/game/actions/TriggeredActionBase.h"

namespace Game
{
// One reward for damage dealt, another for a defeat, none for any other event.
class DualRewardReactionAction : public TriggeredActionBase
{
    PRAVIX_OBJECT(DualRewardReactionAction, TriggeredActionBase)
public:
    DualRewardReactionAction() = default;

    static constexpr pravix::TextConstant<"reward_dealt"> FirstTextKey{};
    static constexpr pravix::TextConstant<"reward_defeat"> SecondTextKey{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(secondReward, pravix::kFieldPublic, int32_t) = 5;
    PRAVIX_FIELD(firstReward, pravix::kFieldPublic, int32_t) = 10;
};
} // namespace Game
