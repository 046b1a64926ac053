#include "managed/game/content/StageClearScreen.h"

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Collections.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/AudioSource.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/content/NoticePopup.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GameText.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(StageClearScreen, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;
using TessalyEngine::Color;
using TessalyEngine::GameObject;

namespace stageclearcountdetail
{
String* ClearText(String* key)
{
    return LanguageManager::GetDefault(key);
}

// The template's placeholder replaced by the estimate in the screen's number format.
String* WithEstimate(String* key, float estimate)
{
    return ClearText(key)->Replace(StageClearScreen::EstimatePlaceholder(),
                                   StageClearScreen::FormatNumber(pravix::BoxValue(estimate)));
}
} // namespace stageclearcountdetail
using namespace stageclearcountdetail;

StageClearScreen::StageClearScreen() : commentBubbles(pravix::NewObject<pravix::List<pravix::Ref<UILabel>>>()) {}

String* StageClearScreen::FormatNumber(pravix::Object* boxed)
{
    auto* arguments = pravix::Array<pravix::Ref<pravix::Object>>::New(1);
    (*arguments)[0] = boxed;
    return String::Format(NumberFormat(), arguments);
}

void StageClearScreen::Start()
{
    continueObject->SetActive(false);
    headingLabel->SetText(JoinTexts({ClearText(SlotWordKey()), GameText::ValueSeparator(),
                                     pravix::Int32::ToString(PlayerProfile::GetCurrentSlot()),
                                     GameText::PairSeparator(), ClearText(EntryWordKey()), GameText::ValueSeparator(),
                                     FormatNumber(pravix::BoxValue(PlayerProfile::GetEntryCountStatic()))}));
    scoreLabel->SetText(FormatNumber(pravix::BoxValue(PlayerProfile::GetResultScore())));
    progressSprite->SetFillAmount(1.0f);
    nextFigureLabel->SetText(pravix::Int32::ToString(FlowController::GetCounterGain(0.0f)));
    ShowDifference(-FlowController::GetRosterCost());

    auto* args = pravix::NewObject<pravix::Hashtable>();
    args->SetItem(TweenText::From(), pravix::BoxValue(0.0f));
    args->SetItem(TweenText::To(), pravix::BoxValue(1.0f));
    args->SetItem(TweenText::Duration(), pravix::BoxValue(kCountSeconds));
    args->SetItem(TweenText::EaseCode(), pravix::BoxValue(1));
    args->SetItem(TweenText::OnUpdate(), pravix::Literal<"OnCountStep">());
    args->SetItem(TweenText::OnComplete(), pravix::Literal<"OnCountEnd">());
    TweenEngine::TweenValue(GetGameObject(), args);
    StartCoroutine(MakeCountingSoundRoutine());

    bestLabel->SetText(JoinTexts({ClearText(BestCaptionKey()), CaptionSuffix(),
                                  pravix::Int32::ToString(FlowController::GetPreviousCounterGain())}));
    recordLabel->SetText(JoinTexts({ClearText(RecordCaptionKey()), GameText::ValueSeparator(),
                                    pravix::Int32::ToString(FlowController::GetPreviousReward())}));
    rewardInfo->title = WithEstimate(RewardInfoTitleKey(), FlowController::RewardFor(100.0f));
    rewardInfo->description = WithEstimate(RewardInfoTextKey(), FlowController::RewardFor(100.0f));
    gainInfo->title = WithEstimate(GainInfoTitleKey(), FlowController::CounterGainFor(100.0f));
    gainInfo->description = WithEstimate(GainInfoTextKey(), FlowController::CounterGainFor(100.0f));

    for (int32_t i = 0; i < commentBubbles->Count(); i++)
        (*commentBubbles)[i]->GetTransform()->GetParent()->GetGameObject()->SetActive(false);
    StartCoroutine(MakeCommentRoutine());
    PointerPicker::PushFocus(this);
    PointerPicker::FocusClaimed = true;
}

void StageClearScreen::ShowDifference(int32_t value)
{
    difference = value;
    differenceLabel->SetText(String::Concat(DifferencePrefix(), pravix::Int32::ToString(value)));
}

void StageClearScreen::OnCountStep(float x)
{
    const int32_t score = PlayerProfile::GetResultScore();
    const float counted = static_cast<float>(score) * x;
    const int32_t remaining = static_cast<int32_t>(static_cast<float>(score) - counted);
    scoreLabel->SetText(FormatNumber(pravix::BoxValue(remaining)));
    // A score of 0 leaves the bar empty rather than NaN.
    progressSprite->SetFillAmount(score != 0 ? static_cast<float>(remaining) / static_cast<float>(score) : 0.0f);
    nextFigureLabel->SetText(pravix::Int32::ToString(FlowController::GetCounterGain(counted)));
    ShowDifference(FlowController::GetReward(counted) - FlowController::GetRosterCost());
}

pravix::Routine StageClearScreen::MakeCountingSoundRoutine()
{
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kCountingSoundDelay);
    // The count may have ended first: then no sound is left looping.
    if (continueObject->GetActiveSelf())
        co_return;
    if (TessalyEngine::AudioSource* source =
            GameAudio::Instance()->Play(CountingSound(), true, false, false, 0.35f, 1.0f, 0.0f))
        countingSound = source->GetGameObject();
}

void StageClearScreen::OnCountEnd()
{
    continueObject->SetActive(true);
    if (TessalyEngine::Object::IsAlive(countingSound))
    {
        countingSound->GetComponent<TessalyEngine::AudioSource>()->Stop();
        TessalyEngine::Object::Destroy(countingSound);
        countingSound = nullptr;
    }
    GameAudio::Instance()->Play(EndSound(), false, false, false, 0.53f, 1.0f, 0.0f);
}

void StageClearScreen::Update()
{
    differenceLabel->SetColor(difference < 0 ? Color(0.9f, 0.3f, 0.3f, 1.0f) : Color(0.3f, 0.9f, 0.3f, 1.0f));
    if (PointerPicker::ConfirmedWhileFocused(this) && continueObject->GetActiveSelf())
        Confirm();
}

void StageClearScreen::OnContinueButton()
{
    if (PointerPicker::GetFocus() == this && continueObject->GetActiveSelf())
        Confirm();
}

void StageClearScreen::Confirm()
{
    // Settled once: the screen gives up the focus, so a second press while it leaves settles nothing.
    PointerPicker::RemoveFocus(this);
    extraPanel = PlayerProfile::GetResultFlag1();
    // The battle's result, not a run's: a battle started from the menu has no run record, and settling one
    // would take the stage's penalty for a won battle.
    FlowController::ApplyStageResult();
    StartCoroutine(MakeLeaveRoutine());
}

pravix::Routine StageClearScreen::MakeLeaveRoutine()
{
    GameAudio::Instance()->StopMusic(kMusicFadeSeconds);
    String* next = ExtraPanelName();
    if (!extraPanel)
    {
        pravix::Ref<NoticePopup> notice = NoticePopup::Create();
        while (TessalyEngine::Object::IsAlive(notice))
            co_yield nullptr;
        next = NextPanelName();
    }
    PanelRegistry::Instance()->Hide(OwnPanelName());
    PanelRegistry::Instance()->Show(next);
    GameAudio::Instance()->PlayMusicTrack(FlowController::MusicTrack());
}
} // namespace Game
