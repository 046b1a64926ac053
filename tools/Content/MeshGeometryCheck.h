#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Transfer/TypeTree.h"

// Whether a Mesh's stored data reads back whole: the engine's read drops what is inconsistent (indices past
// the vertex count, sub-meshes outside the index buffer, vertex data that is not its layout's size, ...)
// with an error in the log and goes on, so a source that would lose geometry is refused with that error.
// Main thread.
bool CheckStoredMeshGeometry(const TypeTree& tree, dynamic_array<uint8_t>& data, std::string& reason);
