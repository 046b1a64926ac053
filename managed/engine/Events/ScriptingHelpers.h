#pragma once
#include <array>
#include <cstring>
#include <type_traits>

#include "Platform/Pravix/Delegate.h"
#include "Platform/Pravix/MethodInfo.h"

namespace TessalyEngine
{
namespace scriptinghelpersdetail
{
// A delegate over a reflected method: its calls go through the method's invoker, so the method keeps
// its own parameter types behind the delegate's.
template <class... A> class ReflectedDelegate : public pravix::Delegate<void(A...)>
{
    using Base = pravix::Delegate<void(A...)>;

public:
    ReflectedDelegate() = default;
    explicit ReflectedDelegate(pravix::NoInitTag tag) : Base(tag) {}
    static pravix::Class* StaticClass() { return pravix::DelegateBase::StaticClass(); }

    static ReflectedDelegate* Create(const pravix::Method* method, pravix::Object* target)
    {
        auto* d = pravix::NewObject<ReflectedDelegate>();
        d->m_Target = method->IsStatic() ? nullptr : target;
        d->m_Method = method;
        std::memcpy(d->m_Storage, &method, sizeof(method));
        d->m_Thunk = reinterpret_cast<void (*)()>(static_cast<typename Base::Thunk>(&Call));
        return d;
    }

    pravix::DelegateBase* CloneEmpty() const override { return pravix::NewObject<ReflectedDelegate>(); }

private:
    template <class X> static void* Slot(X& value)
    {
        if constexpr (std::is_pointer_v<X> && pravix::kIsManagedReference<std::remove_pointer_t<X>>)
            return static_cast<pravix::Object*>(value);
        else
            return &value;
    }

    static void Call(pravix::Object* target, const unsigned char* storage, A... args)
    {
        const pravix::Method* method;
        std::memcpy(&method, storage, sizeof(method));
        void* slots[sizeof...(A) + 1] = {Slot<A>(args)..., nullptr};
        method->invoker(*method, target, slots);
    }
};

// Whether a method parameter takes what the delegate passes: a value type exactly, a reference type
// anything of the given class.
bool ParametersTake(const pravix::Method& method, const pravix::Class* const* classes, size_t count);
} // namespace scriptinghelpersdetail

// TessalyEngine.ScriptingHelpers: delegates over reflected methods.
class ScriptingHelpers
{
public:
    // A delegate of the signature bound to the method with the target. The parameter classes are the
    // classes the delegate's arguments will have (for a reference-type parameter possibly narrower than
    // its C++ type). ArgumentException when the method cannot take them or the target is not of its class.
    template <class... A>
    static pravix::Delegate<void(A...)>* CreateDelegate(pravix::MethodInfo* method, pravix::Object* target,
                                                        const std::array<pravix::Class*, sizeof...(A)>& classes)
    {
        const pravix::Method* m = pravix::Ref<pravix::MethodInfo>(method)->GetMethod();
        CheckBindable(*m, target, classes.data(), classes.size());
        return scriptinghelpersdetail::ReflectedDelegate<A...>::Create(m, target);
    }

    // The same without a target: only a static method binds.
    template <class... A>
    static pravix::Delegate<void(A...)>* CreateStaticDelegate(pravix::MethodInfo* method,
                                                              const std::array<pravix::Class*, sizeof...(A)>& classes)
    {
        return CreateDelegate<A...>(method, nullptr, classes);
    }

    // The description of the delegate's method: its reflected method, or, for a delegate made from a C++
    // callable (which has none), the delegate itself, equal to every delegate of the same callable and
    // target. NullReferenceException for null.
    static pravix::Object* GetDelegateMethod(pravix::DelegateBase* action);

private:
    static void CheckBindable(const pravix::Method& method, pravix::Object* target, pravix::Class* const* classes,
                              size_t count);
};
} // namespace TessalyEngine
