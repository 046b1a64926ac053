#include "managed/game/content/ProgressPanel.h"

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Number.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(ProgressPanel, TessalyEngine::PravixBehaviour) {}

GAME_CLASS(StageBalancePanel, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;

namespace progresspaneldetail
{
// Both panels share the number format of their estimates.
String* PanelEstimate(float value)
{
    auto* arguments = pravix::Array<pravix::Ref<pravix::Object>>::New(1);
    (*arguments)[0] = pravix::BoxValue(value);
    return String::Format(ProgressPanel::NumberFormat(), arguments);
}

String* PanelValue(String* prefix, int32_t value)
{
    return String::Concat(prefix, pravix::Int32::ToString(value));
}
} // namespace progresspaneldetail
using namespace progresspaneldetail;

void ProgressPanel::OnEnable()
{
    counterLabel->SetText(pravix::Int32::ToString(PlayerProfile::Instance()->GetCounter()));
    stageValueLabel->SetText(
        pravix::Int32::ToString((*FlowController::Current()->shownPerStage)[PlayerProfile::GetCurrentSlot()]));
    estimateLabel->SetText(PanelEstimate(FlowController::CounterGainFor(100.0f)));
}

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
