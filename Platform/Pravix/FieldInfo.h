#pragma once
#include "Platform/Pravix/Class.h"
#include "Platform/Pravix/SystemType.h"

namespace pravix
{
class MethodInfo;

// System.Reflection.FieldInfo over one registered field.
class FieldInfo : public Object
{
public:
    explicit FieldInfo(NoInitTag tag) : Object(tag) {}
    static Class* StaticClass();
    // One object per field; two lookups of a field compare equal.
    static FieldInfo* For(const Field* field);

    const Field* GetField() const { return m_Field; }
    String* GetName() const;
    RuntimeType* GetFieldType() const;
    // A value field comes boxed. TargetException for a missing target or one of another class.
    Object* GetValue(Object* target);
    // A value field takes a box of exactly its type (null gives the zero value), a reference field an
    // instance of its type or null; ArgumentException for anything else, TargetException as GetValue.
    void SetValue(Object* target, Object* value);

private:
    void* Address(Object* target) const;

    const Field* m_Field = nullptr;
};

// System.Reflection.PropertyInfo: the property's registered "get_" and "set_" methods.
class PropertyInfo : public Object
{
public:
    explicit PropertyInfo(NoInitTag tag) : Object(tag) {}
    static Class* StaticClass();
    // One object per pair; either may be null, not both.
    static PropertyInfo* For(const Method* getter, const Method* setter);

    String* GetName() const;
    RuntimeType* GetPropertyType() const;
    bool CanRead() const { return m_Getter != nullptr; }
    bool CanWrite() const { return m_Setter != nullptr; }
    // The accessors' calls: ArgumentException when the property cannot be read or written, and as
    // MethodInfo::Invoke otherwise.
    Object* GetValue(Object* target);
    void SetValue(Object* target, Object* value);

private:
    const Method* m_Getter = nullptr;
    const Method* m_Setter = nullptr;
};
} // namespace pravix
