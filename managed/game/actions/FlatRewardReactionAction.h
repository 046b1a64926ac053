#pragma once
#include <cstdint>

#include "managed/game/actions/TriggeredActionBase.h"

namespace Game
{
// A fixed reward, truncated after the bonus.
class FlatRewardReactionAction : public TriggeredActionBase
{
    PRAVIX_OBJECT(FlatRewardReactionAction, TriggeredActionBase)
public:
    FlatRewardReactionAction() = default;

    static constexpr pravix::TextConstant<"reward_flat"> TextKey{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(rewardAmount, pravix::kFieldPublic, int32_t) = 10;
};
} // namespace Game
