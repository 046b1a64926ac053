#include "managed/game/content/StageBalancePanel.h"

#include "Platform/Pravix/Number.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/content/PanelEstimate.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(StageBalancePanel, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;

namespace
{
String* PanelValue(String* prefix, int32_t value)
{
    return String::Concat(prefix, pravix::Int32::ToString(value));
}
} // namespace

void StageBalancePanel::OnEnable()
{
    FlowController* flow = FlowController::Current();
    incomeLabel->SetText(PanelValue(GainPrefix(), flow->GetPreviousBalance()));
    upkeepLabel->SetText(PanelValue(CostPrefix(), FlowController::GetRosterCost()));
    extraCostLabel->SetText(PanelValue(CostPrefix(), FlowController::GetExtraCost()));
    itemCostLabel->SetText(PanelValue(CostPrefix(), FlowController::GetItemCost()));
    previousRewardLabel->SetText(PanelValue(GainPrefix(), FlowController::GetPreviousReward()));
    const int32_t net = flow->GetPreviousBalance() + FlowController::GetPreviousReward() -
                        FlowController::GetRosterCost() - FlowController::GetExtraCost() -
                        FlowController::GetItemCost();
    netLabel->SetText(PanelValue(GainPrefix(), net));
    estimateLabel->SetText(PanelEstimate(FlowController::RewardFor(100.0f)));
}
} // namespace Game
