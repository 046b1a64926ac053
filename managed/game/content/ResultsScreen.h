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

    static pravix::String* OwnPanelName() { return pravix::Literal<"StageResults">(); }
    static pravix::String* ConfirmSound() { return pravix::Literal<"Confirm">(); }
    static pravix::String* StageWordKey() { return pravix::Literal<"ResultsStage">(); }
    static pravix::String* GradeWordKey() { return pravix::Literal<"ResultsGrade">(); }
    static pravix::String* GradeSuffix() { return pravix::Literal<": ">(); }
    // Followed by the grade, 0 to 2.
    static pravix::String* GradeTitleKeyPrefix() { return pravix::Literal<"ResultsGradeTitle">(); }
    static pravix::String* GradeTextKeyPrefix() { return pravix::Literal<"ResultsGradeText">(); }
    static pravix::String* CostCaptionKey() { return pravix::Literal<"ResultsCosts">(); }
    static pravix::String* RewardCaptionKey() { return pravix::Literal<"ResultsRewards">(); }
    static pravix::String* GainCaptionKey() { return pravix::Literal<"ResultsGains">(); }
    static pravix::String* TotalsOpening() { return pravix::Literal<"">(); }
    static pravix::String* TotalSeparator() { return pravix::Literal<": ">(); }
    static pravix::String* LineBreak() { return pravix::Literal<"\n">(); }
    static constexpr int32_t kTopGrade = 2;

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    // A tap on the continue object: the confirm control's way on, for a touch screen.
    void OnContinueButton();

    PRAVIX_FIELD(headingLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(gradeLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(captionLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(totalsLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);

private:
    void Leave();
};
} // namespace Game
