#include "managed/game/services/ScriptDirector.h"

#include "Platform/Pravix/Enum.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/game/services/SpeakerKind.h"

namespace Game
{
ScriptDirector* ScriptDirector::Instance()
{
    // The director's folder names its finder as the library loads; without it no line could be shown.
    if (s_Finder == nullptr)
        pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(
            pravix::Literal<"ScriptDirector: no director is linked into the game">()));
    return s_Finder();
}

void ScriptDirector::SetFinder(Finder finder)
{
    s_Finder = finder;
}

pravix::List<pravix::Ref<ScriptDirector::Script>>* ScriptDirector::ScriptQueue()
{
    if (s_ScriptQueue.Get() == nullptr)
        s_ScriptQueue = pravix::NewObject<pravix::List<pravix::Ref<Script>>>();
    return s_ScriptQueue;
}

int32_t ScriptDirector::CheckSpeakerKind(int32_t value)
{
    return pravix::Enum::GetName(pravix::ClassOf<SpeakerKind>(), value) != nullptr ? value : 0;
}
} // namespace Game
