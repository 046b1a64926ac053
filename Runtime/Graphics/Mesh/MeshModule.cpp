#include "Runtime/Graphics/Mesh/MeshModule.h"

#include "Runtime/GfxDevice/MeshBatchData.h"
#include "Runtime/GfxDevice/MeshDrawPreparation.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Mesh/MeshRenderNodeData.h"

void RegisterMeshModule()
{
    Mesh::RegisterObjectClass();
    RegisterMeshDrawPreparation(&PrepareMeshNodeDraw);
    RegisterMeshStreamsPreparation(&PrepareMeshNodeStreams);
}

void CleanupMeshModule()
{
    RegisterMeshDrawPreparation(nullptr);
    RegisterMeshStreamsPreparation(nullptr);
}

TESSALY_MODULE_REGISTRATION(tessaly_graphics_mesh, &RegisterMeshModule, &CleanupMeshModule);
