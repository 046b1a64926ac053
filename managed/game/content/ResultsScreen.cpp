#include "managed/game/content/ResultsScreen.h"

#include "Platform/Pravix/Number.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/content/RewardRevealScreen.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/services/AchievementReporter.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GameText.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(ResultsScreen, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;

namespace resultsscreendetail
{
String* ResultsText(String* key)
{
    return LanguageManager::GetDefault(key);
}

String* ResultsNumber(int32_t value)
{
    return pravix::Int32::ToString(value);
}
} // namespace resultsscreendetail
using namespace resultsscreendetail;

void ResultsScreen::Start()
{
    FlowController* flow = FlowController::Current();
    flow->ComputeStageState();
    headingLabel->SetText(JoinTexts(
        {ResultsText(StageWordKey()), GameText::ValueSeparator(), ResultsNumber(PlayerProfile::GetCurrentSlot())}));
    gradeLabel->SetText(String::Concat(ResultsText(GradeWordKey()), GradeSuffix()));
    const int32_t grade = flow->GetStageState();
    if (grade >= 0 && grade <= kTopGrade)
    {
        gradeLabel->SetText(String::Concat(gradeLabel->GetText(),
                                           ResultsText(String::Concat(GradeTitleKeyPrefix(), ResultsNumber(grade)))));
        captionLabel->SetText(ResultsText(String::Concat(GradeTextKeyPrefix(), ResultsNumber(grade))));
        if (grade == kTopGrade)
            AchievementReporter::Instance()->ReportAchievement21();
    }
    totalsLabel->SetText(JoinTexts(
        {TotalsOpening(), ResultsText(CostCaptionKey()), TotalSeparator(),
         ResultsNumber(FlowController::SumStageTotalCost()), LineBreak(), ResultsText(RewardCaptionKey()),
         TotalSeparator(), ResultsNumber(FlowController::SumStageReward()), LineBreak(), ResultsText(GainCaptionKey()),
         TotalSeparator(), ResultsNumber(FlowController::SumStageCounterGain())}));
    PointerPicker::PushFocus(this);
    PointerPicker::FocusClaimed = true;
}

void ResultsScreen::Update()
{
    if (PointerPicker::ConfirmedWhileFocused(this))
        Leave();
}

void ResultsScreen::OnContinueButton()
{
    if (PointerPicker::GetFocus() == this)
        Leave();
}

void ResultsScreen::Leave()
{
    // Left once: the screen gives up the focus while its panel fades out.
    PointerPicker::RemoveFocus(this);
    GameAudio::Instance()->Play(ConfirmSound(), false, false, false, 0.7f, 1.0f, 0.0f);
    PanelRegistry::Instance()->Hide(OwnPanelName());
    PanelRegistry::Instance()->Show(RewardRevealScreen::OwnPanelName());
}
} // namespace Game
