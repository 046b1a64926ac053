#include "Platform/Pravix/SystemType.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Class.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/FieldInfo.h"
#include "Platform/Pravix/MethodInfo.h"

namespace pravix
{
namespace systemtypedetail
{
bool NamesMatch(const char* a, const char* b, bool ignoreCase)
{
    if (!ignoreCase)
        return std::strcmp(a, b) == 0;
    for (; *a != '\0' && *b != '\0'; a++, b++)
    {
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    }
    return *a == *b;
}

bool IsOpenGeneric(const Method& method)
{
    return (method.flags & kMethodGeneric) != 0 && (method.flags & kMethodInflated) == 0;
}

// How well the argument types fit a method's parameters: 2 exactly, 1 by assignment, 0 not at all.
// A null type (a null argument) fits any reference parameter.
int Fit(const Method& method, const std::vector<Class*>& types)
{
    if (method.parameters.size() != types.size())
        return 0;
    int fit = 2;
    for (size_t i = 0; i < types.size(); i++)
    {
        Class* parameter = method.parameters[i]->klass;
        Class* argument = types[i];
        if (argument == parameter)
            continue;
        if (argument == nullptr ? parameter->valueType : !parameter->IsAssignableFrom(argument))
            return 0;
        fit = 1;
    }
    return fit;
}

struct MethodQuery
{
    const char* name;
    int32_t flags;
    bool anyParameters;
    std::vector<Class*> types;
};

bool Admits(const Method& method, const MethodQuery& query, bool inherited)
{
    if ((method.flags & kMethodConstructor) != 0 || IsOpenGeneric(method))
        return false;
    const bool isPrivate = (method.flags & kMethodPrivate) != 0;
    if ((query.flags & (isPrivate ? kBindingNonPublic : kBindingPublic)) == 0 || (isPrivate && inherited))
        return false;
    if (!NamesMatch(method.name, query.name, (query.flags & kBindingIgnoreCase) != 0))
        return false;
    if (method.IsStatic())
        return (query.flags & kBindingStatic) != 0 && (!inherited || (query.flags & kBindingFlattenHierarchy) != 0);
    return (query.flags & kBindingInstance) != 0;
}

// The best method of the class (and its bases) for the query; with any parameters, a second
// candidate makes the match ambiguous.
const Method* FindMethod(Class* klass, const MethodQuery& query)
{
    const Method* best = nullptr;
    int bestFit = 0;
    for (Class* current = klass; current != nullptr; current = current->parent)
    {
        const bool inherited = current != klass;
        for (const Method& method : current->methods)
        {
            if (!Admits(method, query, inherited))
                continue;
            if (query.anyParameters)
            {
                if (best != nullptr)
                    Throw(NewObject<AmbiguousMatchException>());
                best = &method;
                continue;
            }
            const int fit = Fit(method, query.types);
            if (fit > bestFit)
            {
                best = &method;
                bestFit = fit;
            }
        }
        // The most derived class with a candidate wins over its bases, so an override registered in
        // both is found once.
        if ((query.flags & kBindingDeclaredOnly) != 0 || best != nullptr)
            break;
    }
    return best;
}

bool AdmitsField(const Field& field, const char* name, int32_t flags, bool inherited)
{
    const bool isPublic = (field.flags & kFieldAccessMask) == kFieldPublic;
    if ((flags & (isPublic ? kBindingPublic : kBindingNonPublic)) == 0)
        return false;
    if ((field.flags & kFieldAccessMask) == kFieldPrivate && inherited)
        return false;
    if (!NamesMatch(field.name, name, (flags & kBindingIgnoreCase) != 0))
        return false;
    if ((field.flags & kFieldStatic) != 0)
        return (flags & kBindingStatic) != 0 && (!inherited || (flags & kBindingFlattenHierarchy) != 0);
    return (flags & kBindingInstance) != 0;
}

// The accessor's method alone, of exactly that many parameters; none when there is no such method.
const Method* FindAccessor(Class* klass, const std::string& name, int32_t flags, size_t parameters)
{
    const MethodQuery query{name.c_str(), flags, true, {}};
    for (Class* current = klass; current != nullptr; current = current->parent)
    {
        for (const Method& method : current->methods)
            if (Admits(method, query, current != klass) && method.parameters.size() == parameters)
                return &method;
        if ((flags & kBindingDeclaredOnly) != 0)
            break;
    }
    return nullptr;
}

std::vector<Class*> ClassesOf(Array<Ref<RuntimeType>>* types)
{
    std::vector<Class*> classes;
    for (int32_t i = 0; types != nullptr && i < types->Length(); i++)
    {
        RuntimeType* type = types->Data()[i];
        if (type == nullptr)
            Throw(NewObject<ArgumentNullException>(Str("types")));
        classes.push_back(type->GetTypeClass());
    }
    return classes;
}

} // namespace systemtypedetail

RuntimeType* RuntimeType::GetType(String* fullName)
{
    if (fullName == nullptr)
        Throw(NewObject<ArgumentNullException>(Str("typeName")));
    Class* klass = FindClassByFullName(fullName->ToUTF8().c_str());
    return klass == nullptr ? nullptr : static_cast<RuntimeType*>(klass->SystemType());
}

String* RuntimeType::GetName() const
{
    return String::FromUTF8(m_TypeClass->name);
}

String* RuntimeType::GetFullName() const
{
    return String::FromUTF8(m_TypeClass->fullName);
}

String* RuntimeType::GetNamespace() const
{
    return String::FromUTF8(m_TypeClass->nameSpace);
}

RuntimeType* RuntimeType::GetBaseType() const
{
    Class* parent = m_TypeClass->parent;
    return parent == nullptr ? nullptr : static_cast<RuntimeType*>(parent->SystemType());
}

bool RuntimeType::IsAssignableFrom(RuntimeType* other) const
{
    return other != nullptr && m_TypeClass->IsAssignableFrom(other->m_TypeClass);
}

bool RuntimeType::IsPrimitive() const
{
    const int32_t kind = m_TypeClass->type.kind;
    return m_TypeClass->valueType && !m_TypeClass->isEnum &&
           ((kind >= kElementBoolean && kind <= kElementR8) || kind == kElementIntPtr || kind == kElementUIntPtr);
}

bool RuntimeType::IsValueType() const
{
    return m_TypeClass->valueType;
}

bool RuntimeType::IsGenericType() const
{
    return m_TypeClass->isGeneric;
}

bool RuntimeType::IsGenericTypeDefinition() const
{
    return m_TypeClass->isGeneric && !m_TypeClass->isInflated;
}

RuntimeType* RuntimeType::GetGenericTypeDefinition() const
{
    if (!m_TypeClass->isGeneric)
        Throw(NewObject<InvalidOperationException>(Str("This operation is only valid on generic types.")));
    Class* definition = m_TypeClass->isInflated ? m_TypeClass->genericDefinition : m_TypeClass;
    if (definition == nullptr)
        Throw(NewObject<InvalidOperationException>(Str("The generic definition of this type is not known.")));
    return static_cast<RuntimeType*>(definition->SystemType());
}

Array<Ref<RuntimeType>>* RuntimeType::GetGenericArguments() const
{
    const RecordArray<Class*>& arguments = m_TypeClass->genericArguments;
    auto* types = Array<Ref<RuntimeType>>::New(static_cast<int64_t>(arguments.size()));
    for (size_t i = 0; i < arguments.size(); i++)
        types->Data()[i] = static_cast<RuntimeType*>(arguments[i]->SystemType());
    return types;
}

RuntimeType* RuntimeType::MakeGenericType(Array<Ref<RuntimeType>>* arguments) const
{
    if (!IsGenericTypeDefinition())
    {
        const std::string message = std::string(m_TypeClass->fullName) + " is not a GenericTypeDefinition.";
        Throw(NewObject<InvalidOperationException>(Str(message.c_str())));
    }
    if (arguments == nullptr)
        Throw(NewObject<ArgumentNullException>(Str("typeArguments")));
    const std::vector<Class*> classes = systemtypedetail::ClassesOf(arguments);
    if (static_cast<int32_t>(classes.size()) != m_TypeClass->genericArity)
        Throw(NewObject<ArgumentException>(
            Str("The number of generic arguments provided doesn't equal the arity of the generic type definition.")));
    Class* instance = FindGenericInstance(m_TypeClass, classes.data(), classes.size());
    if (instance == nullptr)
    {
        const std::string message =
            std::string("No instance of ") + m_TypeClass->fullName + " over these types is part of the program.";
        Throw(NewObject<NotSupportedException>(Str(message.c_str())));
    }
    return static_cast<RuntimeType*>(instance->SystemType());
}

MethodInfo* RuntimeType::GetMethod(String* name, int32_t bindingFlags, Array<Ref<RuntimeType>>* types)
{
    if (name == nullptr)
        Throw(NewObject<ArgumentNullException>(Str("name")));
    const std::string text = name->ToUTF8();
    const systemtypedetail::MethodQuery query{text.c_str(), bindingFlags, types == nullptr,
                                              systemtypedetail::ClassesOf(types)};
    const Method* method = systemtypedetail::FindMethod(m_TypeClass, query);
    return method == nullptr ? nullptr : MethodInfo::For(method);
}

FieldInfo* RuntimeType::GetField(String* name, int32_t bindingFlags)
{
    if (name == nullptr)
        Throw(NewObject<ArgumentNullException>(Str("name")));
    const std::string text = name->ToUTF8();
    for (Class* current = m_TypeClass; current != nullptr; current = current->parent)
    {
        for (const Field& field : current->fields)
            if (systemtypedetail::AdmitsField(field, text.c_str(), bindingFlags, current != m_TypeClass))
                return FieldInfo::For(&field);
        if ((bindingFlags & kBindingDeclaredOnly) != 0)
            break;
    }
    return nullptr;
}

PropertyInfo* RuntimeType::GetProperty(String* name, int32_t bindingFlags)
{
    if (name == nullptr)
        Throw(NewObject<ArgumentNullException>(Str("name")));
    const std::string text = name->ToUTF8();
    const Method* getter = systemtypedetail::FindAccessor(m_TypeClass, "get_" + text, bindingFlags, 0);
    const Method* setter = systemtypedetail::FindAccessor(m_TypeClass, "set_" + text, bindingFlags, 1);
    return getter == nullptr && setter == nullptr ? nullptr : PropertyInfo::For(getter, setter);
}

ConstructorInfo* RuntimeType::GetConstructor(Array<Ref<RuntimeType>>* types)
{
    const std::vector<Class*> classes = systemtypedetail::ClassesOf(types);
    const Method* best = nullptr;
    int bestFit = 0;
    for (const Method& method : m_TypeClass->methods)
    {
        if ((method.flags & kMethodConstructor) == 0)
            continue;
        const int fit = systemtypedetail::Fit(method, classes);
        if (fit > bestFit)
        {
            best = &method;
            bestFit = fit;
        }
    }
    return best == nullptr ? nullptr : static_cast<ConstructorInfo*>(MethodInfo::For(best));
}

Object* RuntimeType::InvokeMember(String* name, int32_t bindingFlags, Object*, Object* target,
                                  Array<Ref<Object>>* arguments)
{
    if (name == nullptr)
        Throw(NewObject<ArgumentNullException>(Str("name")));
    std::vector<Class*> types;
    for (int32_t i = 0; arguments != nullptr && i < arguments->Length(); i++)
    {
        Object* argument = arguments->Data()[i];
        types.push_back(argument == nullptr ? nullptr : argument->GetClass());
    }
    const std::string text = name->ToUTF8();
    const systemtypedetail::MethodQuery query{text.c_str(), bindingFlags, false, types};
    const Method* method = systemtypedetail::FindMethod(m_TypeClass, query);
    if (method == nullptr)
    {
        const std::string message = std::string("Method '") + m_TypeClass->fullName + "." + text + "' not found.";
        Throw(NewObject<MissingMethodException>(Str(message.c_str())));
    }
    return MethodInfo::For(method)->Invoke(target, arguments);
}

Array<Ref<Object>>* RuntimeType::GetCustomAttributes(bool inherit)
{
    Array<Ref<Object>>* attributes = NewAttributeInstances(m_TypeClass->attributeFactories, nullptr);
    for (Class* base = m_TypeClass->parent; inherit && base != nullptr; base = base->parent)
        attributes = NewAttributeInstances(base->attributeFactories, attributes);
    return attributes;
}
} // namespace pravix
