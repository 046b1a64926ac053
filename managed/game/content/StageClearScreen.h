#pragma once
#include <cstdint>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class HoverTooltip;
class KiteSprite;
class UILabel;

// The count-up after an entry: over 5 s the result's score runs down while it turns into the counter gain
// and the balance difference (the reward less the roster's costs), then the confirm control settles the
// battle's pending result through the flow controller and leaves for the next panel. Its comment lines: topics from the
// result and the stage's comment flags, the lines of the comment table written for those topics or for the stage, and
// up to four of them shown at random a second apart, each in its own bubble (a label's parent object). Main thread
// only.
class StageClearScreen : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(StageClearScreen, TessalyEngine::PravixBehaviour)
public:
    StageClearScreen();

    static constexpr int32_t kLineCount = 4;
    static constexpr int32_t kScanCount = 2000;
    static constexpr int32_t kFirstStageLine = 1801;
    static constexpr int32_t kFlagCount = 5;
    static constexpr pravix::TextConstant<"Comments"> CommentTable{};
    static constexpr pravix::TextConstant<"comment"> CommentKeyPrefix{};
    static constexpr pravix::TextConstant<"_"> StageKeySeparator{};
    static pravix::String* TopicTag(int32_t tag);
    // F_k of the stage and entry index: raised by other game code, cleared once a line used it.
    static pravix::String* FlagKey(int32_t flag, int32_t stage, int32_t entry);
    static constexpr pravix::TextConstant<"\""> LinePrefix{};
    static constexpr pravix::TextConstant<"{stranger}"> StrangerPlaceholder{};
    static constexpr pravix::TextConstant<"{leader}"> LeaderPlaceholder{};
    static constexpr pravix::TextConstant<"[ffd040]"> NameOpening{};
    static constexpr pravix::TextConstant<"[-]"> NameClosing{};
    static constexpr pravix::TextConstant<"_"> NameSeparator{};

    static constexpr pravix::TextConstant<"StageClear"> OwnPanelName{};
    static constexpr pravix::TextConstant<"Reward"> NextPanelName{};
    // Taken instead of the notice and the next panel when the result's first flag is raised.
    static constexpr pravix::TextConstant<"StageResults"> ExtraPanelName{};
    static constexpr pravix::TextConstant<"ClearStage"> SlotWordKey{};
    static constexpr pravix::TextConstant<"ClearEntry"> EntryWordKey{};
    static constexpr pravix::TextConstant<"ClearBest"> BestCaptionKey{};
    static constexpr pravix::TextConstant<"ClearRecord"> RecordCaptionKey{};
    static constexpr pravix::TextConstant<": "> CaptionSuffix{};
    static constexpr pravix::TextConstant<"ClearRewardInfoTitle"> RewardInfoTitleKey{};
    static constexpr pravix::TextConstant<"ClearRewardInfoText"> RewardInfoTextKey{};
    static constexpr pravix::TextConstant<"ClearGainInfoTitle"> GainInfoTitleKey{};
    static constexpr pravix::TextConstant<"ClearGainInfoText"> GainInfoTextKey{};
    // Stands for the estimate in the info texts.
    static constexpr pravix::TextConstant<"{value}"> EstimatePlaceholder{};
    static constexpr pravix::TextConstant<"{0:N0}"> NumberFormat{};
    static constexpr pravix::TextConstant<"Net "> DifferencePrefix{};
    static constexpr pravix::TextConstant<"Counting"> CountingSound{};
    static constexpr pravix::TextConstant<"CountEnd"> EndSound{};
    static constexpr float kCountSeconds = 5.0f;
    static constexpr float kCountingSoundDelay = 0.8f;
    static constexpr float kMusicFadeSeconds = 4.0f;

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    // The count's tween calls these by name: x runs from 0 to 1.
    PRAVIX_MESSAGE(void, OnCountStep, float x);
    PRAVIX_MESSAGE(void, OnCountEnd);
    // A tap on the continue object: the confirm control's way on, for a touch screen.
    PRAVIX_MESSAGE(void, OnContinueButton);
    pravix::Routine MakeCountingSoundRoutine();
    pravix::Routine MakeLeaveRoutine();
    // The number as the score and the info texts show it.
    static pravix::String* FormatNumber(pravix::Object* boxed);

    // The topics of the stored result, clearing the flags it uses.
    static pravix::List<pravix::Ref<pravix::String>>* CollectTopics();
    pravix::Routine MakeCommentRoutine();

    PRAVIX_FIELD(commentBubbles, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<UILabel>>>);
    PRAVIX_FIELD(headingLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(scoreLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(progressSprite, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(nextFigureLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(differenceLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(bestLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(recordLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(rewardInfo, pravix::kFieldPublic, pravix::Ref<HoverTooltip>);
    PRAVIX_FIELD(gainInfo, pravix::kFieldPublic, pravix::Ref<HoverTooltip>);
    PRAVIX_FIELD(continueObject, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(countingSound, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(difference, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(extraPanel, pravix::kFieldPublic, bool) = false;

private:
    // The line's text with the stranger's and the leader's names put in and the names expanded.
    static pravix::String* FillNames(pravix::String* text);
    void ShowDifference(int32_t value);
    void Confirm();
};
} // namespace Game
