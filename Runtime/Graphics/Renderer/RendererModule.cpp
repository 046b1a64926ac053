#include "Runtime/Graphics/Renderer/RendererModule.h"

#include "Runtime/Graphics/Renderer/CanvasBatchIntermediateRenderer.h"
#include "Runtime/Graphics/Renderer/MeshFilter.h"
#include "Runtime/Graphics/Renderer/MeshRenderer.h"
#include "Runtime/Graphics/Renderer/Renderer.h"
#include "Runtime/Graphics/Renderer/RendererScene.h"

void RegisterRendererModule()
{
    Renderer::RegisterObjectClass();
    MeshRenderer::RegisterObjectClass();
    MeshFilter::RegisterObjectClass();
    CreateRendererScene();
    CanvasBatchIntermediateRenderer::CreatePool();
}

void CleanupRendererModule()
{
    DestroyRendererScene();
    CanvasBatchIntermediateRenderer::DestroyPool();
}

TESSALY_MODULE_REGISTRATION(kRendererModule, "tessaly_graphics_renderer", &RegisterRendererModule,
                            &CleanupRendererModule, "tessaly_graphics", "tessaly_transform");
