#pragma once
#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Atomic.h"
#include "Platform/Pravix/Class.h"
#include "Platform/Pravix/SystemType.h"

namespace pravix
{
// New instances of the attributes the factories describe, after those already in the array (may be null).
Array<Ref<Object>>* NewAttributeInstances(const RecordArray<AttributeFactory>& factories, Array<Ref<Object>>* before);

// System.Reflection.MethodInfo over one registered method.
class MethodInfo : public Object
{
public:
    explicit MethodInfo(NoInitTag tag) : Object(tag) {}
    static Class* StaticClass();
    // One object per method; two lookups of a method compare equal.
    static MethodInfo* For(const Method* method);

    const Method* GetMethod() const { return m_Method; }
    // The interned name, made on first use.
    String* GetName() const;
    RuntimeType* GetDeclaringType() const;
    int32_t GetParameterCount() const;
    bool Equals(Object* other) override;
    int32_t GetHashCode() override;

    // Calls the method on the target (ignored for static methods) with one argument per parameter:
    // value parameters take a box of exactly their type (null gives the zero value), reference
    // parameters an instance of their type or null; by-ref parameters are written back into the array.
    // TargetException for a missing or wrong target, TargetParameterCountException for a wrong count,
    // ArgumentException for a wrong argument; the method's own exception comes wrapped in
    // TargetInvocationException.
    Object* Invoke(Object* target, Array<Ref<Object>>* arguments);
    Array<Ref<Object>>* GetCustomAttributes();

protected:
    MethodInfo() = default;
    // Converts the arguments and calls; the target is the object or value address the invoker expects.
    Object* Call(void* target, Array<Ref<Object>>* arguments);

    const Method* m_Method = nullptr;
    mutable Atomic<String*> m_Name{nullptr};
};

// System.Reflection.ConstructorInfo: Invoke creates the object, then runs the constructor on it.
class ConstructorInfo : public MethodInfo
{
public:
    explicit ConstructorInfo(NoInitTag tag) : MethodInfo(tag) {}
    static Class* StaticClass();

    Object* Invoke(Array<Ref<Object>>* arguments);
};
} // namespace pravix
