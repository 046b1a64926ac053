#include "Runtime/BaseClasses/Object.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <new>

#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/BaseClasses/ManagedObjectService.h"
#include "Runtime/BaseClasses/ObjectTransferService.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/PersistentManagerService.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Allocator/FixedBlockPool.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/EngineMutex.h"

struct ObjectEventNode
{
    void* userData;
    ObjectEventNode* next;
    ObjectEventCallback callback;
    std::atomic<int32_t> referenceCount;
};

namespace objectdetail
{
constexpr int32_t kFirstInstanceIDCounter = -10;

// The innermost of the object locks: taken after the persistent manager's (PersistentManager.h states
// the order), never before one of them.
EngineMutex& RegistryLock()
{
    static EngineMutex s_Lock;
    return s_Lock;
}

InstanceIDMap* s_InstanceIDMap = nullptr;
int32_t s_InstanceIDCounter = kFirstInstanceIDCounter;
std::atomic<int32_t> s_CallbackGuard{0};

// Listeners of different objects may be added and released on different threads; the pool is shared.
FixedBlockPool* s_EventPool = nullptr;
EngineMutex* s_EventPoolLock = nullptr;

// Counter step shared by the locked and unlocked paths; the caller decides the locking.
int32_t TakeNextInstanceID()
{
    if (s_InstanceIDCounter < INT_MIN + 2)
    {
        ErrorString("All run-time instance ids are in use; no further objects can be registered.");
        return 0;
    }
    s_InstanceIDCounter -= 2;
    return s_InstanceIDCounter;
}

void ReleaseEventNode(ObjectEventNode* node)
{
    if (node->referenceCount.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    node->~ObjectEventNode();
    ScopedMutexLock lock(*s_EventPoolLock);
    s_EventPool->Deallocate(node);
}

// The registered objects again, by their runtime type index: a sorted search for a type walks only its derived
// range, not every object and asset. Each entry mirrors the one under the same id in s_InstanceIDMap.
InstanceIDMap* s_ByType[Object::kTypeIndexMask + 1] = {};

InstanceIDMap* TypeBucket(int32_t runtimeTypeIndex)
{
    InstanceIDMap*& bucket = s_ByType[runtimeTypeIndex];
    if (bucket == nullptr)
    {
        void* memory = AllocateWithLabel(sizeof(InstanceIDMap), 16, kMemBaseObject, 0, __FILE__, __LINE__);
        if (memory != nullptr)
            bucket = new (memory) InstanceIDMap(InstanceIDMap::kMinBuckets, kMemSTL);
    }
    return bucket;
}

void DestroyTypeBuckets()
{
    for (InstanceIDMap*& bucket : s_ByType)
    {
        if (bucket == nullptr)
            continue;
        bucket->~InstanceIDMap();
        FreeWithLabel(bucket, kMemBaseObject);
        bucket = nullptr;
    }
}

void InsertLocked(Object* object)
{
    if (s_InstanceIDMap == nullptr)
        return;
    Object** stored = s_InstanceIDMap->FindOrInsert(object->GetInstanceID(), object);
    // An id already taken keeps its first object, and so does its type's entry.
    if (stored != nullptr && *stored == object)
    {
        if (InstanceIDMap* bucket = TypeBucket(object->GetRuntimeTypeIndex()))
            bucket->FindOrInsert(object->GetInstanceID(), object);
    }
}

void EraseLocked(int32_t instanceID)
{
    if (s_InstanceIDMap == nullptr)
        return;
    if (Object* const* stored = s_InstanceIDMap->Find(instanceID))
    {
        if (InstanceIDMap* bucket = s_ByType[(*stored)->GetRuntimeTypeIndex()])
            bucket->Erase(instanceID);
    }
    s_InstanceIDMap->Erase(instanceID);
}

// Every registered object of the type or one derived from it, by id; the caller holds the registry lock.
template <class Function> void ForEachOfTypeLocked(const ClassTypeRecord& type, Function&& function)
{
    const uint32_t first = static_cast<uint32_t>(type.runtimeTypeIndex);
    const uint32_t end = std::min(first + static_cast<uint32_t>(type.descendantCount), Object::kTypeIndexMask + 1);
    for (uint32_t index = first; index < end; index++)
    {
        if (const InstanceIDMap* bucket = s_ByType[index])
            bucket->ForEach(function);
    }
}

Object* LookupLocked(int32_t instanceID)
{
    if (s_InstanceIDMap == nullptr)
        return nullptr;
    Object* const* found = s_InstanceIDMap->Find(instanceID);
    return found != nullptr ? *found : nullptr;
}

Object* Lookup(int32_t instanceID)
{
    ScopedMutexLock lock(RegistryLock());
    return LookupLocked(instanceID);
}

void FreeObject(Object* object)
{
    const MemLabel label = object->GetMemoryLabel();
    object->~Object();
    FreeWithLabel(object, label);
}
} // namespace objectdetail

void CreateObjectModel()
{
    using namespace objectdetail;
    CreateGlobalTypeRegistry(Object::GetStaticTypeRecordForRegistration());
    Object::RegisterObjectClass();
    void* memory = AllocateWithLabel(sizeof(InstanceIDMap), 16, kMemBaseObject, 0, __FILE__, __LINE__);
    if (memory != nullptr)
    {
        ScopedMutexLock lock(RegistryLock());
        s_InstanceIDMap = new (memory) InstanceIDMap(kInstanceIDMapInitialBuckets, kMemSTL);
    }
    SetTransferObjectService(&GetObjectModelTransferService());
}

void DestroyObjectModel()
{
    using namespace objectdetail;
    if (GetTransferObjectService() == &GetObjectModelTransferService())
        SetTransferObjectService(nullptr);
    {
        ScopedMutexLock lock(RegistryLock());
        if (s_InstanceIDMap != nullptr)
        {
            s_InstanceIDMap->~InstanceIDMap();
            FreeWithLabel(s_InstanceIDMap, kMemBaseObject);
            s_InstanceIDMap = nullptr;
            DestroyTypeBuckets();
        }
    }
    DestroyGlobalTypeRegistry();
}

void CreateEventPool()
{
    using namespace objectdetail;
    void* poolMemory = AllocateWithLabel(sizeof(FixedBlockPool), 16, kMemManager, 0, __FILE__, __LINE__);
    void* lockMemory = AllocateWithLabel(sizeof(EngineMutex), 16, kMemManager, 0, __FILE__, __LINE__);
    if (poolMemory == nullptr || lockMemory == nullptr)
    {
        FreeWithLabel(poolMemory, kMemManager);
        FreeWithLabel(lockMemory, kMemManager);
        return;
    }
    s_EventPool = new (poolMemory) FixedBlockPool(sizeof(ObjectEventNode), 4096, kMemPoolAlloc, 16);
    s_EventPoolLock = new (lockMemory) EngineMutex();
}

void DestroyEventPool()
{
    using namespace objectdetail;
    if (s_EventPool == nullptr)
        return;
    s_EventPool->~FixedBlockPool();
    FreeWithLabel(s_EventPool, kMemManager);
    s_EventPoolLock->~EngineMutex();
    FreeWithLabel(s_EventPoolLock, kMemManager);
    s_EventPool = nullptr;
    s_EventPoolLock = nullptr;
}

ClassTypeRecord Object::s_TypeRecord;

Object::Object(MemLabel label, ObjectCreationMode creationMode)
    : m_InstanceID(0), m_Flags((static_cast<uint32_t>(label) & kMemLabelMask) | 0xFFE00000u), m_EventList(nullptr),
      m_ManagedHandle(0), m_ManagedObject(nullptr)
{
    (void)creationMode;
}

Object::~Object() = default;

void Object::SetHideFlags(uint32_t flags)
{
    m_Flags = (m_Flags & ~(kHideFlagsMask << kHideFlagsShift)) | ((flags & kHideFlagsMask) << kHideFlagsShift);
}

void Object::SetManagedObject(void* managedObject)
{
    ManagedObjectService* service = GetManagedObjectService();
    if (managedObject != nullptr)
    {
        m_ManagedHandle = service != nullptr ? service->NewPinnedHandle(managedObject) : 0;
        m_ManagedObject = managedObject;
        return;
    }
    if (m_ManagedObject == nullptr)
        return;
    if (service != nullptr)
    {
        service->ClearCachedNativePointer(m_ManagedObject);
        service->FreeHandle(m_ManagedHandle);
    }
    m_ManagedHandle = 0;
    m_ManagedObject = nullptr;
}

const char* Object::GetClassName() const
{
    const ClassTypeRecord* record = GetTypeRegistry().FindTypeByRuntimeIndex(GetRuntimeTypeIndex());
    return record != nullptr ? record->name : "";
}

void Object::SetRuntimeTypeIndexFromRecord()
{
    const uint32_t index = static_cast<uint32_t>(GetTypeRecord()->runtimeTypeIndex) & kTypeIndexMask;
    m_Flags = (m_Flags & ~(kTypeIndexMask << kTypeIndexShift)) | (index << kTypeIndexShift);
}

ClassTypeRecord* Object::GetStaticTypeRecordForRegistration()
{
    return &s_TypeRecord;
}

void Object::RegisterObjectClass()
{
    ClassRegistration registration;
    registration.name = "Object";
    registration.classID = 0;
    registration.size = static_cast<int32_t>(sizeof(Object));
    registration.isAbstract = 1;
    registration.staticRecord = &s_TypeRecord;
    GetTypeRegistry().RegisterClass(registration);
}

Object* Object::Produce(const ClassTypeRecord* type, int32_t instanceID, MemLabel label,
                        ObjectCreationMode creationMode)
{
    using namespace objectdetail;
    if (type == nullptr || type->factory == nullptr)
        return nullptr;
    Object* object = type->factory(label, creationMode);
    if (object == nullptr)
        return nullptr;
    if (instanceID != 0)
    {
        object->m_InstanceID = instanceID;
        object->SetRuntimeTypeIndexFromRecord();
        if (creationMode == kCreateObjectDefault)
        {
            ScopedMutexLock lock(RegistryLock());
            InsertLocked(object);
        }
        else if (creationMode == kCreateObjectDefaultNoLock)
            InsertLocked(object);
        return object;
    }
    if (creationMode == kCreateObjectDefaultNoLock)
    {
        object->m_InstanceID = TakeNextInstanceID();
        object->SetRuntimeTypeIndexFromRecord();
        if (object->m_InstanceID != 0)
            InsertLocked(object);
    }
    else
        RegisterNewInstance(object);
    if (object->m_InstanceID == 0)
    {
        FreeObject(object);
        return nullptr;
    }
    return object;
}

void Object::RegisterNewInstance(Object* object)
{
    using namespace objectdetail;
    ScopedMutexLock lock(RegistryLock());
    object->m_InstanceID = TakeNextInstanceID();
    object->SetRuntimeTypeIndexFromRecord();
    if (object->m_InstanceID != 0)
        InsertLocked(object);
}

void Object::RegisterLoadedInstance(Object* object)
{
    object->SetRuntimeTypeIndexFromRecord();
    objectdetail::InsertLocked(object);
}

void Object::RegisterInstanceLocked(Object* object)
{
    ScopedMutexLock lock(objectdetail::RegistryLock());
    objectdetail::InsertLocked(object);
}

void Object::SetIsPersistent(Object* object, bool persistent)
{
    if (persistent)
        object->m_Flags |= kPersistentBit;
    else
        object->m_Flags &= ~kPersistentBit;
}

void Object::Unregister(Object* object)
{
    UnregisterInSteps(object, false);
}

void Object::UnregisterInSteps(Object* object, bool lockForMap)
{
    if (object->m_EventList != nullptr)
    {
        InvokeEvent(object, kObjectEventDestroy);
        ObjectEventNode* node = object->m_EventList;
        object->m_EventList = nullptr;
        while (node != nullptr)
        {
            ObjectEventNode* next = node->next;
            objectdetail::ReleaseEventNode(node);
            node = next;
        }
    }
    if (lockForMap)
    {
        ScopedMutexLock lock(objectdetail::RegistryLock());
        objectdetail::EraseLocked(object->m_InstanceID);
    }
    else
        objectdetail::EraseLocked(object->m_InstanceID);
    object->CleanupBeforeDestroy();
    object->m_InstanceID = 0;
    if (object->m_ManagedObject != nullptr)
        object->SetManagedObject(nullptr);
}

void Object::DestroyAndFree(Object* object)
{
    if (object == nullptr)
        return;
    if (object->IsPersistent())
    {
        if (PersistentManagerService* service = GetPersistentManagerService())
            service->ForgetInstanceID(object->m_InstanceID, true);
    }
    DestroyLocked(object);
}

// Only leaving the instance-ID map holds the registry's lock. The listeners, the clean-up and the
// destructor run outside it: they may look up or load other objects, which takes the persistent
// manager's locks, and a loading thread holds those while it waits for the registry's.
void Object::DestroyLocked(Object* object)
{
    if (object == nullptr)
        return;
    UnregisterInSteps(object, true);
    objectdetail::FreeObject(object);
}

void Object::DestroyWithoutLock(Object* object)
{
    Unregister(object);
    objectdetail::FreeObject(object);
}

void Object::DeleteUnregistered(Object* object)
{
    objectdetail::FreeObject(object);
}

bool Object::AddEvent(Object* object, ObjectEventCallback callback, void* userData)
{
    using namespace objectdetail;
    if (s_EventPool == nullptr)
        return false;
    void* memory;
    {
        ScopedMutexLock lock(*s_EventPoolLock);
        memory = s_EventPool->Allocate();
    }
    if (memory == nullptr)
        return false;
    ObjectEventNode* node = new (memory) ObjectEventNode;
    node->userData = userData;
    node->next = object->m_EventList;
    node->callback = callback;
    node->referenceCount.store(1);
    object->m_EventList = node;
    return true;
}

void Object::RemoveEvent(Object* object, ObjectEventCallback callback, void* userData)
{
    for (ObjectEventNode** link = &object->m_EventList; *link != nullptr; link = &(*link)->next)
    {
        ObjectEventNode* node = *link;
        if (node->callback == callback && node->userData == userData)
        {
            *link = node->next;
            objectdetail::ReleaseEventNode(node);
            return;
        }
    }
}

bool Object::HasEvent(const Object* object, ObjectEventCallback callback, void* userData)
{
    for (const ObjectEventNode* node = object->m_EventList; node != nullptr; node = node->next)
    {
        if (node->callback == callback && node->userData == userData)
            return true;
    }
    return false;
}

// Every node is pinned for the walk; a node whose count is back to 1 was removed from the list meanwhile
// and is skipped. Nodes added during the walk sit before the starting head and are not reached.
void Object::InvokeEvent(Object* object, ObjectEventKind eventKind)
{
    ObjectEventNode* head = object->m_EventList;
    for (ObjectEventNode* node = head; node != nullptr; node = node->next)
        node->referenceCount.fetch_add(1, std::memory_order_acq_rel);
    ObjectEventNode* node = head;
    while (node != nullptr)
    {
        if (node->referenceCount.load(std::memory_order_acquire) > 1)
            node->callback(node->userData, object, eventKind);
        ObjectEventNode* next = node->next;
        objectdetail::ReleaseEventNode(node);
        node = next;
    }
}

// Sorted, the result is the same whichever map gives it, so the type's own entries do; unsorted, it keeps the
// order of the whole map.
void Object::FindObjectsOfType(const ClassTypeRecord* type, dynamic_array<Object*>& result, bool sort)
{
    using namespace objectdetail;
    if (type == nullptr)
        return;
    if (!sort)
    {
        ScopedMutexLock lock(RegistryLock());
        if (s_InstanceIDMap != nullptr)
            s_InstanceIDMap->ForEach(
                [&result, type](int32_t, Object* object)
                {
                    if (object != nullptr && object->IsDerivedFrom(*type))
                        result.push_back(object);
                });
        return;
    }
    // A registered object's key is its id, so the found are sorted by their keys without reading each object again.
    struct Found
    {
        int32_t instanceID;
        Object* object;
    };
    dynamic_array<Found> found(kMemTempAlloc);
    {
        ScopedMutexLock lock(RegistryLock());
        if (s_InstanceIDMap == nullptr)
            return;
        ForEachOfTypeLocked(*type,
                            [&found, type](int32_t instanceID, Object* object)
                            {
                                if (object != nullptr && object->IsDerivedFrom(*type))
                                    found.push_back(Found{instanceID, object});
                            });
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.instanceID < b.instanceID; });
    const size_t given = result.size();
    for (const Found& each : found)
        result.push_back(each.object);
    if (given != 0)
        std::sort(result.begin(), result.end(),
                  [](const Object* a, const Object* b) { return a->GetInstanceID() < b->GetInstanceID(); });
}

void Object::FindInstanceIDsOfType(const ClassTypeRecord* type, dynamic_array<int32_t>& result, bool sort)
{
    using namespace objectdetail;
    if (type == nullptr)
        return;
    {
        ScopedMutexLock lock(RegistryLock());
        if (s_InstanceIDMap == nullptr)
            return;
        const auto add = [&result, type](int32_t instanceID, Object* object)
        {
            if (object != nullptr && object->IsDerivedFrom(*type))
                result.push_back(instanceID);
        };
        if (sort)
            ForEachOfTypeLocked(*type, add);
        else
            s_InstanceIDMap->ForEach(add);
    }
    if (sort)
        std::sort(result.begin(), result.end());
}

int32_t AllocateNextLowestInstanceID()
{
    return objectdetail::TakeNextInstanceID();
}

void LockObjectRegistry()
{
    objectdetail::RegistryLock().Lock();
}

void UnlockObjectRegistry()
{
    objectdetail::RegistryLock().Unlock();
}

InstanceIDMap* GetInstanceIDMapLocked()
{
    return objectdetail::s_InstanceIDMap;
}

int32_t GetInstanceIDCounter()
{
    ScopedMutexLock lock(objectdetail::RegistryLock());
    return objectdetail::s_InstanceIDCounter;
}

void SetInstanceIDCounterForTesting(int32_t counter)
{
    ScopedMutexLock lock(objectdetail::RegistryLock());
    objectdetail::s_InstanceIDCounter = counter;
}

Object* DereferencePPtr(int32_t instanceID)
{
    if (instanceID == 0)
        return nullptr;
    if (Object* object = objectdetail::Lookup(instanceID))
        return object;
    return LoadPersistentObject(instanceID);
}

Object* LoadPersistentObject(int32_t instanceID)
{
    if (instanceID <= 0)
        return nullptr;
    PersistentManagerService* service = GetPersistentManagerService();
    return service != nullptr ? service->LoadObject(instanceID) : nullptr;
}

Object* ResolvePPtrInstanceID(int32_t instanceID, bool threaded)
{
    if (!threaded)
        return DereferencePPtr(instanceID);
    PersistentManagerService* service = GetPersistentManagerService();
    if (service != nullptr)
        return service->ResolveForThreadedLoad(instanceID);
    return instanceID != 0 ? objectdetail::Lookup(instanceID) : nullptr;
}

Object* InstanceIDToObjectThreadSafe(int32_t instanceID, int flags)
{
    if ((flags & kInstanceIDToObjectLocked) == 0)
        return DereferencePPtr(instanceID);
    if (Object* object = objectdetail::Lookup(instanceID))
        return object;
    PersistentManagerService* service = GetPersistentManagerService();
    return service != nullptr ? service->FindObjectOfRunningLoad(instanceID) : nullptr;
}

bool IsInstanceIDAvailable(int32_t instanceID)
{
    if (objectdetail::Lookup(instanceID) != nullptr)
        return true;
    PersistentManagerService* service = GetPersistentManagerService();
    return service != nullptr && service->CanLoadInstanceID(instanceID);
}

void ClearLoadedInstanceIDs(int32_t* instanceIDs, size_t count)
{
    using namespace objectdetail;
    ScopedMutexLock lock(RegistryLock());
    if (s_InstanceIDMap == nullptr)
        return;
    for (size_t i = 0; i < count; i++)
    {
        if (s_InstanceIDMap->Find(instanceIDs[i]) != nullptr)
            instanceIDs[i] = 0;
    }
}

void DestroyObjectByInstanceID(int32_t instanceID)
{
    if (PersistentManagerService* service = GetPersistentManagerService())
        service->ForgetInstanceID(instanceID, false);
    Object::DestroyLocked(objectdetail::Lookup(instanceID));
}

int32_t SetObjectCallbackGuard(int32_t value)
{
    return objectdetail::s_CallbackGuard.exchange(value);
}

int32_t GetObjectCallbackGuard()
{
    return objectdetail::s_CallbackGuard.load();
}

int GetOffsetOfInstanceIDInCPlusPlusObject()
{
    return Object::GetOffsetOfInstanceID();
}

int Object::GetOffsetOfInstanceID()
{
    const Object probe(kMemBaseObject, kCreateObjectDefault);
    return static_cast<int>(reinterpret_cast<const char*>(&probe.m_InstanceID) - reinterpret_cast<const char*>(&probe));
}
