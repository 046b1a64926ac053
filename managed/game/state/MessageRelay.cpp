#include "managed/game/state/MessageRelay.h"

#include "Platform/Pravix/Box.h"
#include "managed/engine/Debug.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/MessageTarget.h"

GAME_CLASS(MessageRelay, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;

void MessageRelay::Start()
{
    target = FindMessageTarget(this, useParent, useSelf, targetName);
}

void MessageRelay::OnToggle(bool on)
{
    TessalyEngine::Debug::WriteInfo(pravix::Str(on ? "True" : "False"));
    StartCoroutine(MakeRelayRoutine(on ? onMessage.Get() : offMessage.Get(), !on).Get());
}

pravix::Routine MessageRelay::MakeRelayRoutine(String* message, bool off)
{
    pravix::Ref<String> name = message;
    if (String::IsNullOrEmpty(name))
        co_return;
    co_yield nullptr;
    if (TessalyEngine::Object::IsAlive(target))
    {
        pravix::Object* argument = String::IsNullOrEmpty(textArgument)
                                       ? static_cast<pravix::Object*>(pravix::BoxValue(numberArgument))
                                       : static_cast<pravix::Object*>(textArgument.Get());
        target->SendMessage(name, argument);
    }
    else
        TessalyEngine::Debug::WriteError(String::Concat(MissingTargetText(), targetName), this);
    if (off)
        TessalyEngine::Debug::WriteInfo(OffSentText());
}
} // namespace Game
