#include "Runtime/Graphics/Mesh/MeshModule.h"

#include "Runtime/GfxDevice/DeviceDeclarationsRelease.h"
#include "Runtime/GfxDevice/MeshBatchData.h"
#include "Runtime/GfxDevice/MeshDrawPreparation.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Mesh/MeshRenderNodeData.h"
#include "Runtime/Graphics/Mesh/MeshVertexFormatManager.h"

void RegisterMeshModule()
{
    Mesh::RegisterObjectClass();
    RegisterMeshDrawPreparation(&PrepareMeshNodeDraw);
    RegisterMeshStreamsPreparation(&PrepareMeshNodeStreams);
    RegisterDeviceDeclarationsRelease(&MeshVertexFormatManager::ForgetDeclarations);
}

void CleanupMeshModule()
{
    RegisterMeshDrawPreparation(nullptr);
    RegisterMeshStreamsPreparation(nullptr);
    RegisterDeviceDeclarationsRelease(nullptr);
}

TESSALY_MODULE_REGISTRATION(tessaly_graphics_mesh, &RegisterMeshModule, &CleanupMeshModule);
