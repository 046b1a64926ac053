#pragma once
#include <cstdint>

#include "managed/game/actions/ReversalComponent.h"
#include "managed/game/actions/TriggeredActionBase.h"
#include "managed/game/services/GameEventRecords.h"

namespace Game
{
// The reward reactions' shared texts: one table and one placeholder for every notice.
struct RewardTexts
{
    static constexpr pravix::TextConstant<"General"> Table{};
    static constexpr pravix::TextConstant<"{amount}"> Placeholder{};
};

// The two event classes the dual reward and the reward-or-burst reactions tell apart: damage their unit dealt
// and a defeat it dealt.
using FirstRewardEvent = GameEvtResolveSource;
using SecondRewardEvent = GameEvtResolvePair;
// A unit carrying it strikes the foes around it where it would heal its allies: its first bounds.
using BurstComponent = ReversalComponent;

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

// A script component that does nothing.
class InertBehaviour : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(InertBehaviour, TessalyEngine::PravixBehaviour)
public:
    InertBehaviour() = default;

    PRAVIX_MESSAGE(void, Start) {}
    PRAVIX_MESSAGE(void, Update) {}
};
} // namespace Game
