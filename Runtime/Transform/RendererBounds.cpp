#include "Runtime/Transform/RendererBounds.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Core/Math/MatrixKernels.h"
#include "Runtime/Transform/RendererService.h"
#include "Runtime/Transform/Transform.h"

namespace
{
using RendererServiceSlot = ModuleServiceSlot<RendererService>;
}

bool GetRendererBoundsInTransformSpace(GameObject* gameObject, AABB& result)
{
    result = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
    RendererService* service = RendererServiceSlot::Get();
    const ClassTypeRecord* rendererType = service != nullptr ? service->GetRendererType() : nullptr;
    if (gameObject == nullptr || rendererType == nullptr)
        return false;
    Tessaly::Component* renderer = gameObject->GetComponentOfType(*rendererType);
    if (renderer == nullptr)
        return false;
    if (service->HasDirtyFlags(*renderer))
    {
        service->UpdateTransformInfo(*renderer);
        service->ClearDirtyFlags(*renderer);
    }
    const AABB local = service->GetLocalBounds(*renderer);
    if (local.m_Extent.x == 0.0f && local.m_Extent.y == 0.0f && local.m_Extent.z == 0.0f)
        return false;
    Transform* transform = service->GetEffectiveTransform(*renderer);
    if (transform == nullptr)
        return false;
    const Matrix4x4f worldToLocal = transform->GetWorldToLocalMatrix();
    const Matrix4x4f world = service->GetWorldMatrix(*renderer);
    Matrix4x4f toTransform;
    MultiplyMatrices4x4(worldToLocal.m_Data, world.m_Data, toTransform.m_Data);
    result = TransformBoundingBox(local, toTransform);
    return true;
}
