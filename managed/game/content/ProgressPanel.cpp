#include "managed/game/content/ProgressPanel.h"

#include "Platform/Pravix/Number.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/content/PanelEstimate.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(ProgressPanel, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void ProgressPanel::OnEnable()
{
    counterLabel->SetText(pravix::Int32::ToString(PlayerProfile::Instance()->GetCounter()));
    stageValueLabel->SetText(
        pravix::Int32::ToString((*FlowController::Current()->shownPerStage)[PlayerProfile::GetCurrentSlot()]));
    estimateLabel->SetText(PanelEstimate(FlowController::CounterGainFor(100.0f)));
}
} // namespace Game
