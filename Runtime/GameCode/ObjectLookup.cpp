#include "Runtime/GameCode/ObjectLookup.h"

#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/BaseClasses/Object.h"

Object* FindLiveObject(int32_t instanceID)
{
    if (instanceID == 0)
        return nullptr;
    ObjectRegistryLock lock;
    InstanceIDMap* map = GetInstanceIDMapLocked();
    if (map == nullptr)
        return nullptr;
    Object* const* found = map->Find(instanceID);
    return found != nullptr ? *found : nullptr;
}
