#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/FieldInfo.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/battle/BoardSwitch.h"
#include "managed/game/effects/ReactionDirector.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/uitoolkit/tweens/KiteTweenAlpha.h"

namespace Game
{
namespace reactiondirectorboardcommandsdetail
{
GridBoard* RequireBoard()
{
    GridBoard* board = GridBoard::Instance();
    if (board == nullptr)
        pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(pravix::Str("no board")));
    return board;
}

TessalyEngine::GameObject* RequireObject(TessalyEngine::GameObject* object, const char* what)
{
    if (!TessalyEngine::Object::IsAlive(object))
        pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(pravix::Str(what)));
    return object;
}

// The first flag its own class declares, in declaration order; none for a class without one.
const pravix::Field* FirstFlag(pravix::Class* klass)
{
    for (const pravix::Field& field : klass->fields)
        if ((field.flags & pravix::kFieldStatic) == 0 && field.type != nullptr && !field.type->byRef &&
            field.type->kind == pravix::kElementBoolean)
            return &field;
    return nullptr;
}
} // namespace reactiondirectorboardcommandsdetail
using namespace reactiondirectorboardcommandsdetail;

pravix::Routine ReactionDirector::RunBoardStep(ScriptLine* line, DirectorStep step)
{
    pravix::Ref<ScriptLine> held = line;
    pravix::Ref<GameStateHub> hub = GameStateHub::Instance();
    switch (step)
    {
    case DirectorStep::AnimateBoardSprites:
    {
        // Several sprites show together and the last is waited for; a single one is waited for.
        pravix::Ref<pravix::List<pravix::Ref<OptionRecord>>> entries = held->spriteEntries;
        const int32_t count = entries == nullptr ? 0 : entries->Count();
        for (int32_t i = 0; i < count; i++)
        {
            OptionRecord* e = (*entries)[i];
            pravix::Routine routine =
                hub->MakeObjectAnimationRoutine(e->name, e->spriteName, e->loop, e->value, e->frameRate);
            if (i == count - 1)
                co_yield routine;
            else
                hub->StartCoroutine(routine.Get());
        }
        break;
    }
    case DirectorStep::AnimateBoardPerValue:
    case DirectorStep::AnimateBoardPerValueSecondMode:
    {
        pravix::Ref<ScriptLine::IntList> values = held->valuesA;
        for (int32_t i = 0; values != nullptr && i < values->Count(); i++)
            co_yield GameStateHub::MakeBoardAnimationRoutine(held->targetName);
        break;
    }
    case DirectorStep::ToggleObjectClearFlagRevive:
        RequireObject(RequireBoard()->switchableObject, "no switchable board object")->SetActive(held->boardObjectOn);
        break;
    case DirectorStep::ScriptSwitchAndCamera:
        co_yield GameStateHub::MakePanToBoardFocusRoutine();
        break;
    case DirectorStep::BoardSwitchSlotNameAndList:
        if (!pravix::String::IsNullOrEmpty(held->listName))
        {
            TessalyEngine::Debug::WriteInfo(pravix::String::Concat(NamedListText(), held->listName));
            co_yield GameStateHub::MakeBoardAnimationRoutine(held->listName);
        }
        else
            co_yield GameStateHub::MakeBoardAnimationRoutine(held->targetName);
        break;
    case DirectorStep::FadeFirstMarker:
        KiteTweenAlpha::StartOn(RequireObject(RequireBoard()->firstMarker, "no first board marker"), 1.0f, 0.0f);
        co_yield nullptr;
        break;
    default:
        break;
    }
}

pravix::Routine ReactionDirector::SwitchBoardObject(ScriptLine* line)
{
    TessalyEngine::GameObject* object = RequireObject(RequireBoard()->switchableObject, "no switchable board object");
    BoardSwitch* boardSwitch = object->GetComponent<BoardSwitch>();
    if (boardSwitch == nullptr)
        pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(
            pravix::String::Concat(pravix::Literal<"no board switch on ">(), object->GetName())));
    if (line->boardObjectOn)
        boardSwitch->TurnOn();
    else
        boardSwitch->TurnOff();
    co_return;
}

// The named object's component is the first of its script behaviours whose class declares a flag.
pravix::Routine ReactionDirector::ClearNamedFlag(ScriptLine* line)
{
    TessalyEngine::GameObject* object = TessalyEngine::GameObject::Find(line->objectName);
    if (object == nullptr)
        pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(
            pravix::String::Concat(pravix::Literal<"no object named ">(), line->objectName)));
    pravix::Ref<pravix::Array<pravix::Ref<TessalyEngine::PravixBehaviour>>> behaviours =
        object->CollectComponents<TessalyEngine::PravixBehaviour>();
    for (TessalyEngine::PravixBehaviour* behaviour : *behaviours)
    {
        if (const pravix::Field* flag = FirstFlag(behaviour->GetClass()))
        {
            pravix::FieldInfo::For(flag)->SetValue(behaviour, pravix::BoxValue(false));
            co_return;
        }
    }
    pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(
        pravix::String::Concat(pravix::Literal<"no component with a flag on ">(), line->objectName)));
}

void ReactionDirector::PlayTalkEffect(int32_t kind, bool closing)
{
    // Only the roster kinds' units talk; kinds 5 and 6 name no roster member.
    if (kind < 0 || kind > static_cast<int32_t>(SpeakerKind::Tinker))
        return;
    GameStateHub* hub = GameStateHub::Instance();
    try
    {
        hub->SetUnitHighlight(hub->IndexOfMemberId(CameraController::MemberIdFromCharacter(kind)), closing);
    }
    catch (pravix::Exception* error)
    {
        // The talk is a flourish: a unit without its view does not stop the line.
        TessalyEngine::Debug::WriteError(pravix::String::Concat(TalkFailedText(), error->GetMessage()), this);
    }
}
} // namespace Game
