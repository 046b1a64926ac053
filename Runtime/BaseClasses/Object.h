#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/BaseClasses/ClassTypeRecord.h"
#include "Runtime/BaseClasses/ObjectDefines.h"
#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Containers/DynamicArray.h"

// The transfer backends live in the serialization layer; objects only name them.
class WriteTransfer;
class ReadTransfer;
class PPtrRemapVisitor;
class TypeTreeTransfer;
class ReadSwappedTransfer;
class SafeReadTransfer;

struct ObjectEventNode;

// Awake modes passed to AwakeAfterLoad.
enum AwakeMode : int
{
    kDidLoadFromCode = 0,
    kDidLoadThreaded = 3,
    kInstantiateOrCreateFromCodeAwakeFromLoad = 4,
    kActivateAwakeFromLoad = 8,
};

// Creation modes of Object::Produce.
enum ObjectCreationMode : int
{
    kCreateObjectDefault = 0,
    kCreateObjectFromNonMainThread = 1,
    kCreateObjectDefaultNoLock = 2,
};

// What happened to an object, for its event listeners.
enum ObjectEventKind : int
{
    kObjectEventBecameVisible = 0,
    kObjectEventBecameInvisible = 1,
    kObjectEventDestroy = 2,
    // An animator's skeleton changed: skinned renderers bound to it bind again.
    kObjectEventAnimatorRebind = 3,
};

using ObjectEventCallback = void (*)(void* userData, Object* object, ObjectEventKind eventKind);

// Base of every engine object. The object registry owns each registered object under its instance id
// until it is destroyed; objects are never copied. Objects are used on the main thread except where a
// function says otherwise; the instance-id map is guarded by the object-registry lock.
//
// The virtual operations below are the slots every engine class shares, in this order; classes add
// their own after them. The layout of the first fields is read by the managed layer.
class Object
{
public:
    static constexpr uint32_t kMemLabelMask = 0x7FF;
    static constexpr uint32_t kHideFlagsShift = 13;
    static constexpr uint32_t kHideFlagsMask = 0x7F;
    static constexpr uint32_t kPersistentBit = 1u << 20;
    static constexpr uint32_t kTypeIndexShift = 21;
    static constexpr uint32_t kTypeIndexMask = 0x7FF;
    static constexpr int32_t kUnregisteredTypeIndex = 0x7FF;

    Object(MemLabel label, ObjectCreationMode creationMode);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual ~Object();
    virtual void CleanupBeforeDestroy() {}
    virtual void AwakeAfterLoad(AwakeMode awakeMode) { (void)awakeMode; }
    virtual void PostLoadPrepare() {}
    virtual void CheckConsistency() {}
    virtual void ResetToDefaults() {}
    virtual void SecondaryReset() {}
    virtual const ClassTypeRecord* GetTypeRecord() const { return &s_TypeRecord; }
    virtual const char* GetName() const { return ""; }
    virtual void SetName(const char* name) { (void)name; }
    virtual bool IsExcludedFlag() const { return false; }
    virtual void SetHideFlags(uint32_t flags);
    virtual size_t GetExtraMemoryBytes() const { return 0; }
    virtual void SetManagedObject(void* managedObject);
    virtual bool IsScriptInstance() const { return false; }
    virtual void TransferWrite(WriteTransfer& transfer) { (void)transfer; }
    virtual void TransferRead(ReadTransfer& transfer) { (void)transfer; }
    virtual void TransferRemapPPtrs(PPtrRemapVisitor& transfer) { (void)transfer; }
    virtual void TransferTypeTree(TypeTreeTransfer& transfer) { (void)transfer; }
    virtual void TransferReadSwapped(ReadSwappedTransfer& transfer) { (void)transfer; }
    virtual void TransferSafeRead(SafeReadTransfer& transfer) { (void)transfer; }
    // Told before any of them goes that an unload destroys the object with others, one by one: it need
    // not keep its links to the others consistent for the time between their destructions.
    virtual void WillBeDestroyedWithOthers() {}

    int32_t GetInstanceID() const { return m_InstanceID; }
    uint32_t GetFlagsWord() const { return m_Flags; }
    MemLabel GetMemoryLabel() const { return static_cast<MemLabel>(m_Flags & kMemLabelMask); }
    uint32_t GetHideFlags() const { return (m_Flags >> kHideFlagsShift) & kHideFlagsMask; }
    bool IsPersistent() const { return (m_Flags & kPersistentBit) != 0; }
    int32_t GetRuntimeTypeIndex() const { return static_cast<int32_t>((m_Flags >> kTypeIndexShift) & kTypeIndexMask); }
    bool IsDerivedFrom(const ClassTypeRecord& type) const { return IsDerivedFromIndex(GetRuntimeTypeIndex(), type); }
    void* GetManagedObject() const { return m_ManagedObject; }
    uint64_t GetManagedHandle() const { return m_ManagedHandle; }

    // The class name from the runtime type index; empty when the class is unknown.
    const char* GetClassName() const;

    static const ClassTypeRecord* GetStaticTypeRecord() { return &s_TypeRecord; }
    static const char* GetPPtrTypeString() { return "PPtr<Object>"; }

    // Creation and registration.
    static Object* Produce(const ClassTypeRecord* type, int32_t instanceID, MemLabel label,
                           ObjectCreationMode creationMode);
    static void RegisterNewInstance(Object* object);
    static void RegisterLoadedInstance(Object* object);
    static void RegisterInstanceLocked(Object* object);
    static void SetIsPersistent(Object* object, bool persistent);

    // Destruction.
    static void Unregister(Object* object);
    static void DestroyAndFree(Object* object);
    static void DestroyLocked(Object* object);
    static void DestroyWithoutLock(Object* object);
    static void DeleteUnregistered(Object* object);

    // Event listeners; the list belongs to the thread that owns the object.
    static bool AddEvent(Object* object, ObjectEventCallback callback, void* userData);
    static void RemoveEvent(Object* object, ObjectEventCallback callback, void* userData);
    static bool HasEvent(const Object* object, ObjectEventCallback callback, void* userData);
    static void InvokeEvent(Object* object, ObjectEventKind eventKind);

    // Main-thread walks of the instance-id map.
    static void FindObjectsOfType(const ClassTypeRecord* type, dynamic_array<Object*>& result, bool sort);
    static void FindInstanceIDsOfType(const ClassTypeRecord* type, dynamic_array<int32_t>& result, bool sort);

    static void RegisterObjectClass();
    static ClassTypeRecord* GetStaticTypeRecordForRegistration();
    static int GetOffsetOfInstanceID();

    static ClassTypeRecord s_TypeRecord;

protected:
    void SetRuntimeTypeIndexFromRecord();

private:
    friend struct ObjectRegistryAccess;

    // The steps of Unregister; with lockForMap only leaving the map takes the registry's lock.
    static void UnregisterInSteps(Object* object, bool lockForMap);

    int32_t m_InstanceID;
    uint32_t m_Flags;
    ObjectEventNode* m_EventList;
    uint64_t m_ManagedHandle;
    void* m_ManagedObject;
};

// The object model: the type registry with Object registered in it and the instance-id map, and the
// pool that object event listeners come from. The base classes module makes them first at
// registration and frees them last at shut-down.
void CreateObjectModel();
void DestroyObjectModel();
void CreateEventPool();
void DestroyEventPool();

// Takes the next run-time id without the object-registry lock: main thread only, for records that are
// not objects (scene handles).
int32_t AllocateNextLowestInstanceID();

void LockObjectRegistry();
void UnlockObjectRegistry();

class ObjectRegistryLock
{
public:
    ObjectRegistryLock() { LockObjectRegistry(); }
    ~ObjectRegistryLock() { UnlockObjectRegistry(); }
    ObjectRegistryLock(const ObjectRegistryLock&) = delete;
    ObjectRegistryLock& operator=(const ObjectRegistryLock&) = delete;
};

// Lookups by instance id. See InstanceIDMap.h for the thread rules.
Object* LoadPersistentObject(int32_t instanceID);
Object* ResolvePPtrInstanceID(int32_t instanceID, bool threaded);
enum
{
    kInstanceIDToObjectLocked = 1
};
Object* InstanceIDToObjectThreadSafe(int32_t instanceID, int flags);
bool IsInstanceIDAvailable(int32_t instanceID);
void ClearLoadedInstanceIDs(int32_t* instanceIDs, size_t count);
void DestroyObjectByInstanceID(int32_t instanceID);

// The class name of a persistent class id, or the empty string.
const char* ClassNameFromClassID(int32_t classID);

// Bit mask shared by callbacks that must refuse re-entrant work (bit 0: destruction, bit 2: script messages).
enum ObjectCallbackGuardBits : int32_t
{
    kCallbackGuardDisallowDestruction = 1,
    kCallbackGuardDisallowScriptMessages = 4,
};
int32_t SetObjectCallbackGuard(int32_t value);
int32_t GetObjectCallbackGuard();

// The byte position of the instance id within every native object, for the managed layer.
int GetOffsetOfInstanceIDInCPlusPlusObject();
