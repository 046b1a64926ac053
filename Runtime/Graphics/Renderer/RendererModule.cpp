#include "Runtime/Graphics/Renderer/RendererModule.h"

#include "Runtime/Graphics/MeshService.h"

#include "Runtime/Graphics/Renderer/MeshFilter.h"
#include "Runtime/Graphics/Renderer/MeshRenderer.h"
#include "Runtime/Graphics/Renderer/Renderer.h"
#include "Runtime/Graphics/Renderer/RendererScene.h"
#include "Runtime/Graphics/Renderer/SkinnedMeshRenderer.h"

void RegisterRendererModule()
{
    Renderer::RegisterObjectClass();
    MeshRenderer::RegisterObjectClass();
    MeshFilter::RegisterObjectClass();
    CreateRendererScene();
    SetSkinnedMeshUpdater(&UpdateAllSkinnedMeshes);
}

void CleanupRendererModule()
{
    SetSkinnedMeshUpdater(nullptr);
    DestroyRendererScene();
}

TESSALY_MODULE_REGISTRATION(kRendererModule, "tessaly_graphics_renderer", &RegisterRendererModule,
                            &CleanupRendererModule, "tessaly_graphics", "tessaly_transform");
