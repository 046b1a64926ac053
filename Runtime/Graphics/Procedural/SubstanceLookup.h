#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/Object.h"

// The object of an instance id when it is loaded and a T; never loads. Main thread.
template <class T> T* FindLoadedObject(int32_t instanceID)
{
    if (instanceID == 0)
        return nullptr;
    Object* object = InstanceIDToObjectThreadSafe(instanceID, 0);
    return object != nullptr && object->IsDerivedFrom(*T::GetStaticTypeRecord()) ? static_cast<T*>(object) : nullptr;
}
