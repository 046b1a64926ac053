#pragma once
#include <cstdint>

#include "Runtime/Pravix/ScriptingTypes.h"

class Mesh;
// The device's topology codes; a caller that names them includes the device types.
enum GfxPrimitiveType : int32_t;

// The managed mesh API's arrays: vertex channels and sub-mesh indices copied between a mesh and
// managed arrays of the engine's vector, colour and int32 types. Channels are numbered as the managed
// API numbers them: 0 positions, 1 normals, 2 colours, 3 to 6 texture-coordinate sets 0 to 3, 7
// tangents. Main thread only, like the mesh.
namespace MeshScripting
{
// Colours as 32-bit or float colours by the flag; any other channel as vectors of the dimension (2, 3
// or 4; null for another). The array holds one element per vertex.
ManagedObjectPtr GetChannelArray(const Mesh& mesh, int32_t channel, bool colors32, int32_t dimension);
// Hands the elements (none for a null array) to the channel's setter; channels above 7 and texture
// coordinates of another dimension than 2, 3 or 4 change nothing.
void SetChannelArray(Mesh& mesh, int32_t channel, bool colors32, int32_t dimension, ManagedObjectPtr array,
                     int32_t count);
// The sub-mesh's indices; empty for a sub-mesh the mesh does not have.
ManagedObjectPtr GetIndexArray(const Mesh& mesh, int32_t subMesh);
// Sub-mesh -1 makes the mesh one sub-mesh and sets that one.
void SetIndexArray(Mesh& mesh, int32_t subMesh, ManagedObjectPtr indices, int32_t count, GfxPrimitiveType topology,
                   uint32_t flags);
} // namespace MeshScripting
