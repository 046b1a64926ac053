#include "Platform/Pravix/Class.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <shared_mutex>
#include <string>
#include <unordered_set>
#include <vector>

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

// Never destroyed, like the class records that point at its images.
ImageRegistry& Images()
{
    static ImageRegistry& registry = *new ImageRegistry;
    return registry;
}

// Every class record, so the heap walk can recognise objects by their class word.
struct ClassRecordSet
{
    std::shared_mutex mutex;
    std::unordered_set<const void*> records;
};

ClassRecordSet& ClassRecords()
{
    static ClassRecordSet& set = *new ClassRecordSet;
    return set;
}

void RememberClassRecord(const Class* klass)
{
    ClassRecordSet& set = ClassRecords();
    std::unique_lock<std::shared_mutex> lock(set.mutex);
    set.records.insert(klass);
}

void ForgetClassRecord(const Class* klass)
{
    ClassRecordSet& set = ClassRecords();
    std::unique_lock<std::shared_mutex> lock(set.mutex);
    set.records.erase(klass);
}

const char* CopyName(const std::string& text)
{
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

void FillPrimitive(Class& klass, ElementType kind, const char* name, uint32_t size)
{
    InitializeClassRecord(klass, "mscorlib.dll", "System", name);
    klass.type.kind = kind;
    klass.byRefType.kind = kind;
    klass.hasReferences = false;
    if (kind != kElementVoid)
    {
        klass.valueType = true;
        klass.parent = CorlibValueTypeClass();
        klass.flags |= kTypeSealed;
        klass.instanceSize = 16 + size;
        klass.elementSize = size;
    }
    AddClassToImage(klass);
}

// The records exist before any is filled: filling a primitive builds System.Object, whose methods name
// primitives again, and those calls must get the records back instead of re-entering the set-up.
struct PrimitiveTable
{
    struct Entry
    {
        ElementType kind;
        const char* name;
        uint32_t size;
    };
    static constexpr Entry kEntries[] = {
        {kElementVoid, "Void", 0}, {kElementBoolean, "Boolean", 1}, {kElementChar, "Char", 2},
        {kElementI1, "SByte", 1},  {kElementU1, "Byte", 1},         {kElementI2, "Int16", 2},
        {kElementU2, "UInt16", 2}, {kElementI4, "Int32", 4},        {kElementU4, "UInt32", 4},
        {kElementI8, "Int64", 8},  {kElementU8, "UInt64", 8},       {kElementR4, "Single", 4},
        {kElementR8, "Double", 8}, {kElementIntPtr, "IntPtr", 8},   {kElementUIntPtr, "UIntPtr", 8},
    };

    Class* byKind[0x20] = {};
    PrimitiveTable()
    {
        for (const Entry& entry : kEntries)
            byKind[entry.kind] = new Class();
    }
    void Fill()
    {
        for (const Entry& entry : kEntries)
            FillPrimitive(*byKind[entry.kind], entry.kind, entry.name, entry.size);
    }
};

// The class-library bases of value types and enums, which have no C++ class of their own.
void FillCorlibBase(Class& klass, const char* name, Class* parent)
{
    InitializeClassRecord(klass, "mscorlib.dll", "System", name);
    klass.parent = parent;
    klass.flags |= kTypeAbstract;
    klass.instanceSize = 16;
    AddClassToImage(klass);
}
} // namespace classdetail

namespace classdetail
{
struct GenericRegistry
{
    std::mutex mutex;
    std::vector<Class*> definitions;
    RecordArray<Class*> instances;
};

GenericRegistry& Generics()
{
    static GenericRegistry& registry = *new GenericRegistry;
    return registry;
}
} // namespace classdetail

Class* GenericTypeDefinition(const char* imageName, const char* nameSpace, const char* name, int32_t arity)
{
    // Asked for before the registry's lock, which must never be held while waiting for a fill.
    Class* object = Object::StaticClass();
    auto& registry = classdetail::Generics();
    std::lock_guard<std::mutex> lock(registry.mutex);
    for (Class* definition : registry.definitions)
    {
        if (std::strcmp(definition->image->GetName(), imageName) == 0 &&
            std::strcmp(definition->nameSpace, nameSpace) == 0 && std::strcmp(definition->name, name) == 0)
            return definition;
    }
    auto* definition = new Class();
    InitializeClassRecord(*definition, imageName, nameSpace, name);
    definition->parent = object;
    definition->isGeneric = true;
    definition->genericArity = arity;
    definition->flags |= kTypeAbstract;
    AddClassToImage(*definition);
    registry.definitions.push_back(definition);
    return definition;
}

void RegisterGenericInstance(Class* instance)
{
    auto& registry = classdetail::Generics();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.instances.push_back(instance);
}

RecordArray<Class*> GenericInstances()
{
    auto& registry = classdetail::Generics();
    std::lock_guard<std::mutex> lock(registry.mutex);
    return registry.instances;
}

Class* FindGenericInstance(Class* definition, Class* const* arguments, size_t count)
{
    Class* object = Object::StaticClass();
    auto& registry = classdetail::Generics();
    std::lock_guard<std::mutex> lock(registry.mutex);
    bool allReferences = true;
    for (size_t i = 0; i < count; i++)
        allReferences = allReferences && !arguments[i]->valueType;
    Class* shared = nullptr;
    for (Class* instance : registry.instances)
    {
        if (instance->genericDefinition != definition)
            continue;
        if (std::equal(instance->genericArguments.begin(), instance->genericArguments.end(), arguments,
                       arguments + count))
            return instance;
        bool overObject = true;
        for (Class* argument : instance->genericArguments)
            overObject = overObject && argument == object;
        if (overObject && allReferences)
            shared = instance;
    }
    return shared;
}

bool IsClassRecord(const void* record)
{
    classdetail::ClassRecordSet& set = classdetail::ClassRecords();
    std::shared_lock<std::shared_mutex> lock(set.mutex);
    return set.records.count(record) != 0;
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

RecordArray<Image*> LoadedImages()
{
    auto& registry = classdetail::Images();
    std::lock_guard<std::mutex> lock(registry.mutex);
    RecordArray<Image*> images;
    for (auto& image : registry.images)
        images.push_back(image.get());
    return images;
}

Image* CorlibImage()
{
    static Image* corlib = FindOrCreateImage("mscorlib.dll");
    return corlib;
}

namespace
{
static_assert(sizeof(std::recursive_mutex) <= sizeof(LockStorage) &&
              alignof(std::recursive_mutex) <= alignof(LockStorage));
static_assert(sizeof(std::mutex) <= sizeof(LockStorage) && alignof(std::mutex) <= alignof(LockStorage));

template <class Lock> Lock& LockIn(LockStorage& storage)
{
    return *std::launder(reinterpret_cast<Lock*>(storage.bytes));
}
} // namespace

Image::Image(const char* imageName) : m_Name(imageName)
{
    new (m_Lock.bytes) std::mutex;
}

Image::~Image()
{
    LockIn<std::mutex>(m_Lock).~mutex();
}

Class::Class()
{
    new (m_ConstructorLock.bytes) std::recursive_mutex;
}

Class::~Class()
{
    LockIn<std::recursive_mutex>(m_ConstructorLock).~recursive_mutex();
}

void Image::AddClass(Class* klass)
{
    std::lock_guard<std::mutex> lock(LockIn<std::mutex>(m_Lock));
    m_Classes.push_back(klass);
}

RecordArray<Class*> Image::GetClasses() const
{
    std::lock_guard<std::mutex> lock(LockIn<std::mutex>(m_Lock));
    return m_Classes;
}

Class* Image::FindClass(const char* nameSpace, const char* name) const
{
    std::lock_guard<std::mutex> lock(LockIn<std::mutex>(m_Lock));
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
        const std::string part =
            name.substr(start + 1, next == std::string::npos ? std::string::npos : next - start - 1);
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

namespace
{
std::recursive_mutex& ClassFillLock()
{
    // Never destroyed: records may be asked for by threads still running at exit.
    static std::recursive_mutex& lock = *new std::recursive_mutex;
    return lock;
}
} // namespace

ClassFillGuard::ClassFillGuard()
{
    ClassFillLock().lock();
}

ClassFillGuard::~ClassFillGuard()
{
    ClassFillLock().unlock();
}

Class* PrimitiveClass(ElementType kind)
{
    static classdetail::PrimitiveTable& table = *new classdetail::PrimitiveTable;
    static ClassFillOnce once;
    once.Run([] { table.Fill(); });
    return table.byKind[kind];
}

Class* CorlibValueTypeClass()
{
    static Class& klass = *new Class;
    static ClassFillOnce once;
    once.Run([] { classdetail::FillCorlibBase(klass, "ValueType", Object::StaticClass()); });
    return &klass;
}

Class* CorlibEnumClass()
{
    static Class& klass = *new Class;
    static ClassFillOnce once;
    once.Run([] { classdetail::FillCorlibBase(klass, "Enum", CorlibValueTypeClass()); });
    return &klass;
}

void InitializeClassRecord(Class& klass, const char* imageName, const char* nameSpace, const char* name)
{
    klass.name = name;
    klass.nameSpace = nameSpace;
    klass.fullName =
        classdetail::CopyName(nameSpace[0] == '\0' ? std::string(name) : std::string(nameSpace) + "." + name);
    klass.image = FindOrCreateImage(imageName);
    klass.type.kind = kElementClass;
    klass.type.klass = &klass;
    klass.byRefType.kind = kElementClass;
    klass.byRefType.byRef = true;
    klass.byRefType.klass = &klass;
    classdetail::RememberClassRecord(&klass);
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
    FrameScope frame(method);
    if (target == nullptr)
        ThrowNullReference();
    method.klass->construct(static_cast<Object*>(target));
    return nullptr;
}
} // namespace invokedetail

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
    if (arrayRank < 1 || arrayRank > kMaxArrayRank)
        return nullptr;
    Atomic<Class*>& slot = m_ArrayClasses[arrayRank - 1];
    if (Class* cached = slot.load(MemoryOrder::acquire))
        return cached;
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
    // One dimension with a zero lower bound is the vector type; more dimensions carry their bounds.
    array->type.kind = arrayRank == 1 ? kElementSZArray : kElementArray;
    array->byRefType.kind = array->type.kind;
    array->instanceSize = 32;
    Class* expected = nullptr;
    if (!slot.compare_exchange_strong(expected, array, MemoryOrder::acq_rel))
    {
        classdetail::ForgetClassRecord(array);
        delete array;
        return expected;
    }
    return array;
}

Object* Class::SystemType()
{
    if (Object* cached = m_SystemType.load(MemoryOrder::acquire))
        return cached;
    Object* created = RuntimeType::Create(this);
    Object* expected = nullptr;
    if (!m_SystemType.compare_exchange_strong(expected, created, MemoryOrder::acq_rel))
        return expected;
    return created;
}

void Class::RunClassConstructor()
{
    if (m_ConstructorState.load(MemoryOrder::acquire) == kDone)
        return;
    std::lock_guard<std::recursive_mutex> lock(LockIn<std::recursive_mutex>(m_ConstructorLock));
    const int32_t state = m_ConstructorState.load(MemoryOrder::relaxed);
    // kRunning here means this thread re-entered from inside the constructor: the type counts as ready.
    if (state == kDone || state == kRunning)
        return;
    if (state == kFailed)
        Throw(TypeInitializationException::Failed(this, nullptr));
    if (classConstructor == nullptr)
    {
        m_ConstructorState.store(kDone, MemoryOrder::release);
        return;
    }
    m_ConstructorState.store(kRunning, MemoryOrder::relaxed);
    try
    {
        classConstructor();
    }
    catch (Exception* exception)
    {
        m_ConstructorState.store(kFailed, MemoryOrder::release);
        Throw(TypeInitializationException::Failed(this, exception));
    }
    m_ConstructorState.store(kDone, MemoryOrder::release);
}
} // namespace pravix
