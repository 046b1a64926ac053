#include "Runtime/Graphics/Mesh/MeshModule.h"

#include "Runtime/GfxDevice/MeshDrawPreparation.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Mesh/MeshRenderNodeData.h"

void RegisterMeshModule()
{
    Mesh::RegisterObjectClass();
    RegisterMeshDrawPreparation(&PrepareMeshNodeDraw);
}

void CleanupMeshModule()
{
    RegisterMeshDrawPreparation(nullptr);
}

TESSALY_MODULE_REGISTRATION(kMeshModule, "tessaly_graphics_mesh", &RegisterMeshModule, &CleanupMeshModule,
                            "tessaly_graphics");
