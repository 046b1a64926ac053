#include "Platform/Pravix/Object.h"

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/String.h"
#include "Platform/Pravix/SystemType.h"

PRAVIX_DEFINE_CLASS(pravix::Object, void, "mscorlib.dll", "System", "Object")
{
    c.Flags(pravix::kTypeSerializable);
    c.Method("ToString", &pravix::Object::ToString, pravix::kMethodVirtual);
    c.Method("Equals", &pravix::Object::Equals, pravix::kMethodVirtual);
    c.Method("GetHashCode", &pravix::Object::GetHashCode, pravix::kMethodVirtual);
    c.Method("Finalize", &pravix::Object::Finalize, pravix::kMethodVirtual);
}

PRAVIX_DEFINE_CLASS(pravix::String, pravix::Object, "mscorlib.dll", "System", "String")
{
    c.Record().type.kind = pravix::kElementString;
    c.Record().byRefType.kind = pravix::kElementString;
    c.Record().hasReferences = false;
    c.Flags(pravix::kTypeSealed | pravix::kTypeSerializable);
}

PRAVIX_DEFINE_CLASS(pravix::ArrayBase, pravix::Object, "mscorlib.dll", "System", "Array")
{
    c.Flags(pravix::kTypeAbstract | pravix::kTypeSerializable);
}

PRAVIX_DEFINE_CLASS(pravix::RuntimeType, pravix::Object, "mscorlib.dll", "System", "Type")
{
    c.Flags(pravix::kTypeAbstract);
}

namespace pravix
{
String* Object::ToString()
{
    return String::FromUTF8(m_Class->fullName);
}

int32_t Object::GetHashCode()
{
    const auto address = reinterpret_cast<uintptr_t>(this);
    return static_cast<int32_t>((address >> 4) ^ (address >> 36));
}

void ThrowNullReference()
{
    Throw(NewObject<NullReferenceException>());
}

RuntimeType* RuntimeType::Create(Class* klass)
{
    void* memory = AllocateManagedUncollectable(sizeof(RuntimeType));
    auto* type = new (memory) RuntimeType(kNoInit);
    Class::SetObjectClass(type, StaticClass());
    type->m_TypeClass = klass;
    return type;
}

String* RuntimeType::ToString()
{
    return String::FromUTF8(m_TypeClass->fullName);
}

Class* ClassFromSystemType(Object* type)
{
    if (type == nullptr || type->GetClass() != RuntimeType::StaticClass())
        return nullptr;
    return static_cast<RuntimeType*>(type)->GetTypeClass();
}
} // namespace pravix
