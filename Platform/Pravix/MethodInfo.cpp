#include "Platform/Pravix/MethodInfo.h"

#include <atomic>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Exceptions.h"

PRAVIX_DEFINE_CLASS(pravix::MethodInfo, pravix::Object, "mscorlib.dll", "System.Reflection", "MethodInfo")
{
    c.Method("get_Name", &pravix::MethodInfo::GetName);
    c.Method("Invoke", &pravix::MethodInfo::Invoke);
}

PRAVIX_DEFINE_CLASS(pravix::ConstructorInfo, pravix::MethodInfo, "mscorlib.dll", "System.Reflection", "ConstructorInfo")
{
}

namespace pravix
{
namespace methodinfodetail
{
struct MethodInfoTable
{
    std::mutex mutex;
    std::unordered_map<const Method*, MethodInfo*> objects;
};

MethodInfoTable& MethodInfos()
{
    static MethodInfoTable& table = *new MethodInfoTable;
    return table;
}

[[noreturn]] void ThrowArgumentMismatch(Object* argument, Class* parameter)
{
    const std::string message = std::string("Object of type '") + argument->GetClass()->fullName +
                                "' cannot be converted to type '" + parameter->fullName + "'.";
    Throw(NewObject<ArgumentException>(Str(message.c_str())));
}
} // namespace methodinfodetail

Array<Ref<Object>>* NewAttributeInstances(const RecordArray<AttributeFactory>& factories, Array<Ref<Object>>* before)
{
    const int32_t existing = before == nullptr ? 0 : before->Length();
    auto* all = Array<Ref<Object>>::New(existing + static_cast<int64_t>(factories.size()));
    for (int32_t i = 0; i < existing; i++)
        all->Data()[i] = before->Data()[i];
    for (size_t i = 0; i < factories.size(); i++)
        all->Data()[existing + static_cast<int32_t>(i)] = factories[i]();
    return all;
}

MethodInfo* MethodInfo::For(const Method* method)
{
    auto& table = methodinfodetail::MethodInfos();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto found = table.objects.find(method);
    if (found != table.objects.end())
        return found->second;
    // Method records live as long as the process: so do their reflection objects.
    const bool constructor = (method->flags & kMethodConstructor) != 0;
    void* memory = AllocateManagedUncollectable(constructor ? sizeof(ConstructorInfo) : sizeof(MethodInfo));
    MethodInfo* info = constructor ? new (memory) ConstructorInfo(kNoInit) : new (memory) MethodInfo(kNoInit);
    Class::SetObjectClass(info, constructor ? ConstructorInfo::StaticClass() : MethodInfo::StaticClass());
    info->m_Method = method;
    table.objects.emplace(method, info);
    return info;
}

String* MethodInfo::GetName() const
{
    // Interned strings are never collected, so the slot needs no handle; racing threads store the same one.
    String* name = m_Name.load(std::memory_order_acquire);
    if (name == nullptr)
    {
        name = String::Intern(String::FromUTF8(m_Method->name));
        m_Name.store(name, std::memory_order_release);
    }
    return name;
}

RuntimeType* MethodInfo::GetDeclaringType() const
{
    return static_cast<RuntimeType*>(m_Method->klass->SystemType());
}

int32_t MethodInfo::GetParameterCount() const
{
    return static_cast<int32_t>(m_Method->parameters.size());
}

bool MethodInfo::Equals(Object* other)
{
    return other != nullptr && other->GetClass()->HasParent(MethodInfo::StaticClass()) &&
           static_cast<MethodInfo*>(other)->m_Method == m_Method;
}

int32_t MethodInfo::GetHashCode()
{
    const auto address = reinterpret_cast<uintptr_t>(m_Method);
    return static_cast<int32_t>((address >> 4) ^ (address >> 36));
}

Object* MethodInfo::Invoke(Object* target, Array<Ref<Object>>* arguments)
{
    void* callTarget = nullptr;
    if (!m_Method->IsStatic())
    {
        if (target == nullptr)
            Throw(NewObject<TargetException>());
        if (!IsInstanceOf(target, m_Method->klass))
            Throw(NewObject<TargetException>(Str("Object does not match target type.")));
        // A value type's method runs on the value inside the box.
        callTarget = m_Method->klass->valueType ? UnboxAddress(target) : static_cast<void*>(target);
    }
    return Call(callTarget, arguments);
}

Object* MethodInfo::Call(void* target, Array<Ref<Object>>* arguments)
{
    const size_t count = m_Method->parameters.size();
    if ((arguments == nullptr ? 0u : static_cast<size_t>(arguments->Length())) != count)
        Throw(NewObject<TargetParameterCountException>());
    std::vector<void*> pointers(count);
    // Zero values for null value arguments; plain bytes, so memory the collector does not scan is fine.
    std::vector<std::vector<unsigned char>> zeros;
    zeros.reserve(count);
    for (size_t i = 0; i < count; i++)
    {
        const Type* parameter = m_Method->parameters[i];
        Class* klass = parameter->klass;
        Ref<Object>& slot = arguments->Data()[i];
        Object* argument = slot.Get();
        if (argument != nullptr && !IsInstanceOf(argument, klass))
            methodinfodetail::ThrowArgumentMismatch(argument, klass);
        if (!klass->valueType)
        {
            pointers[i] = parameter->byRef ? static_cast<void*>(&slot) : static_cast<void*>(argument);
            continue;
        }
        const void* value =
            argument != nullptr ? UnboxAddress(argument) : zeros.emplace_back(klass->elementSize).data();
        if (parameter->byRef)
        {
            // The callee writes into a fresh box, which the array then holds (and keeps alive).
            slot = Box(klass, value);
            pointers[i] = UnboxAddress(slot.Get());
        }
        else
        {
            // Passed by value: the callee copies it, and the array keeps the caller's box alive.
            pointers[i] = const_cast<void*>(value);
        }
    }
    try
    {
        return m_Method->invoker(*m_Method, target, pointers.data());
    }
    catch (Exception* exception)
    {
        Throw(NewObject<TargetInvocationException>(Str("Exception has been thrown by the target of an invocation."),
                                                   exception));
    }
}

Array<Ref<Object>>* MethodInfo::GetCustomAttributes()
{
    return NewAttributeInstances(m_Method->attributeFactories, nullptr);
}

Object* ConstructorInfo::Invoke(Array<Ref<Object>>* arguments)
{
    Class* klass = m_Method->klass;
    if (klass->createUninitialized == nullptr)
        Throw(NewObject<MissingMethodException>(Str("Cannot create an instance of an abstract class.")));
    Object* object = klass->createUninitialized();
    Call(object, arguments);
    return object;
}
} // namespace pravix
