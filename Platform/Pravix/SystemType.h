#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"

namespace pravix
{
template <class T> class Array;
class MethodInfo;
class ConstructorInfo;
class FieldInfo;
class PropertyInfo;

// System.Reflection.BindingFlags, the values of the class library.
enum BindingFlags : int32_t
{
    kBindingIgnoreCase = 1,
    kBindingDeclaredOnly = 2,
    kBindingInstance = 4,
    kBindingStatic = 8,
    kBindingPublic = 16,
    kBindingNonPublic = 32,
    kBindingFlattenHierarchy = 64,
    kBindingInvokeMethod = 256,
};

// System.Type: the reflection object of one class, created once and never collected. Registered
// members count as public unless registered with kMethodPrivate.
class RuntimeType : public Object
{
public:
    explicit RuntimeType(NoInitTag tag) : Object(tag) {}
    static Class* StaticClass();
    static RuntimeType* Create(Class* klass);
    // Type.GetType: by full name ("Game.Unit", nested as "Outer/Inner"); null when unknown.
    static RuntimeType* GetType(String* fullName);

    Class* GetTypeClass() const { return m_TypeClass; }
    String* ToString() override;
    String* GetName() const;
    String* GetFullName() const;
    String* GetNamespace() const;
    // Null for Object and for interfaces.
    RuntimeType* GetBaseType() const;
    bool IsAssignableFrom(RuntimeType* other) const;
    bool IsPrimitive() const;
    bool IsValueType() const;

    bool IsGenericType() const;
    bool IsGenericTypeDefinition() const;
    // InvalidOperationException for a class that is not generic.
    RuntimeType* GetGenericTypeDefinition() const;
    // The type arguments of an inflated class; empty otherwise.
    Array<Ref<RuntimeType>>* GetGenericArguments() const;
    // The instance of this definition over the arguments (see FindGenericInstance): InvalidOperation-
    // Exception when this is no definition, ArgumentException for a wrong count, NotSupportedException
    // when the program has no such instance.
    RuntimeType* MakeGenericType(Array<Ref<RuntimeType>>* arguments) const;

    // The method of that name whose parameters take the given types (null: any parameters, which must
    // then be one method only, else AmbiguousMatchException); static and instance methods as the flags
    // say, from this class and, unless DeclaredOnly, its bases (static ones of bases with
    // FlattenHierarchy). Exact parameter types win over assignable ones. Null when none.
    MethodInfo* GetMethod(String* name, int32_t bindingFlags, Array<Ref<RuntimeType>>* types);
    // The field of that name the binding flags admit, from this class and, unless DeclaredOnly, its bases;
    // null when none.
    FieldInfo* GetField(String* name, int32_t bindingFlags);
    // The property of that name: its "get_" accessor without parameters and its "set_" accessor of one,
    // found as GetField finds fields; null when it has neither.
    PropertyInfo* GetProperty(String* name, int32_t bindingFlags);
    // The constructor whose parameters take the given types; null when none.
    ConstructorInfo* GetConstructor(Array<Ref<RuntimeType>>* types);
    // Calls the method of that name whose parameters accept the arguments (null arguments fit reference
    // parameters); MissingMethodException when there is none.
    Object* InvokeMember(String* name, int32_t bindingFlags, Object* binder, Object* target,
                         Array<Ref<Object>>* arguments);
    // New instances of the attributes applied to the class (and its bases with inherit).
    Array<Ref<Object>>* GetCustomAttributes(bool inherit);

private:
    Class* m_TypeClass;
};

// The class a System.Type object stands for; null for null or another object.
Class* ClassFromSystemType(Object* type);

// Class lookup by full name ("Game.Unit", nested as "Outer/Inner") across every image.
Class* FindClassByFullName(const char* fullName);
} // namespace pravix
