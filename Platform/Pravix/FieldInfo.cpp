#include "Platform/Pravix/FieldInfo.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/MethodInfo.h"

PRAVIX_DEFINE_CLASS(pravix::FieldInfo, pravix::Object, "mscorlib.dll", "System.Reflection", "FieldInfo")
{
    c.Method("get_Name", &pravix::FieldInfo::GetName);
    c.Method("GetValue", &pravix::FieldInfo::GetValue);
    c.Method("SetValue", &pravix::FieldInfo::SetValue);
}

PRAVIX_DEFINE_CLASS(pravix::PropertyInfo, pravix::Object, "mscorlib.dll", "System.Reflection", "PropertyInfo")
{
    c.Method("get_Name", &pravix::PropertyInfo::GetName);
    c.Method("get_CanRead", &pravix::PropertyInfo::CanRead);
    c.Method("get_CanWrite", &pravix::PropertyInfo::CanWrite);
    c.Method("GetValue", &pravix::PropertyInfo::GetValue);
    c.Method("SetValue", &pravix::PropertyInfo::SetValue);
}

namespace pravix
{
namespace fieldinfodetail
{
// Field and method records live as long as the process: so do their reflection objects.
struct Table
{
    std::mutex mutex;
    std::unordered_map<const Field*, FieldInfo*> fields;
    std::map<std::pair<const Method*, const Method*>, PropertyInfo*> properties;
};

Table& Infos()
{
    static Table& table = *new Table;
    return table;
}

[[noreturn]] void ThrowMismatch(Object* value, Class* expected)
{
    const std::string message = std::string("Object of type '") + value->GetClass()->fullName +
                                "' cannot be converted to type '" + expected->fullName + "'.";
    Throw(NewObject<ArgumentException>(Str(message.c_str())));
}
} // namespace fieldinfodetail

FieldInfo* FieldInfo::For(const Field* field)
{
    auto& table = fieldinfodetail::Infos();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto found = table.fields.find(field);
    if (found != table.fields.end())
        return found->second;
    auto* info = new (AllocateManagedUncollectable(sizeof(FieldInfo))) FieldInfo(kNoInit);
    Class::SetObjectClass(info, StaticClass());
    info->m_Field = field;
    table.fields.emplace(field, info);
    return info;
}

String* FieldInfo::GetName() const
{
    return String::Intern(Str(m_Field->name));
}

RuntimeType* FieldInfo::GetFieldType() const
{
    return static_cast<RuntimeType*>(m_Field->type->klass->SystemType());
}

void* FieldInfo::Address(Object* target) const
{
    if ((m_Field->flags & kFieldStatic) != 0)
        return m_Field->staticAddress;
    if (target == nullptr || !target->GetClass()->HasParent(m_Field->parent))
        Throw(NewObject<TargetException>(Str("Field not found on the target.")));
    return reinterpret_cast<char*>(target) + m_Field->offset;
}

Object* FieldInfo::GetValue(Object* target)
{
    void* address = Address(target);
    Class* type = m_Field->type->klass;
    if (type->valueType)
        return Box(type, address);
    return *static_cast<Object**>(address);
}

void FieldInfo::SetValue(Object* target, Object* value)
{
    void* address = Address(target);
    Class* type = m_Field->type->klass;
    if (type->valueType)
    {
        if (value == nullptr)
            std::memset(address, 0, m_Field->size);
        else if (value->GetClass() != type)
            fieldinfodetail::ThrowMismatch(value, type);
        else
            std::memcpy(address, UnboxAddress(value), m_Field->size);
        return;
    }
    if (value != nullptr && !type->IsAssignableFrom(value->GetClass()))
        fieldinfodetail::ThrowMismatch(value, type);
    *static_cast<Object**>(address) = value;
}

PropertyInfo* PropertyInfo::For(const Method* getter, const Method* setter)
{
    auto& table = fieldinfodetail::Infos();
    std::lock_guard<std::mutex> lock(table.mutex);
    const auto key = std::make_pair(getter, setter);
    auto found = table.properties.find(key);
    if (found != table.properties.end())
        return found->second;
    auto* info = new (AllocateManagedUncollectable(sizeof(PropertyInfo))) PropertyInfo(kNoInit);
    Class::SetObjectClass(info, StaticClass());
    info->m_Getter = getter;
    info->m_Setter = setter;
    table.properties.emplace(key, info);
    return info;
}

String* PropertyInfo::GetName() const
{
    // Both accessors' names are the property's after their four-character prefix.
    const Method* accessor = m_Getter != nullptr ? m_Getter : m_Setter;
    return String::Intern(Str(accessor->name + 4));
}

RuntimeType* PropertyInfo::GetPropertyType() const
{
    Class* type = m_Getter != nullptr ? m_Getter->returnType->klass : m_Setter->parameters[0]->klass;
    return static_cast<RuntimeType*>(type->SystemType());
}

Object* PropertyInfo::GetValue(Object* target)
{
    if (m_Getter == nullptr)
        Throw(NewObject<ArgumentException>(Str("Property get method not found.")));
    return MethodInfo::For(m_Getter)->Invoke(target, Array<Ref<Object>>::New(0));
}

void PropertyInfo::SetValue(Object* target, Object* value)
{
    if (m_Setter == nullptr)
        Throw(NewObject<ArgumentException>(Str("Property set method not found.")));
    MethodInfo::For(m_Setter)->Invoke(target, Array<Ref<Object>>::From({Ref<Object>(value)}));
}
} // namespace pravix
