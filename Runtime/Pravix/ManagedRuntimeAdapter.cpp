#include "Runtime/Pravix/ManagedRuntimeAdapter.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Class.h"
#include "Platform/Pravix/Collections.h"
#include "Platform/Pravix/Domain.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Interlocked.h"
#include "Platform/Pravix/InternalCalls.h"
#include "Platform/Pravix/Liveness.h"
#include "Platform/Pravix/String.h"
#include "Platform/Pravix/SystemType.h"
#include "Platform/Pravix/Thread.h"

void RegisterInternalCall(const char* name, const void* function)
{
    pravix::RegisterInternalCall(name, function);
}

const void* ResolveInternalCall(const char* signature)
{
    return pravix::ResolveInternalCall(signature);
}

ManagedDomainHandle ManagedCurrentDomain()
{
    return pravix::CurrentDomain();
}

ManagedImageHandle ManagedCorlibImage()
{
    // Classes the engine only ever names: registering them here links them into every program that looks.
    static const bool s_Registered = (pravix::RegisterCorlibCollectionClasses(), true);
    (void)s_Registered;
    return pravix::CorlibImage();
}

const char* ManagedImageGetName(ManagedImageHandle image)
{
    return image->GetName();
}

ManagedImageHandle ManagedDomainOpenAssembly(ManagedDomainHandle, const char* fileName)
{
    // Assemblies are compiled in: an image exists exactly when classes are registered under its name.
    return pravix::FindImage(fileName);
}

ManagedClassHandle ManagedClassFromName(ManagedImageHandle image, const char* nameSpace, const char* name)
{
    return image->FindClass(nameSpace, name);
}

ManagedImageHandle ManagedClassGetImage(ManagedClassHandle klass)
{
    return klass->image;
}

const char* ManagedClassGetAssemblyName(ManagedClassHandle klass)
{
    return klass->image->GetName();
}

const char* ManagedClassGetName(ManagedClassHandle klass)
{
    return klass->name;
}

const char* ManagedClassGetNamespace(ManagedClassHandle klass)
{
    return klass->nameSpace;
}

ManagedClassHandle ManagedClassGetParent(ManagedClassHandle klass)
{
    return klass->parent;
}

ManagedClassHandle ManagedClassGetDeclaringClass(ManagedClassHandle klass)
{
    return klass->declaringClass;
}

bool ManagedClassIsSubclassOf(ManagedClassHandle a, ManagedClassHandle b)
{
    return a->IsSubclassOf(b);
}

bool ManagedClassHasParent(ManagedClassHandle a, ManagedClassHandle b)
{
    return a->HasParent(b);
}

bool ManagedClassIsValueType(ManagedClassHandle klass)
{
    return klass->valueType;
}

bool ManagedClassIsEnum(ManagedClassHandle klass)
{
    return klass->isEnum;
}

bool ManagedClassIsAbstract(ManagedClassHandle klass)
{
    return (klass->flags & pravix::kTypeAbstract) != 0;
}

bool ManagedClassIsInterface(ManagedClassHandle klass)
{
    return klass->isInterface || klass->type.kind == pravix::kElementGenericParameter;
}

bool ManagedClassIsGeneric(ManagedClassHandle klass)
{
    return klass->isGeneric;
}

bool ManagedClassIsInflated(ManagedClassHandle klass)
{
    return klass->isInflated;
}

uint32_t ManagedClassGetFlags(ManagedClassHandle klass)
{
    return klass->flags;
}

int32_t ManagedClassInstanceSize(ManagedClassHandle klass)
{
    return static_cast<int32_t>(klass->instanceSize);
}

int32_t ManagedClassArrayElementSize(ManagedClassHandle klass)
{
    return static_cast<int32_t>(klass->elementSize);
}

int32_t ManagedArrayClassElementSize(ManagedClassHandle arrayClass)
{
    return static_cast<int32_t>(arrayClass->arrayElementSize);
}

ManagedTypeHandle ManagedClassEnumBaseType(ManagedClassHandle enumClass)
{
    return enumClass->enumBase == nullptr ? nullptr : &enumClass->enumBase->type;
}

ManagedTypeHandle ManagedClassGetType(ManagedClassHandle klass)
{
    return &klass->type;
}

ManagedClassHandle ManagedClassFromType(ManagedTypeHandle type)
{
    return type->klass;
}

ManagedObjectPtr ManagedClassGetSystemType(ManagedClassHandle klass)
{
    return klass == nullptr ? nullptr : klass->SystemType();
}

ManagedClassHandle ManagedClassFromSystemType(ManagedObjectPtr systemType)
{
    return pravix::ClassFromSystemType(systemType);
}

int32_t ManagedTypeGetKind(ManagedTypeHandle type)
{
    return type->kind;
}

char* ManagedTypeGetName(ManagedTypeHandle type)
{
    std::string name = type->klass->fullName;
    if (type->byRef)
        name += "&";
    return strdup(name.c_str());
}

ManagedClassHandle ManagedTypeGetClassOrElementClass(ManagedTypeHandle type)
{
    return type->klass->elementClass != nullptr ? type->klass->elementClass : type->klass;
}

void ManagedClassGetMethods(ManagedClassHandle klass, dynamic_array<ManagedMethodHandle>& out)
{
    for (const pravix::Method& method : klass->methods)
        out.push_back(ManagedMethodHandle{&method, 0});
}

void ManagedClassGetFields(ManagedClassHandle klass, dynamic_array<ManagedFieldHandle>& out)
{
    for (const pravix::Field& field : klass->fields)
        out.push_back(&field);
}

void ManagedClassGetNestedClasses(ManagedClassHandle klass, dynamic_array<ManagedClassHandle>& out)
{
    for (pravix::Class* nested : klass->nestedClasses)
        out.push_back(nested);
}

ManagedFieldHandle ManagedClassGetFieldByName(ManagedClassHandle klass, const char* name)
{
    return klass->FindField(name);
}

bool ManagedClassHasAttribute(ManagedClassHandle klass, ManagedClassHandle attribute)
{
    return klass->HasAttribute(attribute);
}

bool ManagedFieldHasAttribute(ManagedFieldHandle field, ManagedClassHandle attribute)
{
    for (pravix::Class* applied : field->attributes)
    {
        if (applied->HasParent(attribute))
            return true;
    }
    return false;
}

bool ManagedMethodHasAttribute(ManagedMethodHandle method, ManagedClassHandle attribute)
{
    for (pravix::Class* applied : method.method->attributes)
    {
        if (applied->HasParent(attribute))
            return true;
    }
    return false;
}

const char* ManagedFieldGetName(ManagedFieldHandle field)
{
    return field->name;
}

ManagedTypeHandle ManagedFieldGetType(ManagedFieldHandle field)
{
    return field->type;
}

ManagedClassHandle ManagedFieldGetParent(ManagedFieldHandle field)
{
    return field->parent;
}

int32_t ManagedFieldGetOffset(ManagedFieldHandle field)
{
    return field->offset;
}

uint32_t ManagedFieldGetFlags(ManagedFieldHandle field)
{
    return field->flags;
}

void ManagedFieldGetStaticValue(ManagedFieldHandle field, void* out)
{
    std::memcpy(out, field->staticAddress, field->size);
}

ManagedObjectPtr ManagedFieldCompareExchangeReference(ManagedObjectPtr object, ManagedFieldHandle field,
                                                      ManagedObjectPtr value, ManagedObjectPtr comparand)
{
    auto* location = reinterpret_cast<ManagedObjectPtr*>(reinterpret_cast<char*>(object) + field->offset);
    return pravix::CompareExchangeReference(location, value, comparand);
}

const char* ManagedMethodGetName(ManagedMethodHandle method)
{
    return method.method->name;
}

int32_t ManagedMethodParameterCount(ManagedMethodHandle method)
{
    return static_cast<int32_t>(method.method->parameters.size());
}

ManagedTypeHandle ManagedMethodGetParameterType(ManagedMethodHandle method, int32_t index)
{
    const auto& parameters = method.method->parameters;
    return index < 0 || static_cast<size_t>(index) >= parameters.size() ? nullptr
                                                                        : parameters[static_cast<size_t>(index)];
}

ManagedTypeHandle ManagedMethodGetReturnType(ManagedMethodHandle method)
{
    return method.method->returnType;
}

ManagedClassHandle ManagedMethodGetClass(ManagedMethodHandle method)
{
    return method.method->klass;
}

bool ManagedMethodIsInstance(ManagedMethodHandle method)
{
    return !method.method->IsStatic();
}

bool ManagedMethodIsGeneric(ManagedMethodHandle method)
{
    return (method.method->flags & pravix::kMethodGeneric) != 0;
}

bool ManagedMethodIsInflated(ManagedMethodHandle method)
{
    return (method.method->flags & pravix::kMethodInflated) != 0;
}

ManagedObjectPtr ManagedObjectNew(ManagedClassHandle klass)
{
    // An abstract class or an interface has no instances of its own.
    if (klass->createUninitialized == nullptr)
        return nullptr;
    return klass->createUninitialized();
}

void ManagedObjectRunConstructor(ManagedObjectPtr object)
{
    pravix::Class* klass = object->GetClass();
    if (klass->construct == nullptr)
        pravix::Throw(pravix::NewObject<pravix::MissingMethodException>(pravix::Str("Default constructor not found.")));
    klass->construct(object);
}

void ManagedObjectRunConstructorCatching(ManagedObjectPtr object, ManagedObjectPtr* exception)
{
    *exception = nullptr;
    try
    {
        ManagedObjectRunConstructor(object);
    }
    catch (pravix::Exception* raised)
    {
        *exception = raised;
    }
}

ManagedClassHandle ManagedObjectGetClass(ManagedObjectPtr object)
{
    return object->GetClass();
}

ManagedMethodHandle ManagedObjectGetVirtualMethod(ManagedObjectPtr object, ManagedMethodHandle method)
{
    const pravix::Method* declared = method.method;
    if ((declared->flags & pravix::kMethodVirtual) == 0)
        return method;
    // The most derived method of the same name and parameter types is the override a call runs.
    for (pravix::Class* klass = object->GetClass(); klass != nullptr; klass = klass->parent)
    {
        for (const pravix::Method& candidate : klass->methods)
        {
            if ((candidate.flags & pravix::kMethodVirtual) != 0 && std::strcmp(candidate.name, declared->name) == 0 &&
                candidate.parameters == declared->parameters)
                return ManagedMethodHandle{&candidate, 0};
        }
    }
    return method;
}

ManagedObjectPtr ManagedValueBox(ManagedClassHandle klass, const void* value)
{
    return pravix::Box(klass, value);
}

void* ManagedObjectUnbox(ManagedObjectPtr box)
{
    return reinterpret_cast<char*>(box) + 16;
}

ManagedObjectPtr ManagedStringNew(const char* text)
{
    return pravix::String::FromUTF8(text);
}

ManagedObjectPtr ManagedStringNewLength(const char* text, size_t byteLength)
{
    return pravix::String::FromUTF8(text, byteLength);
}

ManagedObjectPtr NewManagedArray(ManagedClassHandle elementClass, int32_t, int64_t length)
{
    return pravix::ArrayBase::New(elementClass, length);
}

ManagedObjectPtr NewManagedMultiDimensionalArray(ManagedClassHandle elementClass, const int32_t* lengths, int32_t rank)
{
    return pravix::ArrayBase::NewMultiDimensional(elementClass, lengths, rank);
}

int32_t ManagedArrayRank(ManagedObjectPtr array)
{
    return static_cast<pravix::ArrayBase*>(array)->Rank();
}

int32_t ManagedArrayGetLength(ManagedObjectPtr array, int32_t dimension)
{
    return static_cast<pravix::ArrayBase*>(array)->GetLength(dimension);
}

ManagedClassHandle ManagedArrayClassOf(ManagedClassHandle elementClass, int32_t rank)
{
    return elementClass->ArrayClass(rank);
}

ManagedGCHandle ManagedGCHandleNew(ManagedObjectPtr object)
{
    if (object == nullptr)
        return kInvalidManagedGCHandle;
    return pravix::NewHandle(object, pravix::HandleKind::kPinned);
}

ManagedGCHandle ManagedGCHandleNewWeak(ManagedObjectPtr object)
{
    if (object == nullptr)
        return kInvalidManagedGCHandle;
    return pravix::NewHandle(object, pravix::HandleKind::kWeak);
}

ManagedObjectPtr ManagedGCHandleTarget(ManagedGCHandle handle)
{
    if (handle == kInvalidManagedGCHandle)
        return nullptr;
    return pravix::HandleTarget(static_cast<pravix::GCHandle>(handle));
}

void ManagedGCHandleFree(ManagedGCHandle handle)
{
    if (handle != kInvalidManagedGCHandle)
        pravix::FreeHandle(static_cast<pravix::GCHandle>(handle));
}

void ManagedGCCollect()
{
    pravix::CollectGarbage();
}

ManagedThreadHandle ManagedCurrentThread()
{
    return pravix::CurrentThread();
}

ManagedThreadHandle ManagedThreadAttach(ManagedDomainHandle)
{
    return pravix::AttachThread();
}

void ManagedThreadDetach(ManagedThreadHandle thread)
{
    pravix::DetachThread(thread);
}

ManagedLivenessState ManagedLivenessBegin(ManagedClassHandle filter, int32_t maxCount,
                                          ManagedLivenessBatchCallback callback, void* userData,
                                          ManagedLivenessWorldCallback onWorldStop,
                                          ManagedLivenessWorldCallback onWorldStart)
{
    return pravix::LivenessBegin(filter, maxCount, callback, userData, onWorldStop, onWorldStart);
}

void ManagedLivenessFromRoot(ManagedObjectPtr root, ManagedLivenessState state)
{
    pravix::LivenessFromRoot(root, state);
}

void ManagedLivenessFromStatics(ManagedLivenessState state)
{
    pravix::LivenessFromStatics(state);
}

void ManagedLivenessEnd(ManagedLivenessState state)
{
    pravix::LivenessEnd(state);
}

ManagedObjectPtr InvokeManagedMethod(ManagedMethodHandle method, void* target, void** arguments,
                                     ManagedObjectPtr* exception)
{
    *exception = nullptr;
    try
    {
        return method.method->invoker(*method.method, target, arguments);
    }
    catch (pravix::Exception* raised)
    {
        *exception = raised;
        return nullptr;
    }
}
