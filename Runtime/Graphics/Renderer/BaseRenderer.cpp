#include "Runtime/Graphics/Renderer/BaseRenderer.h"

#include "Runtime/BaseClasses/Component.h"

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
