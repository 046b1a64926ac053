#include "Runtime/Graphics/Renderer/BaseRenderer.h"

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Graphics/CurrentCameraService.h"

void BaseRenderer::RefreshTransformInfoIfDirty()
{
    if (!transformDirty && !boundsDirty)
        return;
    UpdateTransformInfo();
    transformDirty = false;
    boundsDirty = false;
}

AABB BaseRenderer::GetWorldAABB()
{
    RefreshTransformInfoIfDirty();
    return m_RendererData.worldAABB;
}

AABB BaseRenderer::GetLocalAABB()
{
    RefreshTransformInfoIfDirty();
    return m_RendererData.localAABB;
}

const Tessaly::Component* BaseRenderer::GetComponent() const
{
    if (GetRendererType() > kLastComponentRendererType)
        return nullptr;
    return dynamic_cast<const Tessaly::Component*>(this);
}

void BaseRenderer::InvokeVisibleCallbacks()
{
    // Only the component types and the first intermediate ones have lists.
    const uint32_t type = GetRendererType();
    if (type >= EngineCallbacks::kRendererTypeListCount)
        return;
    Matrix4x4f worldToCamera = Matrix4x4f::identity;
    Camera* camera = nullptr;
    CurrentCameraService* cameras = GetCurrentCameraService();
    if (cameras != nullptr && cameras->HasCurrentCamera())
        camera = cameras->GetCurrentCameraView(worldToCamera);
    BaseRenderer* const self = this;
    InvokeRendererCallbackList(EngineCallbacks::Get().visibleRenderersOfType[type], &self, 1, camera, worldToCamera);
}

void InvokeRendererCallbackList(VisibleRenderersCallbackList& list, BaseRenderer* const* renderers, size_t count,
                                Camera* camera, const Matrix4x4f& worldToCamera)
{
    list.Invoke(renderers, count, camera, worldToCamera);
}
