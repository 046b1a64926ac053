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
    static pravix::String* CommentTable() { return pravix::Literal<"Comments">(); }
    static pravix::String* CommentKeyPrefix() { return pravix::Literal<"comment">(); }
    static pravix::String* StageKeySeparator() { return pravix::Literal<"_">(); }
    static pravix::String* TopicTag(int32_t tag);
    // F_k of the stage and entry index: raised by other game code, cleared once a line used it.
    static pravix::String* FlagKey(int32_t flag, int32_t stage, int32_t entry);
    static pravix::String* LinePrefix() { return pravix::Literal<"\"">(); }
    static pravix::String* StrangerPlaceholder() { return pravix::Literal<"{stranger}">(); }
    static pravix::String* LeaderPlaceholder() { return pravix::Literal<"{leader}">(); }
    static pravix::String* NameOpening() { return pravix::Literal<"[ffd040]">(); }
    static pravix::String* NameClosing() { return pravix::Literal<"[-]">(); }
    static pravix::String* NameSeparator() { return pravix::Literal<"_">(); }

    static pravix::String* OwnPanelName() { return pravix::Literal<"StageClear">(); }
    static pravix::String* NextPanelName() { return pravix::Literal<"Reward">(); }
    // Taken instead of the notice and the next panel when the result's first flag is raised.
    static pravix::String* ExtraPanelName() { return pravix::Literal<"StageResults">(); }
    static pravix::String* SlotWordKey() { return pravix::Literal<"ClearStage">(); }
    static pravix::String* EntryWordKey() { return pravix::Literal<"ClearEntry">(); }
    static pravix::String* BestCaptionKey() { return pravix::Literal<"ClearBest">(); }
    static pravix::String* RecordCaptionKey() { return pravix::Literal<"ClearRecord">(); }
    static pravix::String* CaptionSuffix() { return pravix::Literal<": ">(); }
    static pravix::String* RewardInfoTitleKey() { return pravix::Literal<"ClearRewardInfoTitle">(); }
    static pravix::String* RewardInfoTextKey() { return pravix::Literal<"ClearRewardInfoText">(); }
    static pravix::String* GainInfoTitleKey() { return pravix::Literal<"ClearGainInfoTitle">(); }
    static pravix::String* GainInfoTextKey() { return pravix::Literal<"ClearGainInfoText">(); }
    // Stands for the estimate in the info texts.
    static pravix::String* EstimatePlaceholder() { return pravix::Literal<"{value}">(); }
    static pravix::String* NumberFormat() { return pravix::Literal<"{0:N0}">(); }
    static pravix::String* DifferencePrefix() { return pravix::Literal<"Net ">(); }
    static pravix::String* CountingSound() { return pravix::Literal<"Counting">(); }
    static pravix::String* EndSound() { return pravix::Literal<"CountEnd">(); }
    static constexpr float kCountSeconds = 5.0f;
    static constexpr float kCountingSoundDelay = 0.8f;
    static constexpr float kMusicFadeSeconds = 4.0f;

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    // The count's tween calls these by name: x runs from 0 to 1.
    PRAVIX_MESSAGE(void, OnCountStep, float x);
    PRAVIX_MESSAGE(void, OnCountEnd);
    // A tap on the continue object: the confirm control's way on, for a touch screen.
    void OnContinueButton();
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
