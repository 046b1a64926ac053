#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class UILabel;

// The current stage's balance, written each time the panel is enabled: the income and the reward before
// this run, the roster's upkeep, the run's other and item costs, what that nets, and the reward a score of
// 100 brings. Main thread only.
class StageBalancePanel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(StageBalancePanel, TessalyEngine::PravixBehaviour)
public:
    StageBalancePanel() = default;

    static constexpr pravix::TextConstant<"+"> GainPrefix{};
    static constexpr pravix::TextConstant<"-"> CostPrefix{};

    PRAVIX_MESSAGE(void, OnEnable);

    PRAVIX_FIELD(incomeLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(netLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(upkeepLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(extraCostLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(itemCostLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(previousRewardLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(estimateLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
};
} // namespace Game
