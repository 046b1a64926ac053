#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class UILabel;

// The summary at a stage's end: the stage number, its grade (the flow controller's stage state) with the
// grade's caption, and the stage's totals of costs, rewards and counter gains; the top grade reports its
// achievement. The confirm control shows the next panel, the reward reveal; the slot summary after it
// finishes the stage. Main thread only.
class ResultsScreen : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ResultsScreen, TessalyEngine::PravixBehaviour)
public:
    ResultsScreen() = default;

    static constexpr pravix::TextConstant<"StageResults"> OwnPanelName{};
    static constexpr pravix::TextConstant<"Confirm"> ConfirmSound{};
    static constexpr pravix::TextConstant<"ResultsStage"> StageWordKey{};
    static constexpr pravix::TextConstant<"ResultsGrade"> GradeWordKey{};
    static constexpr pravix::TextConstant<": "> GradeSuffix{};
    // Followed by the grade, 0 to 2.
    static constexpr pravix::TextConstant<"ResultsGradeTitle"> GradeTitleKeyPrefix{};
    static constexpr pravix::TextConstant<"ResultsGradeText"> GradeTextKeyPrefix{};
    static constexpr pravix::TextConstant<"ResultsCosts"> CostCaptionKey{};
    static constexpr pravix::TextConstant<"ResultsRewards"> RewardCaptionKey{};
    static constexpr pravix::TextConstant<"ResultsGains"> GainCaptionKey{};
    static constexpr pravix::TextConstant<""> TotalsOpening{};
    static constexpr pravix::TextConstant<": "> TotalSeparator{};
    static constexpr pravix::TextConstant<"\n"> LineBreak{};
    static constexpr int32_t kTopGrade = 2;

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    // A tap on the continue object: the confirm control's way on, for a touch screen.
    PRAVIX_MESSAGE(void, OnContinueButton);

    PRAVIX_FIELD(headingLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(gradeLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(captionLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(totalsLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);

private:
    void Leave();
};
} // namespace Game
