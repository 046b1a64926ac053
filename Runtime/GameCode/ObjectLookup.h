#pragma once
#include <cstdint>

class Object;

// The live object with the instance id, or null; objects that are only on disk are not loaded.
Object* FindLiveObject(int32_t instanceID);
