#include "managed/ui/raycasters/PhysicsRaycaster.h"

#include <algorithm>

#include "managed/engine/Collider.h"
#include "managed/engine/Collider2D.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Serialization.h"
#include "managed/engine/SpriteRenderer.h"
#include "managed/engine/Transform.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/raycasters/PhysicsQueryCache.h"

UI_CLASS(PhysicsRaycaster, TessalyEngine::UI::RaycasterBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Event/Physics Raycaster");
}
UI_CLASS(Physics2DRaycaster, TessalyEngine::UI::PhysicsRaycaster)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Event/Physics 2D Raycaster");
}

namespace TessalyEngine::UI
{
Camera* PhysicsRaycaster::GetEventCamera()
{
    if (TessalyEngine::Object::AreSame(m_EventCamera, nullptr))
        m_EventCamera = GetGameObject()->GetComponent<Camera>();
    return TessalyEngine::Object::IsAlive(m_EventCamera) ? m_EventCamera.Get() : Camera::GetMain();
}

int32_t PhysicsRaycaster::GetDepth()
{
    Camera* camera = GetEventCamera();
    return TessalyEngine::Object::IsAlive(camera) ? static_cast<int32_t>(camera->GetDepth()) : kNoCameraDepth;
}

int32_t PhysicsRaycaster::GetFinalEventMask()
{
    Camera* camera = GetEventCamera();
    return TessalyEngine::Object::IsAlive(camera) ? camera->GetCullingMask() & m_EventMask : -1;
}

bool PhysicsRaycaster::PointerRay(PointerEventRecord* record, Ray& ray, float& length)
{
    Camera* camera = GetEventCamera();
    if (!TessalyEngine::Object::IsAlive(camera))
        return false;
    const Vector2 position = record->GetScreenPosition();
    ray = camera->ScreenPointToRay(Vector3(position.x, position.y, 0.0f));
    length = camera->GetFarClipPlane() - camera->GetNearClipPlane();
    return true;
}

void PhysicsRaycaster::Raycast(PointerEventRecord* record, ResultList* results)
{
    Ray ray;
    float length = 0.0f;
    PhysicsQueryCache& queries = PhysicsQueryCache::GetInstance();
    if (!PointerRay(record, ray, length) || queries.m_RaycastAll3D == nullptr)
        return;
    const int32_t mask = GetFinalEventMask();
    int32_t count = queries.m_RaycastAll3D(ray, length, mask, m_Hits);
    const int32_t capacity = m_Hits == nullptr ? 0 : m_Hits->Length();
    if (count > capacity)
    {
        // Grown to twice what was needed, so that a count going up by one or two does not allocate again.
        m_Hits = pravix::Array<RaycastHit>::New(std::max<int64_t>(2 * static_cast<int64_t>(count), kMinimumHits));
        count = std::min(queries.m_RaycastAll3D(ray, length, mask, m_Hits), m_Hits->Length());
    }
    if (count <= 0)
        return;
    RaycastHit* begin = m_Hits->Data();
    RaycastHit* end = begin + count;
    if (count > 1)
        std::stable_sort(begin, end, [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    for (RaycastHit* hit = begin; hit != end; ++hit)
    {
        RaycastResult result;
        result.m_GameObject = hit->GetCollider()->GetGameObject();
        result.module = this;
        result.distance = hit->GetDistance();
        result.worldPosition = hit->GetPoint();
        result.worldNormal = hit->GetNormal();
        result.screenPosition = record->GetScreenPosition();
        result.index = static_cast<float>(results->Count());
        results->Add(result);
    }
    // Between casts the kept array holds no colliders, so it keeps none of their objects alive.
    std::fill(begin, end, RaycastHit());
}

void Physics2DRaycaster::Raycast(PointerEventRecord* record, ResultList* results)
{
    Ray ray;
    float length = 0.0f;
    PhysicsQueryCache& queries = PhysicsQueryCache::GetInstance();
    if (!PointerRay(record, ray, length) || queries.m_RayIntersectionAll2D == nullptr)
        return;
    pravix::Array<RaycastHit2D>* hits = queries.m_RayIntersectionAll2D(ray, length, GetFinalEventMask());
    if (hits == nullptr)
        return;
    const Vector3 cameraPosition = GetEventCamera()->GetTransform()->GetPosition();
    for (int32_t i = 0; i < hits->Length(); i++)
    {
        const RaycastHit2D& hit = hits->Data()[i];
        GameObject* hitObject = hit.GetCollider()->GetGameObject();
        SpriteRenderer* sprite = hitObject->GetComponent<SpriteRenderer>();
        const Vector3 point = Vector3::FromVector2(hit.GetPoint());
        RaycastResult result;
        result.m_GameObject = hitObject;
        result.module = this;
        result.distance = Vector3::DistanceBetween(cameraPosition, point);
        result.worldPosition = point;
        result.worldNormal = Vector3::FromVector2(hit.GetNormal());
        result.screenPosition = record->GetScreenPosition();
        result.index = static_cast<float>(results->Count());
        if (TessalyEngine::Object::IsAlive(sprite))
        {
            result.sortingLayer = sprite->GetSortingLayerID();
            result.sortingOrder = sprite->GetSortingOrder();
        }
        results->Add(result);
    }
}
} // namespace TessalyEngine::UI
