#include "managed/game/services/MessageButton.h"

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Time.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextByIndex.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/MessageTarget.h"

GAME_CLASS(MessageButton, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::GameObject;
using TessalyEngine::Object;

pravix::String* MessageButton::ClickSoundName(int32_t kind)
{
    return TextByIndex(kind - 2, {pravix::Literal<"ClickSoft">(), pravix::Literal<"ClickBright">(),
                                  pravix::Literal<"ClickConfirm">(), pravix::Literal<"ClickBack">(),
                                  pravix::Literal<"ClickPage">(), pravix::Literal<"ClickCoin">(),
                                  pravix::Literal<"ClickTick">()});
}

float MessageButton::ClickSoundVolume(int32_t kind)
{
    switch (kind)
    {
    case 6:
        return 0.45f;
    case 7:
        return 0.8f;
    case 8:
        return 0.4f;
    default:
        return 0.7f;
    }
}

void MessageButton::ResolveTarget()
{
    if (Object::IsAlive(target))
        return;
    target = FindMessageTarget(this, useParent, useSelf, targetName);
}

void MessageButton::Start()
{
    ResolveTarget();
    if (autoStart)
        StartCoroutine(PressRoutineName());
}

void MessageButton::Update()
{
    if (requiredTarget.Get() == this && pressTimer > 0)
        pressTimer -= TessalyEngine::Time::GetDeltaTime();
}

void MessageButton::OnClick()
{
    if (fireOnClick)
        StartCoroutine(MakePressRoutine());
    if (fireWhenCurrent && requiredTarget.Get() == this)
        StartCoroutine(MakePressRoutine());
}

void MessageButton::SetHeld(bool held)
{
    if (!repeatWhileHeld)
        return;
    if (!held)
        StopCoroutine(PressRoutineName());
    else if (requiredTarget.Get() != this || pressTimer < 0)
        StartCoroutine(PressRoutineName());
}

pravix::Routine MessageButton::MakePressRoutine()
{
    requiredTarget = this;
    pressTimer = 0.1f;
    co_yield nullptr;
    if (pravix::String* sound = ClickSoundName(soundKind))
        GameAudio::Instance()->Play(sound, false, false, false, ClickSoundVolume(soundKind), 1.0f, 0.0f);
    if (!Object::IsAlive(target))
    {
        TessalyEngine::Debug::WriteError(pravix::String::Concat(MissingTargetText(), targetName), GetGameObject());
        co_return;
    }
    SendClickMessage();
    if (repeatWhileHeld)
    {
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(0.1f);
        StartCoroutine(PressRoutineName());
    }
}

void MessageButton::SendClickMessage()
{
    if (!pravix::String::IsNullOrEmpty(textArgument))
        target->SendMessage(messageName, textArgument.Get(), TessalyEngine::kRequireReceiver);
    else
        target->SendMessage(messageName, pravix::BoxValue(intArgument), TessalyEngine::kRequireReceiver);
}
} // namespace Game
