#include "Runtime/Graphics/Renderer/RendererModule.h"

#include "Runtime/Graphics/MeshService.h"
#include "Runtime/Graphics/Renderer/CanvasBatchIntermediateRenderer.h"
#include "Runtime/Graphics/Renderer/RectTransformAnimationBinding.h"

#include "Runtime/Graphics/Renderer/LightmapSettings.h"
#include "Runtime/Graphics/Renderer/MeshFilter.h"
#include "Runtime/Graphics/Renderer/MeshRenderer.h"
#include "Runtime/Graphics/Renderer/Renderer.h"
#include "Runtime/Graphics/Renderer/RendererAnimationBindings.h"
#include "Runtime/Graphics/Renderer/RendererScene.h"
#include "Runtime/Graphics/Renderer/SkinnedMeshRenderer.h"
#include "Runtime/Graphics/Renderer/SpriteRenderer.h"
#include "Runtime/Graphics/Renderer/SpriteVertexWriting.h"
#include "Runtime/Transform/RendererVisibility.h"

namespace
{
class RendererVisibilityOfRenderers : public RendererVisibility
{
public:
    const ClassTypeRecord* GetRendererType() override { return Renderer::GetStaticTypeRecord(); }
    bool IsVisible(Tessaly::Component& renderer) override
    {
        return static_cast<Renderer&>(renderer).IsVisibleInScene();
    }
};
RendererVisibilityOfRenderers s_Visibility;
} // namespace

void RegisterRendererModule()
{
    Renderer::RegisterObjectClass();
    MeshRenderer::RegisterObjectClass();
    MeshFilter::RegisterObjectClass();
    SpriteRenderer::RegisterObjectClass();
    LightmapSettings::RegisterObjectClass();
    RegisterSpriteVertexLayouts();
    RegisterRendererAnimationBindings();
    RegisterRectTransformAnimationBinding();
    CreateRendererScene();
    CanvasBatchIntermediateRenderer::CreatePool();
    SetSkinnedMeshUpdater(&UpdateAllSkinnedMeshes);
    SetRendererVisibility(&s_Visibility);
}

void CleanupRendererModule()
{
    UnregisterRendererAnimationBindings();
    UnregisterRectTransformAnimationBinding();
    SetSkinnedMeshUpdater(nullptr);
    if (GetRendererVisibility() == &s_Visibility)
        SetRendererVisibility(nullptr);
    DestroyRendererScene();
    CanvasBatchIntermediateRenderer::DestroyPool();
}

TESSALY_MODULE_REGISTRATION(tessaly_graphics_renderer, &RegisterRendererModule, &CleanupRendererModule);
