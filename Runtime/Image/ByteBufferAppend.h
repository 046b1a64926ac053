#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"

// Appends bytes for the encoders: the capacity grows to the larger of what is needed and 1.5 times
// the old one. False when the buffer could not grow.
bool AppendToByteBuffer(dynamic_array<uint8_t>& buffer, const void* data, size_t size);
