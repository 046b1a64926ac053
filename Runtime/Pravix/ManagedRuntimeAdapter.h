#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Pravix/ScriptingTypes.h"

// The engine's one door to the managed runtime: each function forwards to one runtime operation,
// without checks; null checks belong to the composite operations and to the callers.

void RegisterInternalCall(const char* name, const void* function);
// The full signature first, then the part before its first "("; null when neither is registered.
const void* ResolveInternalCall(const char* signature);

ManagedDomainHandle ManagedCurrentDomain();
ManagedImageHandle ManagedCorlibImage();
const char* ManagedImageGetName(ManagedImageHandle image);
// The image of the assembly of that file name in the domain; null when it cannot be opened.
ManagedImageHandle ManagedDomainOpenAssembly(ManagedDomainHandle domain, const char* fileName);

ManagedClassHandle ManagedClassFromName(ManagedImageHandle image, const char* nameSpace, const char* name);
ManagedImageHandle ManagedClassGetImage(ManagedClassHandle klass);
const char* ManagedClassGetAssemblyName(ManagedClassHandle klass);
const char* ManagedClassGetName(ManagedClassHandle klass);
const char* ManagedClassGetNamespace(ManagedClassHandle klass);
ManagedClassHandle ManagedClassGetParent(ManagedClassHandle klass);
ManagedClassHandle ManagedClassGetDeclaringClass(ManagedClassHandle klass);
bool ManagedClassIsSubclassOf(ManagedClassHandle a, ManagedClassHandle b);
bool ManagedClassHasParent(ManagedClassHandle a, ManagedClassHandle b);
bool ManagedClassIsValueType(ManagedClassHandle klass);
bool ManagedClassIsEnum(ManagedClassHandle klass);
bool ManagedClassIsAbstract(ManagedClassHandle klass);
bool ManagedClassIsInterface(ManagedClassHandle klass);
bool ManagedClassIsGeneric(ManagedClassHandle klass);
bool ManagedClassIsInflated(ManagedClassHandle klass);
uint32_t ManagedClassGetFlags(ManagedClassHandle klass);
int32_t ManagedClassInstanceSize(ManagedClassHandle klass);
int32_t ManagedClassArrayElementSize(ManagedClassHandle klass);
int32_t ManagedArrayClassElementSize(ManagedClassHandle arrayClass);
ManagedTypeHandle ManagedClassEnumBaseType(ManagedClassHandle enumClass);
ManagedTypeHandle ManagedClassGetType(ManagedClassHandle klass);
ManagedClassHandle ManagedClassFromType(ManagedTypeHandle type);
ManagedObjectPtr ManagedClassGetSystemType(ManagedClassHandle klass);
ManagedClassHandle ManagedClassFromSystemType(ManagedObjectPtr systemType);

int32_t ManagedTypeGetKind(ManagedTypeHandle type);
// A heap copy of the type's name; the caller frees it with free().
char* ManagedTypeGetName(ManagedTypeHandle type);
ManagedClassHandle ManagedTypeGetClassOrElementClass(ManagedTypeHandle type);

void ManagedClassGetMethods(ManagedClassHandle klass, dynamic_array<ManagedMethodHandle>& out);
void ManagedClassGetFields(ManagedClassHandle klass, dynamic_array<ManagedFieldHandle>& out);
void ManagedClassGetNestedClasses(ManagedClassHandle klass, dynamic_array<ManagedClassHandle>& out);
ManagedFieldHandle ManagedClassGetFieldByName(ManagedClassHandle klass, const char* name);

bool ManagedClassHasAttribute(ManagedClassHandle klass, ManagedClassHandle attribute);
bool ManagedFieldHasAttribute(ManagedFieldHandle field, ManagedClassHandle attribute);
bool ManagedMethodHasAttribute(ManagedMethodHandle method, ManagedClassHandle attribute);

const char* ManagedFieldGetName(ManagedFieldHandle field);
ManagedTypeHandle ManagedFieldGetType(ManagedFieldHandle field);
ManagedClassHandle ManagedFieldGetParent(ManagedFieldHandle field);
int32_t ManagedFieldGetOffset(ManagedFieldHandle field);
uint32_t ManagedFieldGetFlags(ManagedFieldHandle field);
// Copies the value of a static field (an enum's named literal values are static literal fields of
// the enum's class, of the enum's size) to out, which holds at least the field's size.
void ManagedFieldGetStaticValue(ManagedFieldHandle field, void* out);
// Stores value into a reference field of the object when the field holds comparand, atomically;
// returns what the field held before.
ManagedObjectPtr ManagedFieldCompareExchangeReference(ManagedObjectPtr object, ManagedFieldHandle field,
                                                      ManagedObjectPtr value, ManagedObjectPtr comparand);

const char* ManagedMethodGetName(ManagedMethodHandle method);
int32_t ManagedMethodParameterCount(ManagedMethodHandle method);
ManagedTypeHandle ManagedMethodGetParameterType(ManagedMethodHandle method, int32_t index);
ManagedTypeHandle ManagedMethodGetReturnType(ManagedMethodHandle method);
ManagedClassHandle ManagedMethodGetClass(ManagedMethodHandle method);
bool ManagedMethodIsInstance(ManagedMethodHandle method);
bool ManagedMethodIsGeneric(ManagedMethodHandle method);
bool ManagedMethodIsInflated(ManagedMethodHandle method);

// A new object with every field zero and no constructor run; null for a class that cannot have instances
// (abstract, or an interface).
ManagedObjectPtr ManagedObjectNew(ManagedClassHandle klass);
// Runs the parameterless constructor; a managed exception propagates to the managed caller.
void ManagedObjectRunConstructor(ManagedObjectPtr object);
// The same, handing a raised exception out instead.
void ManagedObjectRunConstructorCatching(ManagedObjectPtr object, ManagedObjectPtr* exception);
ManagedClassHandle ManagedObjectGetClass(ManagedObjectPtr object);
ManagedMethodHandle ManagedObjectGetVirtualMethod(ManagedObjectPtr object, ManagedMethodHandle method);

ManagedObjectPtr ManagedValueBox(ManagedClassHandle klass, const void* value);
void* ManagedObjectUnbox(ManagedObjectPtr box);

ManagedObjectPtr ManagedStringNew(const char* text);
ManagedObjectPtr ManagedStringNewLength(const char* text, size_t byteLength);
// Strings and arrays are read where the runtime lays them out (its own asserts hold the offsets): a
// string's length at byte 16 and its units from byte 20, an array's length at byte 24 and its elements
// from byte 32. Inline, as serialization reads them for every field.
inline const char16_t* ManagedStringChars(ManagedObjectPtr string)
{
    return reinterpret_cast<const char16_t*>(reinterpret_cast<const char*>(string) + 20);
}
inline int32_t ManagedStringLength(ManagedObjectPtr string)
{
    return *reinterpret_cast<const int32_t*>(reinterpret_cast<const char*>(string) + 16);
}

ManagedObjectPtr NewManagedArray(ManagedClassHandle elementClass, int32_t elementSize, int64_t length);
// A zero-filled array of rank lengths (row-major, lower bounds 0); rank 1 is the vector form.
ManagedObjectPtr NewManagedMultiDimensionalArray(ManagedClassHandle elementClass, const int32_t* lengths, int32_t rank);
ManagedClassHandle ManagedArrayClassOf(ManagedClassHandle elementClass, int32_t rank);
// The element count over all dimensions; 0 for null.
inline int32_t ManagedArrayLength(ManagedObjectPtr array)
{
    return array == nullptr ? 0 : *reinterpret_cast<const int32_t*>(reinterpret_cast<const char*>(array) + 24);
}
int32_t ManagedArrayRank(ManagedObjectPtr array);
int32_t ManagedArrayGetLength(ManagedObjectPtr array, int32_t dimension);
inline void* ManagedArrayElementAddress(ManagedObjectPtr array, int32_t index, int32_t elementSize)
{
    return reinterpret_cast<char*>(array) + 32 + static_cast<ptrdiff_t>(index) * elementSize;
}
inline void ManagedArraySetReference(ManagedObjectPtr array, int32_t index, ManagedObjectPtr value)
{
    *static_cast<ManagedObjectPtr*>(ManagedArrayElementAddress(array, index, sizeof(void*))) = value;
}
inline ManagedObjectPtr ManagedArrayGetReference(ManagedObjectPtr array, int32_t index)
{
    return *static_cast<ManagedObjectPtr*>(ManagedArrayElementAddress(array, index, sizeof(void*)));
}

// A pinned handle (the invalid handle for null); the target (null for the invalid handle); free
// (nothing for the invalid handle).
ManagedGCHandle ManagedGCHandleNew(ManagedObjectPtr object);
ManagedGCHandle ManagedGCHandleNewWeak(ManagedObjectPtr object);
ManagedObjectPtr ManagedGCHandleTarget(ManagedGCHandle handle);
void ManagedGCHandleFree(ManagedGCHandle handle);
// A full collection; finalizers then run on the finalizer thread.
void ManagedGCCollect();

ManagedThreadHandle ManagedCurrentThread();
ManagedThreadHandle ManagedThreadAttach(ManagedDomainHandle domain);
void ManagedThreadDetach(ManagedThreadHandle thread);

// Reachability walk over managed objects whose class derives from the filter class: each is reported
// once per walk to the batch callback, at most maxCount at a time. No collection runs between Begin and
// End; the world-stop callback runs at Begin and the world-start callback at End.
using ManagedLivenessBatchCallback = void (*)(ManagedObjectPtr* objects, int32_t count, void* userData);
using ManagedLivenessWorldCallback = void (*)();
ManagedLivenessState ManagedLivenessBegin(ManagedClassHandle filter, int32_t maxCount,
                                          ManagedLivenessBatchCallback callback, void* userData,
                                          ManagedLivenessWorldCallback onWorldStop,
                                          ManagedLivenessWorldCallback onWorldStart);
void ManagedLivenessFromRoot(ManagedObjectPtr root, ManagedLivenessState state);
void ManagedLivenessFromStatics(ManagedLivenessState state);
void ManagedLivenessEnd(ManagedLivenessState state);

struct ManagedInvocation;
// The runtime's direct invoke: the method's result (boxed for value types, null for void); a raised
// managed exception goes to the exception out and the result is null.
ManagedObjectPtr InvokeManagedMethod(ManagedMethodHandle method, void* target, void** arguments,
                                     ManagedObjectPtr* exception);
