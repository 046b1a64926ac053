#pragma once
#include <array>
#include <type_traits>
#include <utility>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Interlocked.h"
#include "managed/engine/EngineImage.h"
#include "managed/engine/Events/BoundCallBase.h"
#include "managed/engine/Events/ScriptingHelpers.h"

namespace TessalyEngine
{
// TessalyEngine.EventAction and its generic forms: the actions of script events. EventAction<> takes
// no argument.
template <class... T> using EventAction = pravix::Delegate<void(T...)>;

namespace boundcalldetail
{
inline constexpr const char* kBoundCallNames[] = {"BoundCall", "BoundCall`1", "BoundCall`2", "BoundCall`3",
                                                  "BoundCall`4"};

// An argument as the action's parameter: a reference as it is, a value unboxed (null raises
// NullReferenceException).
template <class X> X ArgumentAs(pravix::Object* value)
{
    if constexpr (std::is_pointer_v<X>)
        return static_cast<X>(value);
    else
        return pravix::Unbox<X>(pravix::Ref<pravix::Object>(value).Get());
}

[[noreturn]] void RaiseWrongArgumentCount();
} // namespace boundcalldetail

// The bound call of an action over the argument types: the argument array must hold one value of each
// type, checked before the action's target is tested for life. The call without arguments ignores the
// array. A reference-type parameter may be narrowed at run time (a stored object argument's type): the
// parameter classes, not only the C++ types, are what the arguments are checked against.
template <class... T> class BoundCall : public BoundCallBase
{
public:
    static constexpr size_t kArity = sizeof...(T);
    using Action = EventAction<T...>;
    using ParameterClasses = std::array<pravix::Class*, kArity>;

    BoundCall() = default;
    explicit BoundCall(pravix::NoInitTag tag) : BoundCallBase(tag) {}
    explicit BoundCall(Action* action) requires(kArity <= 1) : m_Action(action) {}
    BoundCall(pravix::Object* target, pravix::MethodInfo* method) : BoundCall(target, method, DefaultClasses()) {}

    static pravix::Class* StaticClass()
    {
        return pravix::EnsureClass<BoundCall, BoundCallBase>(TESSALY_ENGINE_IMAGE, "TessalyEngine",
                                                             boundcalldetail::kBoundCallNames[kArity]);
    }
    static void Describe(pravix::ClassBuilder<BoundCall>& c)
    {
        if constexpr (kArity > 0)
            c.template GenericInstanceOf<T...>();
    }

    // Combined with the action already there, lock-free.
    void AddAction(Action* action) requires(kArity <= 1)
    {
        Action* current;
        do
            current = m_Action.Get();
        while (pravix::CompareExchange(m_Action, Action::Combine(current, action), current) != current);
    }
    void RemoveAction(Action* action) requires(kArity <= 1)
    {
        Action* current;
        do
            current = m_Action.Get();
        while (pravix::CompareExchange(m_Action, Action::Remove(current, action), current) != current);
    }

    void Invoke(pravix::Array<pravix::Ref<pravix::Object>>* args) override
    {
        if constexpr (kArity == 0)
        {
            if (MayInvoke(m_Action))
                m_Action->Invoke();
        }
        else
        {
            pravix::Ref<pravix::Array<pravix::Ref<pravix::Object>>> checkedArgs = args;
            if (checkedArgs->Length() != static_cast<int32_t>(kArity))
                boundcalldetail::RaiseWrongArgumentCount();
            for (size_t i = 0; i < kArity; i++)
                CheckArgument(args->Data()[i], m_ParameterClasses[i]);
            if (!MayInvoke(m_Action))
                return;
            InvokeUnpacked(args, std::index_sequence_for<T...>());
        }
    }

    bool Find(pravix::Object* target, pravix::Object* method) override
    {
        return ActionMatches(m_Action, target, method);
    }

    Action* GetAction() const { return m_Action; }

protected:
    BoundCall(pravix::Object* target, pravix::MethodInfo* method, const ParameterClasses& classes)
        : BoundCallBase(target, method), m_ParameterClasses(classes)
    {
        m_Action = ScriptingHelpers::CreateDelegate<T...>(method, target, classes);
    }

    static ParameterClasses DefaultClasses() { return {pravix::ClassOf<T>()...}; }

private:
    template <size_t... I>
    void InvokeUnpacked(pravix::Array<pravix::Ref<pravix::Object>>* args, std::index_sequence<I...>)
    {
        m_Action->Invoke(boundcalldetail::ArgumentAs<T>(args->Data()[I].Get())...);
    }

    pravix::Ref<Action> m_Action;
    ParameterClasses m_ParameterClasses = DefaultClasses();
};

// The call of a stored listener with a stored value: every invoke passes that value, whatever the event
// passes. The value is boxed once, here.
template <class T> class FixedArgumentCall : public BoundCall<T>
{
public:
    FixedArgumentCall() = default;
    explicit FixedArgumentCall(pravix::NoInitTag tag) : BoundCall<T>(tag) {}
    FixedArgumentCall(pravix::Object* target, pravix::MethodInfo* method, T value)
        : FixedArgumentCall(target, method, value, pravix::ClassOf<T>())
    {
    }
    // The value class narrows a reference-type parameter to a class known only at run time.
    FixedArgumentCall(pravix::Object* target, pravix::MethodInfo* method, T value, pravix::Class* valueClass)
        : BoundCall<T>(target, method, {valueClass}), m_Arguments(pravix::Array<pravix::Ref<pravix::Object>>::New(1))
    {
        if constexpr (std::is_pointer_v<T>)
            m_Arguments->Data()[0] = value;
        else
            m_Arguments->Data()[0] = pravix::BoxValue(value);
    }

    static pravix::Class* StaticClass()
    {
        return pravix::EnsureClass<FixedArgumentCall, BoundCall<T>>(TESSALY_ENGINE_IMAGE, "TessalyEngine",
                                                                    "FixedArgumentCall`1");
    }
    static void Describe(pravix::ClassBuilder<FixedArgumentCall>& c) { c.template GenericInstanceOf<T>(); }

    void Invoke(pravix::Array<pravix::Ref<pravix::Object>>*) override { BoundCall<T>::Invoke(m_Arguments); }

private:
    pravix::Ref<pravix::Array<pravix::Ref<pravix::Object>>> m_Arguments;
};
} // namespace TessalyEngine
