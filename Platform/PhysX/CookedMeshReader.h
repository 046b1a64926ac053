#pragma once
#include <cstddef>
#include <cstdint>

#include "Platform/PhysX/ConvexMesh.h"
#include "Platform/PhysX/InputStream.h"
#include "Platform/PhysX/TriangleMesh.h"

namespace physx
{
// Reads cooked bytes from outside: every count, size and index is checked against the bytes that are
// there before anything is allocated for it. Null for anything but a whole, valid mesh.
class CookedMeshReader
{
public:
    static TriangleMesh* ReadTriangleMesh(const uint8_t* data, size_t size);
    static ConvexMesh* ReadConvexMesh(const uint8_t* data, size_t size);
    // The whole stream, up to kMaxBytes; false when it holds more.
    static bool ReadAll(PxInputStream& stream, Vector<uint8_t>& bytes);
    static constexpr size_t kMaxBytes = size_t(64) << 20;
};
} // namespace physx
