#include "Platform/Pravix/Class.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/SystemType.h"

namespace pravix
{
namespace classdetail
{
struct ImageRegistry
{
    std::mutex mutex;
    std::vector<std::unique_ptr<Image>> images;
};

ImageRegistry& Images()
{
    static ImageRegistry registry;
    return registry;
}

const char* CopyName(const std::string& text)
{
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

Class* NewPrimitive(ElementType kind, const char* name, uint32_t size)
{
    auto* klass = new Class();
    InitializeClassRecord(*klass, "mscorlib.dll", "System", name);
    klass->type.kind = kind;
    klass->byRefType.kind = kind;
    klass->hasReferences = false;
    if (kind != kElementVoid)
    {
        klass->valueType = true;
        klass->parent = CorlibValueTypeClass();
        klass->flags |= kTypeSealed;
        klass->instanceSize = 16 + size;
        klass->elementSize = size;
    }
    AddClassToImage(*klass);
    return klass;
}

struct PrimitiveTable
{
    Class* byKind[0x20] = {};
    PrimitiveTable()
    {
        byKind[kElementVoid] = NewPrimitive(kElementVoid, "Void", 0);
        byKind[kElementBoolean] = NewPrimitive(kElementBoolean, "Boolean", 1);
        byKind[kElementChar] = NewPrimitive(kElementChar, "Char", 2);
        byKind[kElementI1] = NewPrimitive(kElementI1, "SByte", 1);
        byKind[kElementU1] = NewPrimitive(kElementU1, "Byte", 1);
        byKind[kElementI2] = NewPrimitive(kElementI2, "Int16", 2);
        byKind[kElementU2] = NewPrimitive(kElementU2, "UInt16", 2);
        byKind[kElementI4] = NewPrimitive(kElementI4, "Int32", 4);
        byKind[kElementU4] = NewPrimitive(kElementU4, "UInt32", 4);
        byKind[kElementI8] = NewPrimitive(kElementI8, "Int64", 8);
        byKind[kElementU8] = NewPrimitive(kElementU8, "UInt64", 8);
        byKind[kElementR4] = NewPrimitive(kElementR4, "Single", 4);
        byKind[kElementR8] = NewPrimitive(kElementR8, "Double", 8);
        byKind[kElementIntPtr] = NewPrimitive(kElementIntPtr, "IntPtr", 8);
        byKind[kElementUIntPtr] = NewPrimitive(kElementUIntPtr, "UIntPtr", 8);
    }
};

// The class-library bases of value types and enums, which have no C++ class of their own.
Class* NewCorlibBase(const char* name, Class* parent)
{
    auto* klass = new Class();
    InitializeClassRecord(*klass, "mscorlib.dll", "System", name);
    klass->parent = parent;
    klass->flags |= kTypeAbstract;
    klass->instanceSize = 16;
    AddClassToImage(*klass);
    return klass;
}
}

Image* FindOrCreateImage(const char* name)
{
    auto& registry = classdetail::Images();
    std::lock_guard<std::mutex> lock(registry.mutex);
    for (auto& image : registry.images)
    {
        if (std::strcmp(image->GetName(), name) == 0)
            return image.get();
    }
    registry.images.push_back(std::make_unique<Image>(classdetail::CopyName(name)));
    return registry.images.back().get();
}

Image* FindImage(const char* name)
{
    auto& registry = classdetail::Images();
    std::lock_guard<std::mutex> lock(registry.mutex);
    for (auto& image : registry.images)
    {
        if (std::strcmp(image->GetName(), name) == 0)
            return image.get();
    }
    return nullptr;
}

Image* CorlibImage()
{
    static Image* corlib = FindOrCreateImage("mscorlib.dll");
    return corlib;
}

void Image::AddClass(Class* klass)
{
    m_Classes.push_back(klass);
}

Class* Image::FindClass(const char* nameSpace, const char* name) const
{
    for (Class* klass : m_Classes)
    {
        if (klass->declaringClass == nullptr && std::strcmp(klass->name, name) == 0 &&
            std::strcmp(klass->nameSpace, nameSpace) == 0)
            return klass;
    }
    return nullptr;
}

Class* FindClassByFullName(const char* fullName)
{
    const std::string name(fullName);
    const size_t slash = name.find('/');
    const std::string outer = name.substr(0, slash);
    const size_t dot = outer.rfind('.');
    const std::string nameSpace = dot == std::string::npos ? "" : outer.substr(0, dot);
    const std::string className = dot == std::string::npos ? outer : outer.substr(dot + 1);
    Class* klass = nullptr;
    {
        auto& registry = classdetail::Images();
        std::lock_guard<std::mutex> lock(registry.mutex);
        for (auto& image : registry.images)
        {
            klass = image->FindClass(nameSpace.c_str(), className.c_str());
            if (klass != nullptr)
                break;
        }
    }
    for (size_t start = slash; klass != nullptr && start != std::string::npos;)
    {
        const size_t next = name.find('/', start + 1);
        const std::string part = name.substr(start + 1, next == std::string::npos ? std::string::npos : next - start - 1);
        Class* nested = nullptr;
        for (Class* candidate : klass->nestedClasses)
        {
            if (part == candidate->name)
            {
                nested = candidate;
                break;
            }
        }
        klass = nested;
        start = next;
    }
    return klass;
}

Class* PrimitiveClass(ElementType kind)
{
    static classdetail::PrimitiveTable table;
    return table.byKind[kind];
}

Class* CorlibValueTypeClass()
{
    static Class* klass = classdetail::NewCorlibBase("ValueType", Object::StaticClass());
    return klass;
}

Class* CorlibEnumClass()
{
    static Class* klass = classdetail::NewCorlibBase("Enum", CorlibValueTypeClass());
    return klass;
}

void InitializeClassRecord(Class& klass, const char* imageName, const char* nameSpace, const char* name)
{
    klass.name = name;
    klass.nameSpace = nameSpace;
    klass.fullName = classdetail::CopyName(nameSpace[0] == '\0' ? std::string(name) : std::string(nameSpace) + "." + name);
    klass.image = FindOrCreateImage(imageName);
    klass.type.kind = kElementClass;
    klass.type.klass = &klass;
    klass.byRefType.kind = kElementClass;
    klass.byRefType.byRef = true;
    klass.byRefType.klass = &klass;
}

void AddClassToImage(Class& klass)
{
    // Lookup by name finds generic definitions, never their instances.
    if (!klass.isInflated)
        klass.image->AddClass(&klass);
}

void ZeroRegisteredFields(Object* object)
{
    for (Class* klass = object->GetClass(); klass != nullptr; klass = klass->parent)
    {
        for (const Field& field : klass->fields)
        {
            if ((field.flags & kFieldStatic) == 0)
                std::memset(reinterpret_cast<char*>(object) + field.offset, 0, field.size);
        }
    }
}

void FinishUninitialized(Object* object, Class* klass)
{
    Class::SetObjectClass(object, klass);
    ZeroRegisteredFields(object);
    if (klass->hasFinalizer)
        RegisterFinalizer(object);
}

namespace invokedetail
{
Object* InvokeConstructor(const Method& method, void* target, void**)
{
    FrameScope frame(method.klass->fullName, method.name, method.file, method.line);
    if (target == nullptr)
        ThrowNullReference();
    method.klass->construct(static_cast<Object*>(target));
    return nullptr;
}
}

bool Class::HasParent(const Class* other) const
{
    for (const Class* klass = this; klass != nullptr; klass = klass->parent)
    {
        if (klass == other)
            return true;
    }
    return false;
}

const InterfaceEntry* Class::FindInterface(const Class* interfaceClass) const
{
    for (const Class* klass = this; klass != nullptr; klass = klass->parent)
    {
        for (const InterfaceEntry& entry : klass->interfaces)
        {
            if (entry.klass == interfaceClass || entry.klass->FindInterface(interfaceClass) != nullptr)
                return &entry;
        }
    }
    return nullptr;
}

bool Class::IsSubclassOf(const Class* other) const
{
    if (other == nullptr)
        return false;
    if (HasParent(other))
        return true;
    if (other->isInterface && FindInterface(other) != nullptr)
        return true;
    // Arrays are covariant in reference element types.
    if (rank > 0 && other->rank == rank && !elementClass->valueType && !other->elementClass->valueType)
        return elementClass->IsSubclassOf(other->elementClass);
    return false;
}

const Field* Class::FindField(const char* fieldName) const
{
    for (const Class* klass = this; klass != nullptr; klass = klass->parent)
    {
        for (const Field& field : klass->fields)
        {
            if (std::strcmp(field.name, fieldName) == 0)
                return &field;
        }
    }
    return nullptr;
}

bool Class::HasAttribute(const Class* attributeClass) const
{
    for (const Class* attribute : attributes)
    {
        if (attribute->HasParent(attributeClass))
            return true;
    }
    return false;
}

Class* Class::ArrayClass(int32_t arrayRank)
{
    if (arrayRank == 1)
    {
        if (Class* cached = m_ArrayClass.load(std::memory_order_acquire))
            return cached;
    }
    auto* array = new Class();
    std::string name(this->name);
    name.append(1, '[').append(static_cast<size_t>(arrayRank - 1), ',').append(1, ']');
    InitializeClassRecord(*array, image->GetName(), nameSpace, classdetail::CopyName(name));
    array->parent = ArrayBase::StaticClass();
    array->elementClass = this;
    array->rank = arrayRank;
    array->arrayElementSize = elementSize;
    array->hasReferences = !valueType || hasReferences;
    array->flags |= kTypeSealed | kTypeSerializable;
    array->type.kind = kElementSZArray;
    array->byRefType.kind = kElementSZArray;
    array->instanceSize = 32;
    if (arrayRank != 1)
        return array;
    Class* expected = nullptr;
    if (!m_ArrayClass.compare_exchange_strong(expected, array, std::memory_order_acq_rel))
    {
        delete array;
        return expected;
    }
    return array;
}

Object* Class::SystemType()
{
    if (Object* cached = m_SystemType.load(std::memory_order_acquire))
        return cached;
    Object* created = RuntimeType::Create(this);
    Object* expected = nullptr;
    if (!m_SystemType.compare_exchange_strong(expected, created, std::memory_order_acq_rel))
        return expected;
    return created;
}

void Class::RunClassConstructor()
{
    if (m_ConstructorState.load(std::memory_order_acquire) == kDone)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_ConstructorMutex);
    const int32_t state = m_ConstructorState.load(std::memory_order_relaxed);
    // kRunning here means this thread re-entered from inside the constructor: the type counts as ready.
    if (state == kDone || state == kRunning)
        return;
    if (state == kFailed)
        Throw(TypeInitializationException::Failed(this, nullptr));
    if (classConstructor == nullptr)
    {
        m_ConstructorState.store(kDone, std::memory_order_release);
        return;
    }
    m_ConstructorState.store(kRunning, std::memory_order_relaxed);
    try
    {
        classConstructor();
    }
    catch (Exception* exception)
    {
        m_ConstructorState.store(kFailed, std::memory_order_release);
        Throw(TypeInitializationException::Failed(this, exception));
    }
    m_ConstructorState.store(kDone, std::memory_order_release);
}
}
