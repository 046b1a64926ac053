#include "Runtime/Graphics/Mesh/MeshModule.h"

#include "Runtime/Graphics/Mesh/Mesh.h"

void RegisterMeshModule()
{
    Mesh::RegisterObjectClass();
}

TESSALY_MODULE_REGISTRATION(kMeshModule, "tessaly_graphics_mesh", &RegisterMeshModule, nullptr, "tessaly_graphics");
