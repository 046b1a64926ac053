#include <string>
#include <string_view>
#include <vector>

#include "Platform/Pravix/Class.h"
#include "Platform/Pravix/Coroutine.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Pravix/CoroutineRecord.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/tests/support/GameTestWorld.h"

namespace waitingcoroutinesdetail
{
// The iterator method's qualified name ("Game::Guard::Hold") out of its signature, else the name the
// coroutine was started by, else the owner's script class.
std::string RoutineName(const CoroutineRecord& record, const char* scriptClass)
{
    auto* enumerator = dynamic_cast<pravix::Enumerator*>(static_cast<pravix::Object*>(record.enumerator));
    const std::string_view signature = enumerator != nullptr ? enumerator->GetFunctionName() : "";
    const size_t parameters = signature.find('(');
    if (parameters != std::string_view::npos && parameters > 0)
    {
        const size_t start = signature.rfind(' ', parameters - 1);
        return std::string(signature.substr(start == std::string_view::npos ? 0 : start + 1,
                                            parameters - (start == std::string_view::npos ? 0 : start + 1)));
    }
    const char* method = record.startMethod ? ManagedMethodGetName(record.startMethod) : nullptr;
    return std::string(scriptClass) + "." + (method != nullptr ? method : "(a routine)");
}

// The yield instruction a suspended coroutine that waits on no nested one yielded last; none for the next frame.
pravix::Object* Yielded(const CoroutineRecord& record)
{
    auto* enumerator = dynamic_cast<pravix::IEnumerator*>(static_cast<pravix::Object*>(record.enumerator));
    return enumerator != nullptr ? enumerator->GetCurrent() : nullptr;
}

// What a suspended coroutine yielded last: a nested coroutine, a yield instruction, or the next frame.
std::string WaitOf(const CoroutineRecord& record, const char* scriptClass)
{
    if (record.waited != nullptr)
        return "the coroutine " + RoutineName(*record.waited, scriptClass);
    pravix::Object* current = Yielded(record);
    if (current == nullptr || current->GetClass() == nullptr)
        return "the next frame";
    return current->GetClass()->fullName;
}
// Every suspended coroutine of every behaviour, newest of each behaviour first.
template <class Visit> void ForEachCoroutine(Visit visit)
{
    dynamic_array<Object*> behaviours(kMemTempAlloc);
    Object::FindObjectsOfType(PravixBehaviour::GetStaticTypeRecord(), behaviours, false);
    for (Object* object : behaviours)
    {
        auto* behaviour = static_cast<PravixBehaviour*>(object);
        const CoroutineList& coroutines = behaviour->GetCoroutines();
        for (CoroutineRecord* record = coroutines.Back(); record != nullptr; record = coroutines.Before(record))
            visit(*behaviour, *record);
    }
}
} // namespace waitingcoroutinesdetail

std::vector<std::string> GameTestWorld::WaitingCoroutines()
{
    using namespace waitingcoroutinesdetail;
    std::vector<std::string> waiting;
    ForEachCoroutine(
        [&](PravixBehaviour& behaviour, const CoroutineRecord& record)
        {
            const GameObject* owner = behaviour.GetGameObjectPtr();
            const EngineString scriptClass = behaviour.GetScriptClassName();
            waiting.push_back(std::string(owner != nullptr ? owner->GetName() : "?") + ": " +
                              RoutineName(record, scriptClass.c_str()) + " waiting on " +
                              WaitOf(record, scriptClass.c_str()));
        });
    return waiting;
}

std::vector<GameTestWorld::TimedWait> GameTestWorld::TimedWaits()
{
    using namespace waitingcoroutinesdetail;
    std::vector<TimedWait> waits;
    ForEachCoroutine(
        [&](PravixBehaviour&, const CoroutineRecord& record)
        {
            if (record.waited != nullptr)
                return;
            if (auto* wait = dynamic_cast<TessalyEngine::WaitForSeconds*>(Yielded(record)))
                waits.push_back({&record, wait, wait->seconds});
        });
    return waits;
}
