#include "Runtime/Graphics/Mesh/MeshModule.h"

#include "Runtime/Graphics/Mesh/Mesh.h"

void RegisterMeshModule()
{
    Mesh::RegisterObjectClass();
}
