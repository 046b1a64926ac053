#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/TextArray.h"
#include "managed/game/effects/DirectorStep.h"
#include "managed/game/effects/ReactionDirector.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GameStateHubWaits.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace Game
{
namespace reactiondirectorcommandsdetail
{
bool Wants(ScriptLine* line, const DirectorStepInfo& step)
{
    for (bool ScriptLine::*flag : step.flags)
        if (flag != nullptr && line->*flag)
            return true;
    return false;
}

template <class T> T* Require(T* service, const char* what)
{
    if (!TessalyEngine::Object::IsAlive(service))
        pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(pravix::Str(what)));
    return service;
}

// The line's music (a track, once, or looped), its sound and the camera's shaking switched on or off.
void PlayLineSoundsAndShake(ScriptLine* line)
{
    if (line->playMusic)
    {
        GameAudio* audio = Require(GameAudio::Instance(), "no game audio");
        if (line->musicTrack)
            audio->PlayMusicTrack(line->musicName);
        else if (line->musicAlt)
            audio->PlayMusicOnce(line->musicName, 0.8f);
        else
            audio->PlayMusic(line->musicName, 0.8f);
    }
    if (line->playSound)
        Require(GameAudio::Instance(), "no game audio")->Play(line->soundName, false, false, false, 1, 1, 0);
    if (line->cameraOpA)
        Require(CameraController::Instance(), "no camera controller")->StartShaking();
    if (line->cameraOpB)
        Require(CameraController::Instance(), "no camera controller")->StopShaking();
}

// The named object's sprite animation started from its first frame or stopped; an object without one fails
// the step.
void SwitchNamedAnimation(ScriptLine* line)
{
    TessalyEngine::GameObject* target = TessalyEngine::GameObject::Find(line->objectName);
    auto* animation = target == nullptr ? nullptr : target->GetComponent<KiteSpriteAnimation>();
    if (animation == nullptr)
        pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(
            pravix::String::Concat(pravix::Literal<"no sprite animation on ">(), line->objectName)));
    animation->SetEnabled(line->startNamedAnimation);
    if (line->startNamedAnimation)
        animation->Restart(false);
}
// A fade by the named object's alpha, or of the message feed's screen cover in the line's colour.
pravix::Routine MakeFadeRoutine(ScriptLine* line, bool in)
{
    if (line->fadeByName)
        return GameStateHub::MakeFadeObjectRoutine(line->objectName, in ? 0.0f : 1.0f);
    const TessalyEngine::Color c = line->fadeColour;
    MessageFeed* feed = Require(MessageFeed::Instance(), "no message feed");
    return in ? feed->MakeFlashRoutine(line->fadeDuration, c.r, c.g, c.b, c.a)
              : feed->MakeFadeInRoutine(line->fadeDuration, c.r, c.g, c.b, c.a);
}

// Several placements start together and the last is returned to be waited for; none without entries.
pravix::Routine StartPlacementsButLast(ScriptLine* line)
{
    pravix::Ref<pravix::List<pravix::Ref<SpecRecord>>> entries = line->spawnEntries;
    GameStateHub* hub = GameStateHub::Instance();
    const int32_t count = entries == nullptr ? 0 : entries->Count();
    for (int32_t i = 0; i < count; i++)
    {
        SpecRecord* e = (*entries)[i];
        pravix::Routine routine =
            hub->MakePlacementRoutine(e->value, e->value3, e->subject, e->flag, e->value2, e->place, e->amount);
        if (i == count - 1)
            return routine;
        hub->StartCoroutine(routine.Get());
    }
    return pravix::Routine();
}

void SwitchScriptFlag(ScriptLine* line)
{
    if (line->hubFlagOff)
        GameStateHub::Instance()->scriptFlag = false;
    else if (line->hubFlagOn)
        GameStateHub::Instance()->scriptFlag = true;
}

// The slot's name is kept for the current stage and the next.
void StoreSlotName(ScriptLine* line)
{
    StageProgress::SetName(line->slotName, StageProgress::GetCurrentIndex());
    StageProgress::SetName(line->slotName, StageProgress::GetCurrentIndex() + 1);
}
} // namespace reactiondirectorcommandsdetail
using namespace reactiondirectorcommandsdetail;

pravix::Routine ReactionDirector::PanCamera(ScriptLine* line)
{
    co_yield Require(CameraController::Instance(), "no camera controller")
        ->MakePanToCellRoutine(0, line->panX, line->panY);
}

pravix::Routine ReactionDirector::RunCommands(ScriptLine* line)
{
    pravix::Ref<ScriptLine> held = line;
    for (const DirectorStepInfo& step : kDirectorSteps)
        if (Wants(held, step))
            co_yield RunGuarded(RunStep(held, step.step).Get(), held, static_cast<int32_t>(step.step));
}

pravix::Routine ReactionDirector::RunStep(ScriptLine* line, DirectorStep step)
{
    pravix::Ref<ScriptLine> held = line;
    switch (RunnerOf(step))
    {
    case DirectorStepRunner::Board:
        co_yield RunBoardStep(held, step);
        co_return;
    case DirectorStepRunner::Unit:
        co_yield RunUnitStep(held, step);
        co_return;
    case DirectorStepRunner::Director:
        break;
    }
    const int32_t place = static_cast<int32_t>(step);
    switch (step)
    {
    case DirectorStep::SetScriptValue:
        GameStateHub::Instance()->scriptValue = line->hubValue;
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(0.5f);
        break;
    case DirectorStep::CloseCell:
    case DirectorStep::OpenCell:
        co_yield GameStateHub::MakeCellSwitchRoutine(step == DirectorStep::CloseCell, line->cellX, line->cellY);
        break;
    case DirectorStep::FadeIn:
    case DirectorStep::FadeOut:
        co_yield MakeFadeRoutine(line, step == DirectorStep::FadeIn);
        break;
    case DirectorStep::DoubleFlash:
    {
        const TessalyEngine::Color c = line->flashColour;
        co_yield Require(MessageFeed::Instance(), "no message feed")->MakeDoubleFlashRoutine(c.r, c.g, c.b, c.a);
        break;
    }
    case DirectorStep::PlaceSpawnedUnits:
    {
        pravix::Routine last = StartPlacementsButLast(held);
        if (last.Get() != nullptr)
            co_yield last;
        break;
    }
    case DirectorStep::FocusNamedUnit:
        co_yield GameStateHub::MakeNamedFocusRoutine(line->targetName);
        break;
    case DirectorStep::IntroduceUnit:
        // The listed unit's introduction is the hub's extra-scene routine.
        co_yield GameStateHub::Instance()->MakeUnitIntroRoutine(line->unitValue);
        break;
    case DirectorStep::ToggleObjectClearFlagRevive:
        if (line->setBoardObject)
            co_yield RunGuarded(RunBoardStep(held, step).Get(), held, place);
        if (held->clearNamedFlag)
            co_yield RunGuarded(ClearNamedFlag(held).Get(), held, place);
        if (held->recoverUnit)
            co_yield RunUnitStep(held, step);
        break;
    case DirectorStep::ScriptSwitchAndCamera:
        SwitchScriptFlag(line);
        if (line->resetCamera)
            co_yield RunBoardStep(held, step);
        break;
    case DirectorStep::SoundShakeAndChoice:
        PlayLineSoundsAndShake(line);
        if (line->askChoice)
            co_yield AskChoice(held);
        break;
    case DirectorStep::BoardSwitchSlotNameAndList:
        if (line->switchBoardObject)
            co_yield RunGuarded(SwitchBoardObject(held).Get(), held, place);
        if (held->storeSlotName)
            StoreSlotName(held);
        if (held->runListStep)
            co_yield RunBoardStep(held, step);
        break;
    case DirectorStep::VanishSideOneAndAnimate:
    {
        if (line->vanishSideOne)
            VanishSideOne();
        if (line->startNamedAnimation || line->stopNamedAnimation)
            SwitchNamedAnimation(line);
        break;
    }
    default:
        break;
    }
}

pravix::Routine ReactionDirector::AskChoice(ScriptLine* line)
{
    if (line->choiceAnswers.Get() == nullptr || line->choiceAnswers->Count() < 2)
        pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(pravix::Str("a choice needs two answers")));
    auto* answers = TextArray({(*line->choiceAnswers)[0], (*line->choiceAnswers)[1]});
    // Every popup waits for its own answer, the second of a director's life too.
    choiceMade = false;
    pravix::Ref<PopupDialog> popup =
        PopupDialog::Show(GetGameObject(), line->choiceTitle, line->choiceText, answers, ChoiceMessage());
    for (int32_t frames = 0; !choiceMade; frames++)
    {
        if (!TessalyEngine::Object::IsAlive(popup))
        {
            TessalyEngine::Debug::WriteWarning(LostChoiceText(), this);
            co_return;
        }
        if (frames >= kChoiceWaitFrames)
        {
            // Unanswered, the question goes and the script goes on storing no answer.
            ReportAbandonedWait(UnansweredChoiceText(), frames, this);
            TessalyEngine::Object::Destroy(popup->GetGameObject());
            co_return;
        }
        co_yield nullptr;
    }
}
} // namespace Game
