#pragma once
#include <coroutine>
#include <exception>
#include <version>
#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/IDisposable.h"
#include "Platform/Pravix/IEnumerator.h"

namespace pravix
{
// An iterator method's enumerator. The coroutine frame lives on the collected heap and is reachable
// only through this object, so the frame's locals stay alive exactly as long as the enumerator does.
// Dispose ends an unfinished iterator as a compiled one's does: the frame is destroyed, so the locals
// in scope at its last yield (scope guards among them) are destroyed once.
class Enumerator : public Object, public IEnumerator, public IDisposable
{
public:
    Enumerator() = default;
    explicit Enumerator(NoInitTag tag) : Object(tag) {}

    static Class* StaticClass();

    bool MoveNext() override;
    Object* GetCurrent() override { return m_Current; }
    void Reset() override; // NotSupportedException, as for compiled iterators
    // From inside the iterator's own step the frame cannot go at once: it goes when the step yields.
    void Dispose() override;

    void SetCurrent(Object* value) { m_Current = value; }
    void SetFrame(void* frame) { m_Frame = frame; }
    // The iterator method as the compiler spells its signature, so that a report of what still waits can
    // name the routine however it was started; a static string.
    const char* GetFunctionName() const { return m_FunctionName; }
    void SetFunctionName(const char* name) { m_FunctionName = name; }

private:
    void DestroyFrame();

    void* m_Frame = nullptr;
    Ref<Object> m_Current;
    const char* m_FunctionName = "";
    bool m_Finished = false;
    bool m_Running = false;
    bool m_DisposeRequested = false;
};

// The return type of an iterator method: `Routine Patrol(int32_t steps) { co_yield nullptr; }`.
// Its managed type is IEnumerator.
class Routine : public Ref<Enumerator>
{
public:
    using ElementType = Enumerator;

    Routine() = default;
    Routine(Enumerator* enumerator) : Ref<Enumerator>(enumerator) {}

    struct promise_type
    {
        Enumerator* owner = nullptr;
        const char* functionName = "";

#if defined(__cpp_lib_source_location)
        // The default argument is evaluated where the compiler makes the promise: in the iterator method.
        // (A standard library without source locations, the fuzz build's, leaves the routines unnamed.)
        explicit promise_type(std::source_location where = std::source_location::current())
            : functionName(where.function_name())
        {
        }
#endif

        static void* operator new(size_t size)
        {
            return AllocateManaged(size);
        }
        static void operator delete(void*) {}

        Routine get_return_object()
        {
            owner = NewObject<Enumerator>();
            owner->SetFunctionName(functionName);
            owner->SetFrame(std::coroutine_handle<promise_type>::from_promise(*this).address());
            return Routine(owner);
        }
        std::suspend_always initial_suspend() noexcept
        {
            return {};
        }
        std::suspend_always final_suspend() noexcept
        {
            return {};
        }
        std::suspend_always yield_value(Object* value) noexcept
        {
            owner->SetCurrent(value);
            return {};
        }
        void return_void() noexcept {}
        // The managed exception leaves through MoveNext; the iterator then counts as finished.
        void unhandled_exception()
        {
            throw;
        }
    };
};

template <> struct IsRef<Routine> : std::true_type
{
};

template <> struct ClassTraits<Routine>
{
    static Class* Get() { return IEnumerator::StaticClass(); }
};
} // namespace pravix
