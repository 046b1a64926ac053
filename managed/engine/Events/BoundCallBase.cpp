#include "managed/engine/Events/BoundCallBase.h"
#include "managed/engine/EngineClass.h"

#include <string>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "managed/engine/Events/BoundCall.h"
#include "managed/engine/Events/ScriptingHelpers.h"
#include "managed/engine/Object.h"

ENGINE_CLASS(BoundCallBase, pravix::Object) {}
ENGINE_CLASS(BoundCallList, pravix::Object) {}

namespace TessalyEngine
{
namespace boundcalldetail
{
void RaiseWrongArgumentCount()
{
    pravix::Throw(pravix::NewObject<pravix::ArgumentException>(
        pravix::Str("The argument array does not hold one value for each parameter of the call.")));
}
} // namespace boundcalldetail

BoundCallBase::BoundCallBase(pravix::Object* target, pravix::MethodInfo* method)
{
    if (target == nullptr)
        pravix::Throw(pravix::NewObject<pravix::ArgumentNullException>(pravix::Str("target")));
    if (method == nullptr)
        pravix::Throw(pravix::NewObject<pravix::ArgumentNullException>(pravix::Str("method")));
}

bool BoundCallBase::MayInvoke(pravix::DelegateBase* action)
{
    pravix::Object* target = pravix::Ref<pravix::DelegateBase>(action)->GetTarget();
    TessalyEngine::Object* engineObject = pravix::As<TessalyEngine::Object>(target);
    return engineObject == nullptr || TessalyEngine::Object::IsAlive(engineObject);
}

void BoundCallBase::CheckArgument(pravix::Object* value, pravix::Class* expected)
{
    if (value == nullptr || pravix::IsInstanceOf(value, expected))
        return;
    const std::string message = std::string("Passed argument of type ") + value->GetClass()->fullName +
                                " where the call expects " + expected->fullName + ".";
    pravix::Throw(pravix::NewObject<pravix::ArgumentException>(pravix::Str(message.c_str())));
}

bool BoundCallBase::ActionMatches(pravix::DelegateBase* action, pravix::Object* target, pravix::Object* method)
{
    if (action == nullptr || action->GetTarget() != target)
        return false;
    pravix::Object* own = ScriptingHelpers::GetDelegateMethod(action);
    return own == method || (own != nullptr && own->Equals(method));
}

BoundCallList::BoundCallList()
    : m_Stored(pravix::NewObject<Calls>()), m_Runtime(pravix::NewObject<Calls>()),
      m_Executing(pravix::NewObject<Calls>())
{
}

void BoundCallList::AddStored(BoundCallBase* call)
{
    m_Stored->Add(call);
    m_NeedsRebuild = true;
}

void BoundCallList::AddRuntime(BoundCallBase* call)
{
    m_Runtime->Add(call);
    m_NeedsRebuild = true;
}

void BoundCallList::RemoveRuntime(pravix::Object* target, pravix::Object* method)
{
    auto* matched = pravix::NewObject<Calls>();
    for (int32_t i = 0; i < m_Runtime->Count(); i++)
    {
        BoundCallBase* call = (*m_Runtime)[i];
        if (call->Find(target, method))
            matched->Add(call);
    }
    m_Runtime->RemoveAll(
        [matched](const pravix::Ref<BoundCallBase>& call)
        {
            for (int32_t i = 0; i < matched->Count(); i++)
            {
                if ((*matched)[i].Get() == call.Get())
                    return true;
            }
            return false;
        });
    m_NeedsRebuild = true;
}

void BoundCallList::ClearStored()
{
    m_Stored->Clear();
    m_NeedsRebuild = true;
}

void BoundCallList::Invoke(pravix::Array<pravix::Ref<pravix::Object>>* args)
{
    if (m_NeedsRebuild)
    {
        m_Executing->Clear();
        m_Executing->AddRange(m_Stored);
        m_Executing->AddRange(m_Runtime);
        m_NeedsRebuild = false;
    }
    for (int32_t i = 0; i < m_Executing->Count(); i++)
    {
        BoundCallBase* call = (*m_Executing)[i];
        call->Invoke(args);
    }
}
} // namespace TessalyEngine
