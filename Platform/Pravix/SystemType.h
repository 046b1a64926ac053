#pragma once
#include "Platform/Pravix/Object.h"

namespace pravix
{
// System.Type: the reflection object of one class, created once and never collected.
class RuntimeType : public Object
{
public:
    explicit RuntimeType(NoInitTag tag) : Object(tag) {}
    static Class* StaticClass();
    static RuntimeType* Create(Class* klass);

    Class* GetTypeClass() const { return m_TypeClass; }
    String* ToString() override;

private:
    Class* m_TypeClass;
};

// The class a System.Type object stands for; null for null or another object.
Class* ClassFromSystemType(Object* type);

// Class lookup by full name ("Game.Unit", nested as "Outer/Inner") across every image.
Class* FindClassByFullName(const char* fullName);
}
