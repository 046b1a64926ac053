#pragma once
#include <type_traits>

#include "Platform/Pravix/Box.h"
#include "managed/engine/EngineImage.h"
#include "managed/engine/Events/BoundCall.h"
#include "managed/engine/Events/ScriptEventBase.h"

namespace TessalyEngine
{
namespace scripteventdetail
{
inline constexpr const char* kScriptEventNames[] = {"ScriptEvent", "ScriptEvent`1", "ScriptEvent`2", "ScriptEvent`3",
                                                    "ScriptEvent`4"};

template <class X> pravix::Object* AsArgument(X value)
{
    if constexpr (std::is_pointer_v<X>)
        return value;
    else
        return pravix::BoxValue(value);
}
} // namespace scripteventdetail

// A script event over the argument types. Events without and with one argument take runtime listeners
// and are invoked by code; those of two to four arguments carry stored listeners only.
template <class... T> class ScriptEvent : public ScriptEventBase
{
public:
    static constexpr size_t kArity = sizeof...(T);
    using Action = EventAction<T...>;

    ScriptEvent() : m_InvokeArguments(pravix::Array<pravix::Ref<pravix::Object>>::New(kArity))
    {
        SetEventTypeName(StaticClass());
    }
    explicit ScriptEvent(pravix::NoInitTag tag) : ScriptEventBase(tag) {}

    static pravix::Class* StaticClass()
    {
        return pravix::EnsureClass<ScriptEvent, ScriptEventBase>(TESSALY_ENGINE_IMAGE, "TessalyEngine",
                                                                 scripteventdetail::kScriptEventNames[kArity]);
    }
    static void Describe(pravix::ClassBuilder<ScriptEvent>& c)
    {
        c.Flags(pravix::kTypeSerializable);
        if constexpr (kArity > 0)
            c.template GenericInstanceOf<T...>();
    }

    void AddListener(Action* action) requires(kArity <= 1) { AddCall(GetDelegate(action)); }

    void RemoveListener(Action* action) requires(kArity == 1)
    {
        pravix::Ref<Action> checked = action;
        ScriptEventBase::RemoveListener(checked->GetTarget(), ScriptingHelpers::GetDelegateMethod(action));
    }
    using ScriptEventBase::RemoveListener;

    // Each invocation has arguments of its own: a listener that invokes the event again does not change
    // what the listeners after it receive. Only such a nested invoke allocates its array.
    void Invoke(T... values) requires(kArity <= 1)
    {
        pravix::Array<pravix::Ref<pravix::Object>>* args =
            m_InvokeDepth == 0 || kArity == 0 ? m_InvokeArguments.Get()
                                              : pravix::Array<pravix::Ref<pravix::Object>>::New(kArity);
        int32_t i = 0;
        ((args->Data()[i++] = scripteventdetail::AsArgument<T>(values)), ...);
        (void)i;
        InvokeDepthScope depth(m_InvokeDepth);
        ScriptEventBase::Invoke(args);
    }

    pravix::MethodInfo* FindMethodForEvent(pravix::String* name, pravix::Object* target) override
    {
        auto* types = pravix::Array<pravix::Ref<pravix::RuntimeType>>::From({pravix::Ref<pravix::RuntimeType>(
            static_cast<pravix::RuntimeType*>(pravix::ClassOf<T>()->SystemType()))...});
        return FindValidMethod(target, name, types);
    }

    BoundCallBase* MakeEventCall(pravix::Object* target, pravix::MethodInfo* method) override
    {
        return pravix::NewObject<BoundCall<T...>>(target, method);
    }

    static BoundCallBase* GetDelegate(Action* action) requires(kArity <= 1)
    {
        return pravix::NewObject<BoundCall<T...>>(action);
    }

private:
    class InvokeDepthScope
    {
    public:
        explicit InvokeDepthScope(int32_t& depth) : m_Depth(depth) { m_Depth++; }
        ~InvokeDepthScope() { m_Depth--; }
        InvokeDepthScope(const InvokeDepthScope&) = delete;
        InvokeDepthScope& operator=(const InvokeDepthScope&) = delete;

    private:
        int32_t& m_Depth;
    };

    pravix::Ref<pravix::Array<pravix::Ref<pravix::Object>>> m_InvokeArguments;
    int32_t m_InvokeDepth = 0;
};
} // namespace TessalyEngine
