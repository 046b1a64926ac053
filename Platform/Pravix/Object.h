#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace pravix
{
class Class;
class String;

// Selects the constructor that leaves every field as the collector handed it out (zero), so an object
// can exist before its parameterless constructor runs.
struct NoInitTag
{
};
inline constexpr NoInitTag kNoInit{};

// Root of every managed reference type. The header is the virtual-table pointer and the class, so
// the first field of a derived class sits at byte 16. Objects live on the collected heap and are never
// deleted; a class that overrides Finalize is registered for finalization when it is allocated.
class Object
{
public:
    Object() {}
    explicit Object(NoInitTag) {}
    virtual ~Object() = default;

    Class* GetClass() const { return m_Class; }
    virtual String* ToString();
    virtual bool Equals(Object* other) { return other == this; }
    virtual int32_t GetHashCode();
    virtual void Finalize() {}

    static Class* StaticClass();

private:
    template <class T, class... Args> friend T* NewObject(Args&&... args);
    friend class Class;

    Class* m_Class;
};

// Throws the managed NullReferenceException with the runtime's standard text.
[[noreturn]] void ThrowNullReference();

// What a reference tests as in a condition: not null. A library whose objects can die before their managed
// references (engine objects) supplies a more constrained IsTrue for its classes, found by lookup at use.
template <class T> constexpr bool IsTrue(const T* pointer) noexcept
{
    return pointer != nullptr;
}

// A managed reference: a plain pointer the collector sees wherever it is stored (a managed object, a
// stack, a static). Dereferencing null raises NullReferenceException.
template <class T> class Ref
{
public:
    using ElementType = T;

    Ref() noexcept : m_Ptr(nullptr) {}
    Ref(std::nullptr_t) noexcept : m_Ptr(nullptr) {}
    Ref(T* ptr) noexcept : m_Ptr(ptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) noexcept : m_Ptr(other.Get())
    {
    }

    T* Get() const noexcept { return m_Ptr; }
    T* operator->() const
    {
        if (m_Ptr == nullptr)
            ThrowNullReference();
        return m_Ptr;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const noexcept { return IsTrue(m_Ptr); }
    operator T*() const noexcept { return m_Ptr; }

private:
    T* m_Ptr;
};

static_assert(sizeof(Ref<Object>) == sizeof(void*));
} // namespace pravix
