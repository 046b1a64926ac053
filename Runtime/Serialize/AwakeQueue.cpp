#include "Runtime/Serialize/AwakeQueue.h"

#include <algorithm>

#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Serialize/PersistentScriptingService.h"

namespace awakequeuedetail
{
bool IsOrDerives(const ClassTypeRecord& type, const char* name)
{
    const ClassTypeRecord* base = FindTypeByName(name, false);
    return base != nullptr && IsDerivedFrom(type, *base);
}

bool Is(const ClassTypeRecord& type, const char* name)
{
    const ClassTypeRecord* record = FindTypeByName(name, false);
    return record != nullptr && &type == record;
}

// The queued object while it is still registered. A consistency check may destroy queued objects (a
// duplicate transform merged away), and an awake may destroy others: their items are skipped.
Object* StillRegistered(const AwakeQueue::Item& item)
{
    ObjectRegistryLock registry;
    InstanceIDMap* map = GetInstanceIDMapLocked();
    Object** found = map != nullptr ? map->Find(item.instanceID) : nullptr;
    return found != nullptr && *found == item.object ? item.object : nullptr;
}

void CheckConsistencyOf(const std::vector<AwakeQueue::Item>& items)
{
    for (const AwakeQueue::Item& item : items)
    {
        if (Object* object = StillRegistered(item))
            object->CheckConsistency();
    }
}
} // namespace awakequeuedetail

int AwakeQueue::GetBucket(const ClassTypeRecord& type)
{
    using namespace awakequeuedetail;
    if (PersistentScriptingService* scripting = GetPersistentScriptingService())
    {
        const int bucket = scripting->GetAwakeBucket(type);
        if (bucket != PersistentScriptingService::kNoAwakeBucket)
            return bucket;
    }
    if (IsOrDerives(type, "Transform"))
        return 2;
    if (Is(type, "PravixBehaviour"))
        return 13;
    if (Is(type, "GameObject"))
        return 1;
    if (Is(type, "Animator"))
        return 12;
    if (Is(type, "Rigidbody") || Is(type, "Rigidbody2D"))
        return 9;
    if (IsOrDerives(type, "Collider2D"))
        return 10;
    if (Is(type, "Canvas"))
        return 8;
    if (IsOrDerives(type, "Component"))
        return 11;
    if (IsOrDerives(type, "GameManager"))
        return 0;
    if (Is(type, "Material"))
        return 5;
    if (Is(type, "Shader"))
        return 4;
    if (IsOrDerives(type, "Texture"))
        return 3;
    return 7;
}

void AwakeQueue::Reserve(size_t count)
{
    for (int bucket = 1; bucket < kBucketCount; bucket++)
        m_Buckets[bucket].reserve(m_Buckets[bucket].size() + count);
}

void AwakeQueue::Add(Object& object)
{
    const ClassTypeRecord* type = object.GetTypeRecord();
    m_Buckets[GetBucket(*type)].push_back(Item{&object, object.GetInstanceID(), type});
}

void AwakeQueue::RegisterObjects()
{
    ObjectRegistryLock lock;
    for (const std::vector<Item>& bucket : m_Buckets)
    {
        for (const Item& item : bucket)
            Object::RegisterInstanceLocked(item.object);
    }
}

void AwakeQueue::AwakeBucket(int bucket, AwakeMode awakeMode)
{
    std::vector<Item>& items = m_Buckets[bucket];
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.instanceID < b.instanceID; });
    const int32_t guard = bucket == 1 ? SetObjectCallbackGuard(kCallbackGuardDisallowScriptMessages) : 0;
    for (const Item& item : items)
    {
        // An object destroyed by an earlier awake is skipped.
        if (Object* object = DereferencePPtr(item.instanceID))
            object->AwakeAfterLoad(awakeMode);
    }
    if (bucket == 1)
        SetObjectCallbackGuard(guard);
}

void AwakeQueue::AwakeAll()
{
    for (int bucket = 0; bucket < kBucketCount; bucket++)
        AwakeBucket(bucket, kDidLoadThreaded);
}

void AwakeQueue::CheckConsistencyOfAll()
{
    using namespace awakequeuedetail;
    // Transforms before game objects, as for an activation: a transform its game object lost is listed
    // again before the game object looks for one.
    CheckConsistencyOf(m_Buckets[2]);
    CheckConsistencyOf(m_Buckets[1]);
    for (int bucket = 0; bucket < kBucketCount; bucket++)
    {
        if (bucket != 1 && bucket != 2)
            CheckConsistencyOf(m_Buckets[bucket]);
    }
}

void AwakeQueue::AwakeForActivation(AwakeMode awakeMode, bool checkConsistency)
{
    using namespace awakequeuedetail;
    // Transforms are checked before their game objects: a transform that its game object does not list
    // is attached again first, so that the game object's check finds it instead of adding another, and
    // the game object's merge of extra transforms works on repaired hierarchy links.
    if (checkConsistency)
    {
        CheckConsistencyOf(m_Buckets[2]);
        CheckConsistencyOf(m_Buckets[1]);
    }
    for (int bucket = 0; bucket < kBucketCount; bucket++)
    {
        std::vector<Item>& items = m_Buckets[bucket];
        if (bucket == 13)
        {
            PersistentScriptingService* scripting = GetPersistentScriptingService();
            auto order = [scripting](const Item& item)
            { return scripting != nullptr ? scripting->GetExecutionOrder(item.instanceID, *item.type) : 0; };
            std::stable_sort(items.begin(), items.end(),
                             [&order](const Item& a, const Item& b)
                             {
                                 const int orderA = order(a);
                                 const int orderB = order(b);
                                 return orderA != orderB ? orderA < orderB : a.instanceID > b.instanceID;
                             });
        }
        if (checkConsistency && bucket != 1 && bucket != 2)
            CheckConsistencyOf(items);
        for (const Item& item : items)
        {
            if (Object* object = StillRegistered(item))
                object->AwakeAfterLoad(awakeMode);
        }
    }
}

void AwakeQueue::Clear()
{
    for (std::vector<Item>& bucket : m_Buckets)
        std::vector<Item>().swap(bucket);
}
