#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/OpenAddressingMap.h"

class Object;

// The global map from instance id to object. Every access takes the object-registry lock: objects are
// produced and registered on loading threads too, so an unlocked read on the main thread could meet a
// table being rebuilt. The lock is recursive and uncontended on the main thread in the common case.
using InstanceIDMap = OpenAddressingMap<int32_t, Object*, InstanceIDKeyTraits>;

constexpr size_t kInstanceIDMapInitialBuckets = 0x20000;

// The object registry's map, or null before the object model's initialise step and after clean-up.
// Callers hold the object-registry lock.
InstanceIDMap* GetInstanceIDMapLocked();

// The run-time id counter. The next id is counter - 2; ids are never reused, so once the counter would
// pass the most negative id no further run-time ids are handed out (0 is returned after an error).
int32_t GetInstanceIDCounter();
// Tests only: moves the counter, e.g. close to exhaustion.
void SetInstanceIDCounterForTesting(int32_t counter);
