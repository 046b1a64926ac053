#include "Runtime/Graphics/Renderer/RendererModule.h"

#include "Runtime/Graphics/MeshService.h"
#include "Runtime/Graphics/Renderer/CanvasBatchIntermediateRenderer.h"
#include "Runtime/Graphics/Renderer/RectTransformAnimationBinding.h"

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/Renderer/LightmapSettings.h"
#include "Runtime/Graphics/Renderer/MeshFilter.h"
#include "Runtime/Graphics/Renderer/MeshRenderer.h"
#include "Runtime/Graphics/Renderer/Renderer.h"
#include "Runtime/Graphics/Renderer/RendererAnimationBindings.h"
#include "Runtime/Graphics/Renderer/RendererScene.h"
#include "Runtime/Graphics/Renderer/SkinnedMeshRenderer.h"
#include "Runtime/Graphics/Renderer/SpriteRenderer.h"
#include "Runtime/Graphics/Renderer/SpriteVertexWriting.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Transform/RendererMaterialWriter.h"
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

// Writes go to the renderer's own material instance, made on the first write.
class RendererMaterialWriterOfRenderers : public RendererMaterialWriter
{
public:
    int32_t GetPropertyID(const char* name) override { return FastPropertyName::IdFromName(name); }
    int32_t GetMaterialCount(Tessaly::Component& renderer) override
    {
        return static_cast<Renderer&>(renderer).GetMaterialCount();
    }
    void SetFloat(Tessaly::Component& renderer, int32_t index, int32_t propertyID, float value) override
    {
        if (Material* material = Instance(renderer, index))
            material->SetFloatProperty(propertyID, value);
    }
    void SetVectorComponent(Tessaly::Component& renderer, int32_t index, int32_t propertyID, int32_t component,
                            float value) override
    {
        if (Material* material = Instance(renderer, index))
            material->SetColorComponent(propertyID, component, value);
    }
    void SetScaleOffsetComponent(Tessaly::Component& renderer, int32_t index, int32_t propertyID, int32_t component,
                                 float value) override
    {
        if (Material* material = Instance(renderer, index))
            material->SetTextureScaleOffsetComponent(propertyID, component, value);
    }

private:
    static Material* Instance(Tessaly::Component& renderer, int32_t index)
    {
        return static_cast<Renderer&>(renderer).GetInstantiatedMaterial(index, kMaterialInstanceNone);
    }
};
RendererMaterialWriterOfRenderers s_MaterialWriter;
} // namespace

void RegisterRendererModule()
{
    // Classes register once per process; the rest starts again after a clean-up.
    static bool classesRegistered = false;
    if (!classesRegistered)
    {
        Renderer::RegisterObjectClass();
        MeshRenderer::RegisterObjectClass();
        SkinnedMeshRenderer::RegisterObjectClass();
        MeshFilter::RegisterObjectClass();
        SpriteRenderer::RegisterObjectClass();
        LightmapSettings::RegisterObjectClass();
        RegisterSpriteVertexLayouts();
        classesRegistered = true;
    }
    RegisterRendererAnimationBindings();
    RegisterRectTransformAnimationBinding();
    CreateRendererScene();
    CanvasBatchIntermediateRenderer::CreatePool();
    SetSkinnedMeshUpdater(&UpdateAllSkinnedMeshes);
    SetRendererVisibility(&s_Visibility);
    SetRendererMaterialWriter(&s_MaterialWriter);
}

void CleanupRendererModule()
{
    UnregisterRendererAnimationBindings();
    UnregisterRectTransformAnimationBinding();
    SetSkinnedMeshUpdater(nullptr);
    if (GetRendererVisibility() == &s_Visibility)
        SetRendererVisibility(nullptr);
    if (GetRendererMaterialWriter() == &s_MaterialWriter)
        SetRendererMaterialWriter(nullptr);
    DestroyRendererScene();
    CanvasBatchIntermediateRenderer::DestroyPool();
}

TESSALY_MODULE_REGISTRATION(tessaly_graphics_renderer, &RegisterRendererModule, &CleanupRendererModule);
