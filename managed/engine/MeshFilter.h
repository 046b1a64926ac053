#pragma once
#include "managed/engine/Component.h"

namespace TessalyEngine
{
class Mesh;

// TessalyEngine.MeshFilter: the mesh its game object draws.
class MeshFilter : public Component
{
    PRAVIX_OBJECT(MeshFilter, Component)
public:
    MeshFilter() = default;

    // The filter's own copy of its mesh, made on first use.
    Mesh* GetMesh();
    // Null clears the filter's mesh.
    void SetMesh(Mesh* mesh);
};
} // namespace TessalyEngine
