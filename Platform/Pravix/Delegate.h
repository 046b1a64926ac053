#pragma once
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassTraits.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"

namespace pravix
{
// System.MulticastDelegate, untyped part: one call (target and callable) or, after Combine, the list
// of single delegates called in order.
class DelegateBase : public Object
{
public:
    static constexpr size_t kStorageSize = 32;

    DelegateBase() = default;
    explicit DelegateBase(NoInitTag tag) : Object(tag) {}

    static Class* StaticClass();

    Object* GetTarget() const { return m_Target; }
    const pravix::Method* GetMethod() const { return m_Method; }
    int32_t InvocationCount() const { return m_List ? m_List->Length() : 1; }
    bool Equals(Object* other) override;

protected:
    // The method registered for a member function of the target's class or a base: how a delegate made
    // from a member function knows the method it is bound to. Null for an unregistered one.
    static const pravix::Method* FindRegisteredMember(Object* target, const void* member, size_t size);
    // A delegate whose invocation list is the concatenation of both; null when both are null.
    static DelegateBase* CombineLists(DelegateBase* a, DelegateBase* b);
    // Removes the last occurrence of b's invocation list from a's.
    static DelegateBase* RemoveList(DelegateBase* a, DelegateBase* b);
    // A new, empty delegate of this one's own C++ type, so a combined list keeps its dynamic type.
    virtual DelegateBase* CloneEmpty() const;
    bool SameCall(const DelegateBase* other) const;

    Ref<Object> m_Target;
    const pravix::Method* m_Method = nullptr;
    Ref<Array<Ref<DelegateBase>>> m_List;
    void (*m_Thunk)() = nullptr;
    alignas(8) unsigned char m_Storage[kStorageSize] = {};
};

template <class Signature> class Delegate;

// System.IAsyncResult of a delegate's BeginInvoke: the call runs on a runtime thread of its own; the
// caller polls or waits and collects the result (or the call's exception) with EndInvoke.
class AsyncResult : public Object
{
public:
    AsyncResult() = default;
    explicit AsyncResult(NoInitTag tag) : Object(tag) {}

    static Class* StaticClass();

    bool IsCompleted() const;
    Object* GetAsyncState() const { return m_State; }
    // Blocks until the call has returned or thrown.
    void Wait() const;

protected:
    template <class S> friend class Delegate;

    virtual void Run() = 0;
    // Hands the call to a new runtime thread, which keeps this object alive until the call is done.
    void Start(DelegateBase* owner, Delegate<void(AsyncResult*)>* callback, Object* state);
    // Waits, then rethrows the call's exception; refuses a result of another delegate or a second end.
    void End(DelegateBase* owner);

private:
    friend struct AsyncResultRunner;
    void Execute();

    Ref<DelegateBase> m_Owner;
    Ref<Delegate<void(AsyncResult*)>> m_Callback;
    Ref<Object> m_State;
    Ref<Exception> m_Exception;
    // Read and written only through std::atomic_ref in Delegate.cpp, which keeps <atomic> out of every file
    // that includes a delegate.
    mutable uint32_t m_Completed = 0;
    bool m_Ended = false;
};

// A BeginInvoke's arguments, a slot each, which the call hands on as std::apply would a tuple's (<tuple>
// would cost every file that includes a delegate its header).
template <size_t Index, class T> struct AsyncArgument
{
    T value{};
};

template <class Indices, class... A> struct AsyncArguments;

template <size_t... Index, class... A>
struct AsyncArguments<std::index_sequence<Index...>, A...> : AsyncArgument<Index, A>...
{
    void Store(A... args) { ((static_cast<AsyncArgument<Index, A>&>(*this).value = args), ...); }
    template <class F> decltype(auto) Apply(F call)
    {
        return call(static_cast<AsyncArgument<Index, A>&>(*this).value...);
    }
};

// One BeginInvoke of a typed delegate: its arguments and result live in this managed object, where the
// collector sees them while the call runs on another thread.
template <class R, class... A> class AsyncCall : public AsyncResult
{
public:
    static_assert((!std::is_reference_v<A> && ...), "an asynchronous call copies its arguments: no by-ref parameters");

    AsyncCall() = default;
    explicit AsyncCall(NoInitTag tag) : AsyncResult(tag) {}
    static Class* StaticClass() { return AsyncResult::StaticClass(); }

    using Result = std::conditional_t<std::is_void_v<R>, bool, R>;

    Delegate<R(A...)>* target = nullptr;
    AsyncArguments<std::index_sequence_for<A...>, A...> arguments;
    Result result{};

private:
    void Run() override
    {
        if constexpr (std::is_void_v<R>)
            arguments.Apply([this](A... args) { target->Invoke(args...); });
        else
            result = arguments.Apply([this](A... args) { return target->Invoke(args...); });
    }
};

// A typed delegate. The callable is stored inside the object, so it may capture only plain values and
// managed references (the collector scans the storage).
template <class R, class... A> class Delegate<R(A...)> : public DelegateBase
{
public:
    using Thunk = R (*)(Object* target, const unsigned char* storage, A... args);

    Delegate() = default;
    explicit Delegate(NoInitTag tag) : DelegateBase(tag) {}

    static Class* StaticClass() { return DelegateBase::StaticClass(); }

    template <class F> static Delegate* Create(F function)
    {
        static_assert(std::is_trivially_copyable_v<F> && sizeof(F) <= kStorageSize,
                      "a delegate stores its callable inline: capture only values and managed references");
        Delegate* d = NewObject<Delegate>();
        if constexpr (!std::is_empty_v<F>)
            std::memcpy(d->m_Storage, &function, sizeof(F));
        d->m_Thunk = reinterpret_cast<void (*)()>(
            static_cast<Thunk>([](Object*, const unsigned char* storage, A... args) -> R
                               { return (*reinterpret_cast<const F*>(storage))(std::forward<A>(args)...); }));
        return d;
    }

    // A delegate bound to a target's method.
    template <class T, class C> static Delegate* Create(T* target, R (C::*method)(A...))
    {
        using Member = R (C::*)(A...);
        Delegate* d = NewObject<Delegate>();
        d->m_Target = target;
        std::memcpy(d->m_Storage, &method, sizeof(Member));
        if constexpr (std::is_base_of_v<Object, T>)
            d->m_Method = FindRegisteredMember(target, &method, sizeof(Member));
        d->m_Thunk = reinterpret_cast<void (*)()>(static_cast<Thunk>(
            [](Object* self, const unsigned char* storage, A... args) -> R
            {
                Member member;
                std::memcpy(&member, storage, sizeof(Member));
                return (static_cast<T*>(self)->*member)(std::forward<A>(args)...);
            }));
        return d;
    }

    // A delegate bound to a registered method of the target, found by reflection: calls go through the
    // method's invoker.
    static Delegate* Bind(Object* target, const pravix::Method* method)
    {
        static_assert(sizeof...(A) == 0 && std::is_void_v<R>, "binding by reflection takes methods without parameters");
        Delegate* d = NewObject<Delegate>();
        d->m_Target = target;
        d->m_Method = method;
        std::memcpy(d->m_Storage, &method, sizeof(method));
        d->m_Thunk = reinterpret_cast<void (*)()>(static_cast<Thunk>(
            [](Object* self, const unsigned char* storage) -> R
            {
                const pravix::Method* bound;
                std::memcpy(&bound, storage, sizeof(bound));
                bound->invoker(*bound, self, nullptr);
            }));
        return d;
    }

    DelegateBase* CloneEmpty() const override { return NewObject<Delegate>(); }

    static Delegate* Combine(Delegate* a, Delegate* b) { return static_cast<Delegate*>(CombineLists(a, b)); }
    static Delegate* Remove(Delegate* a, Delegate* b) { return static_cast<Delegate*>(RemoveList(a, b)); }

    // Calls every delegate of the list in order; the last one's result is returned.
    R Invoke(A... args)
    {
        if (!m_List)
            return CallSingle(this, args...);
        Array<Ref<DelegateBase>>* list = m_List.Get();
        const int32_t count = list->Length();
        for (int32_t i = 0; i + 1 < count; i++)
            CallSingle(static_cast<Delegate*>(list->Data()[i].Get()), args...);
        return CallSingle(static_cast<Delegate*>(list->Data()[count - 1].Get()), args...);
    }

    // Starts the call on a runtime thread; a delegate of several targets raises ArgumentException. The
    // callback, when given, runs on that thread once the call is done.
    AsyncResult* BeginInvoke(A... args, Delegate<void(AsyncResult*)>* callback, Object* state)
    {
        if (m_List && m_List->Length() > 1)
            Throw(NewObject<ArgumentException>(Str("The delegate must have only one target.")));
        auto* call = NewObject<AsyncCall<R, A...>>();
        call->target = this;
        call->arguments.Store(args...);
        call->Start(this, callback, state);
        return call;
    }

    // Waits for the call and returns its result, or rethrows its exception.
    R EndInvoke(AsyncResult* result)
    {
        if (result == nullptr)
            Throw(NewObject<ArgumentNullException>(Str("asyncResult")));
        result->End(this);
        if constexpr (!std::is_void_v<R>)
            return static_cast<AsyncCall<R, A...>*>(result)->result;
    }

private:
    static R CallSingle(Delegate* d, A... args)
    {
        return reinterpret_cast<Thunk>(d->m_Thunk)(d->m_Target.Get(), d->m_Storage, args...);
    }
};
} // namespace pravix
