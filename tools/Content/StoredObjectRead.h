#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Transfer/TypeTree.h"

class Object;

// Reads an object's stored data into it over the data's type tree, as the player reads an object of a
// file; references are not resolved. False when the read did not take exactly the data.
bool ReadStoredObject(Object& object, const TypeTree& tree, dynamic_array<uint8_t>& data);
