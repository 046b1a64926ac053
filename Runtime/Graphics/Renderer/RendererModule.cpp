#include "Runtime/Graphics/Renderer/RendererModule.h"

#include "Runtime/Graphics/Renderer/Renderer.h"
#include "Runtime/Graphics/Renderer/RendererScene.h"

void RegisterRendererModule()
{
    Renderer::RegisterObjectClass();
    CreateRendererScene();
}

void CleanupRendererModule()
{
    DestroyRendererScene();
}

TESSALY_MODULE_REGISTRATION(kRendererModule, "tessaly_graphics_renderer", &RegisterRendererModule,
                            &CleanupRendererModule, "tessaly_graphics", "tessaly_transform");
