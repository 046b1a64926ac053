#pragma once
#include "Runtime/BaseClasses/Component.h"
#include "Runtime/Graphics/Renderer/BaseRenderer.h"
#include "Runtime/Graphics/Renderer/Renderer.h"

// A component renderer for culling tests: what it hears of OnWillRenderObject and whether the renderer
// scene was rendering then.
class WillRenderTestRenderer : public Tessaly::Component, public BaseRenderer
{
    TESSALY_DECLARE_OBJECT_CLASS(WillRenderTestRenderer)

public:
    WillRenderTestRenderer(MemLabel label, ObjectCreationMode creationMode)
        : Tessaly::Component(label, creationMode), BaseRenderer(1)
    {
    }
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    int32_t GetMaterialID(int) const override { return 0; }
    void UpdateTransformInfo() override {}

    int willRenderCalls = 0;
    int callsOutsideRendering = 0;
};

// A renderer component whose local bounds the test sets: what the light-probe proxy volumes gather.
class BoxTestRenderer : public Renderer
{
    TESSALY_DECLARE_OBJECT_CLASS(BoxTestRenderer)

public:
    BoxTestRenderer(MemLabel label, ObjectCreationMode creationMode) : Renderer(label, creationMode, kMeshRendererType)
    {
    }

    AABB box = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.5f, 0.5f, 0.5f));

protected:
    void UpdateLocalAABB() override { m_RendererData.localAABB = box; }
};

// For the test start-up, before the classes are numbered.
void RegisterCameraTestClasses();
