#include "managed/engine/Coroutine.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/SystemType.h"
#include "managed/engine/InternalCalls/CoroutineCalls.h"

ENGINE_CLASS(WaitInstructionBase, pravix::Object) {}
ENGINE_CLASS(Coroutine, TessalyEngine::WaitInstructionBase) {}
ENGINE_CLASS(SetupCoroutine, pravix::Object) {}

namespace TessalyEngine
{
void Coroutine::Finalize()
{
    InternalCalls::CoroutineReleaseCoroutine(this);
}

void SetupCoroutine::InvokeMoveNext(pravix::IEnumerator* enumerator, uint8_t& result)
{
    result = pravix::Ref<pravix::IEnumerator>(enumerator)->MoveNext() ? 1 : 0;
}

pravix::Object* SetupCoroutine::InvokeMember(pravix::Object* behaviour, pravix::String* name, pravix::Object* value)
{
    pravix::Array<pravix::Ref<pravix::Object>>* arguments = nullptr;
    if (value != nullptr)
        arguments = pravix::Array<pravix::Ref<pravix::Object>>::From({value});
    pravix::RuntimeType* type = pravix::RuntimeType::Create(pravix::Ref<pravix::Object>(behaviour)->GetClass());
    constexpr int32_t kFlags =
        pravix::kBindingInstance | pravix::kBindingPublic | pravix::kBindingNonPublic | pravix::kBindingInvokeMethod;
    return type->InvokeMember(name, kFlags, nullptr, behaviour, arguments);
}
} // namespace TessalyEngine
