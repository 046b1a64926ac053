#include <string>
#include <vector>

#include "Platform/Pravix/Class.h"
#include "Platform/Pravix/IEnumerator.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Pravix/CoroutineRecord.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "managed/game/core/tests/support/GameTestWorld.h"

namespace waitingcoroutinesdetail
{
// What a suspended coroutine yielded last: a nested coroutine, a yield instruction, or the next frame.
std::string WaitOf(const CoroutineRecord& record)
{
    if (record.waited != nullptr)
    {
        const char* method = record.waited->startMethod ? ManagedMethodGetName(record.waited->startMethod) : nullptr;
        return std::string("the coroutine ") + (method != nullptr ? method : "(enumerator)");
    }
    auto* enumerator = dynamic_cast<pravix::IEnumerator*>(static_cast<pravix::Object*>(record.enumerator));
    pravix::Object* current = enumerator != nullptr ? enumerator->GetCurrent() : nullptr;
    if (current == nullptr || current->GetClass() == nullptr)
        return "the next frame";
    return current->GetClass()->fullName;
}
} // namespace waitingcoroutinesdetail

std::vector<std::string> GameTestWorld::WaitingCoroutines()
{
    dynamic_array<Object*> behaviours(kMemTempAlloc);
    Object::FindObjectsOfType(PravixBehaviour::GetStaticTypeRecord(), behaviours, false);
    std::vector<std::string> waiting;
    for (Object* object : behaviours)
    {
        auto* behaviour = static_cast<PravixBehaviour*>(object);
        const CoroutineList& coroutines = behaviour->GetCoroutines();
        for (CoroutineRecord* record = coroutines.Back(); record != nullptr; record = coroutines.Before(record))
        {
            const GameObject* owner = behaviour->GetGameObjectPtr();
            const char* method = record->startMethod ? ManagedMethodGetName(record->startMethod) : nullptr;
            waiting.push_back(std::string(owner != nullptr ? owner->GetName() : "?") + ": " +
                              behaviour->GetScriptClassName().c_str() + "." +
                              (method != nullptr ? method : "(enumerator)") + " waiting on " +
                              waitingcoroutinesdetail::WaitOf(*record));
        }
    }
    return waiting;
}
