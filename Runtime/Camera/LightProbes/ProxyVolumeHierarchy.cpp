#include "Runtime/Camera/LightProbes/ProxyVolumeHierarchy.h"

#include <algorithm>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Graphics/Renderer/Renderer.h"
#include "Runtime/Transform/Transform.h"

namespace proxyvolumehierarchydetail
{
// Renderers whose bounds have no size add nothing.
constexpr float kMinSquaredExtent = 1.1920929e-7f;

// Stops when visit answers true.
template <class Visit> bool Walk(GameObject& gameObject, Visit& visit)
{
    if (!gameObject.IsActiveInHierarchy())
        return false;
    for (size_t i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Tessaly::Component& component = gameObject.GetComponentAtIndex(i);
        if (!component.IsDerivedFrom(*Renderer::GetStaticTypeRecord()))
            continue;
        Renderer& renderer = static_cast<Renderer&>(component);
        if (!renderer.GetEnabled() || (renderer.m_RendererData.lightProbeUsage & RendererData::kLightProbeUsageMask) !=
                                          RendererData::kUseProxyVolume)
            continue;
        if (visit(renderer))
            return true;
    }
    const Tessaly::Component* transform = gameObject.FindTransform();
    if (transform == nullptr)
        return false;
    for (Transform* child : static_cast<const Transform*>(transform)->GetChildren())
    {
        if (child->GetGameObjectPtr() != nullptr && Walk(*child->GetGameObjectPtr(), visit))
            return true;
    }
    return false;
}

void Grow(MinMaxAABB& box, bool& any, const Vector3f& point)
{
    if (!any)
    {
        box = MinMaxAABB(point, point);
        any = true;
        return;
    }
    box.m_Min =
        Vector3f(std::min(box.m_Min.x, point.x), std::min(box.m_Min.y, point.y), std::min(box.m_Min.z, point.z));
    box.m_Max =
        Vector3f(std::max(box.m_Max.x, point.x), std::max(box.m_Max.y, point.y), std::max(box.m_Max.z, point.z));
}

template <class Visit> void ForEachProxyRenderer(GameObject& root, Visit visit)
{
    Walk(root, visit);
}

MinMaxAABB AroundPoint(const Vector3f& centre)
{
    const Vector3f half(0.5f, 0.5f, 0.5f);
    return MinMaxAABB(centre - half, centre + half);
}
} // namespace proxyvolumehierarchydetail

namespace pvhd = proxyvolumehierarchydetail;

MinMaxAABB ProxyRenderersLocalBox(GameObject& root, const Matrix4x4f& worldToLocal)
{
    MinMaxAABB box;
    bool any = false;
    pvhd::ForEachProxyRenderer(root,
                               [&](Renderer& renderer)
                               {
                                   const AABB local = renderer.GetLocalAABB();
                                   if (SqrMagnitude(local.m_Extent) <= pvhd::kMinSquaredExtent)
                                       return false;
                                   Matrix4x4f toVolume = worldToLocal;
                                   toVolume.MultiplyInPlace(renderer.m_RendererData.worldMatrix);
                                   Vector3f corners[8];
                                   GetCorners(local, corners);
                                   toVolume.TransformPoints(corners, sizeof(Vector3f), corners, sizeof(Vector3f), 8);
                                   for (const Vector3f& corner : corners)
                                       pvhd::Grow(box, any, corner);
                                   return false;
                               });
    return any ? box : pvhd::AroundPoint(Vector3f(0.0f, 0.0f, 0.0f));
}

MinMaxAABB ProxyRenderersWorldBox(GameObject& root)
{
    MinMaxAABB box;
    bool any = false;
    pvhd::ForEachProxyRenderer(root,
                               [&](Renderer& renderer)
                               {
                                   const AABB world = renderer.GetWorldAABB();
                                   if (SqrMagnitude(world.m_Extent) <= pvhd::kMinSquaredExtent)
                                       return false;
                                   pvhd::Grow(box, any, world.GetMin());
                                   pvhd::Grow(box, any, world.GetMax());
                                   return false;
                               });
    if (any)
        return box;
    const Tessaly::Component* transform = root.FindTransform();
    return pvhd::AroundPoint(transform != nullptr ? static_cast<const Transform*>(transform)->GetPosition()
                                                  : Vector3f(0.0f, 0.0f, 0.0f));
}

int32_t ProxyRenderersStartHint(GameObject& root)
{
    int32_t hint = -1;
    pvhd::ForEachProxyRenderer(root,
                               [&](Renderer& renderer)
                               {
                                   hint = renderer.m_RendererData.probeCacheIndex;
                                   return true;
                               });
    return hint;
}
