#include <cmath>

#include "managed/engine/Collider.h"
#include "managed/engine/Collider2D.h"
#include "managed/engine/Physics.h"
#include "managed/engine/Physics2D.h"
#include "managed/engine/Rigidbody.h"
#include "managed/engine/Rigidbody2D.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
using TessalyEngine::GameObject;
using TessalyEngine::Transform;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

namespace
{
template <class Body> Body* FindBodyOwner(Transform* t)
{
    for (; t != nullptr; t = t->GetParent())
    {
        if (t->GetComponent<KitePanel>() != nullptr)
            return nullptr;
        if (Body* body = t->GetComponent<Body>())
            return body;
    }
    return nullptr;
}

bool OutsideViewport(float v)
{
    return std::isnan(v) || v < 0.0f || v > 1.0f;
}
} // namespace

TessalyEngine::Rigidbody* UICamera::FindBodyOwner3d(Transform* transform)
{
    return FindBodyOwner<TessalyEngine::Rigidbody>(transform);
}

TessalyEngine::Rigidbody2D* UICamera::FindBodyOwner2d(Transform* transform)
{
    return FindBodyOwner<TessalyEngine::Rigidbody2D>(transform);
}

bool UICamera::RaycastUnderPointer(Vector3 screenPoint)
{
    EnsureClassState();
    for (int32_t i = 0; i < eventCameras->count; i++)
    {
        UICamera* camera = eventCameras->GetAt(i).Get();
        if (!KiteTools::GetActive(camera))
            continue;
        if (RaycastCamera(camera, screenPoint))
            return true;
    }
    return false;
}

bool UICamera::RaycastCamera(UICamera* c, Vector3 screenPoint)
{
    TessalyEngine::Camera* camera = c->GetCachedCamera();
    currentCamera = camera;
    const Vector3 viewport = camera->ScreenToViewportPoint(screenPoint);
    if (OutsideViewport(viewport.x) || OutsideViewport(viewport.y))
        return false;
    const TessalyEngine::Ray ray = camera->ScreenPointToRay(screenPoint);
    const int32_t mask = camera->GetCullingMask() & c->eventLayerMask;
    const float distance = c->rayLength > 0.0f ? c->rayLength : camera->GetFarClipPlane() - camera->GetNearClipPlane();
    switch (c->raycastKind)
    {
    case kWorldColliders3d:
        return RaycastWorld3d(c, ray, distance, mask);
    case kUiColliders3d:
        return RaycastUi3d(ray, distance, mask);
    case kWorldColliders2d:
        return RaycastWorld2d(c, ray, mask);
    case kUiColliders2d:
        return RaycastUi2d(ray, mask);
    }
    return false;
}

bool UICamera::RaycastWorld3d(UICamera* c, const TessalyEngine::Ray& ray, float distance, int32_t mask)
{
    if (!TessalyEngine::Physics::Raycast(ray, lastRaycastHit, distance, mask))
        return false;
    lastHitPoint = lastRaycastHit.point;
    rayHitObject = lastRaycastHit.GetCollider()->GetGameObject();
    if (c->toColliderObject)
        return true;
    if (auto* body = FindBodyOwner3d(rayHitObject->GetTransform()))
        rayHitObject = body->GetGameObject();
    return true;
}

bool UICamera::RaycastUi3d(const TessalyEngine::Ray& ray, float distance, int32_t mask)
{
    pravix::Array<TessalyEngine::RaycastHit>* hits = TessalyEngine::Physics::RaycastAll(ray, distance, mask);
    if (hits->Length() > 1)
    {
        for (int32_t h = 0; h < hits->Length(); h++)
        {
            const TessalyEngine::RaycastHit& hit = hits->Data()[h];
            GameObject* candidate = hit.GetCollider()->GetGameObject();
            if (!PassesCandidateFilter(candidate, hit.point))
                continue;
            const int32_t depth = KiteTools::LowestRaycastDepth(candidate);
            if (depth == KiteTools::kNoDepth)
                continue;
            scratchEntry.depth = depth;
            scratchEntry.hit = hit;
            scratchEntry.point = hit.point;
            scratchEntry.target = candidate;
            hitEntries->Add(scratchEntry);
        }
        return TakeVisibleCandidate(false);
    }
    if (hits->Length() == 1)
    {
        const TessalyEngine::RaycastHit& hit = hits->Data()[0];
        GameObject* candidate = hit.GetCollider()->GetGameObject();
        if (!PassesCandidateFilter(candidate, hit.point) || !IsVisibleThroughPanels(hit.point, candidate))
            return false;
        lastRaycastHit = hit;
        lastHitPoint = hit.point;
        rayHitObject = candidate;
        return true;
    }
    return false;
}

bool UICamera::RaycastWorld2d(UICamera* c, const TessalyEngine::Ray& ray, int32_t mask)
{
    float enter = 0.0f;
    if (!uiPlane.IntersectRay(ray, enter))
        return false;
    const Vector3 point = ray.PointAt(enter);
    TessalyEngine::Collider2D* collider = TessalyEngine::Physics2D::OverlapPoint(Vector2(point.x, point.y), mask);
    if (!TessalyEngine::Object::IsAlive(collider))
        return false;
    lastHitPoint = point;
    rayHitObject = collider->GetGameObject();
    if (c->toColliderObject)
        return true;
    if (auto* body = FindBodyOwner2d(rayHitObject->GetTransform()))
        rayHitObject = body->GetGameObject();
    return true;
}

bool UICamera::RaycastUi2d(const TessalyEngine::Ray& ray, int32_t mask)
{
    float enter = 0.0f;
    if (!uiPlane.IntersectRay(ray, enter))
        return false;
    lastHitPoint = ray.PointAt(enter);
    pravix::Array<pravix::Ref<TessalyEngine::Collider2D>>* colliders =
        TessalyEngine::Physics2D::OverlapPointAll(Vector2(lastHitPoint.x, lastHitPoint.y), mask);
    if (colliders->Length() > 1)
    {
        for (int32_t k = 0; k < colliders->Length(); k++)
        {
            GameObject* candidate = colliders->Data()[k]->GetGameObject();
            if (!PassesCandidateFilter(candidate, lastHitPoint))
                continue;
            const int32_t depth = KiteTools::LowestRaycastDepth(candidate);
            if (depth == KiteTools::kNoDepth)
                continue;
            scratchEntry.depth = depth;
            scratchEntry.hit = TessalyEngine::RaycastHit();
            scratchEntry.point = lastHitPoint;
            scratchEntry.target = candidate;
            hitEntries->Add(scratchEntry);
        }
        return TakeVisibleCandidate(true);
    }
    if (colliders->Length() == 1)
    {
        GameObject* candidate = colliders->Data()[0]->GetGameObject();
        if (!PassesCandidateFilter(candidate, lastHitPoint) || !IsVisibleThroughPanels(lastHitPoint, candidate))
            return false;
        rayHitObject = candidate;
        return true;
    }
    return false;
}

bool UICamera::TakeVisibleCandidate(bool keepPlanePoint)
{
    static pravix::Ref<GameGenericListComparison<DepthEntry>> comparison =
        GameGenericListComparison<DepthEntry>::Create(&UICamera::CompareHitDepth);
    hitEntries->Sort(comparison);
    for (int32_t i = 0; i < hitEntries->count; i++)
    {
        const DepthEntry& entry = hitEntries->items->Data()[i];
        if (!IsVisibleThroughPanels(entry))
            continue;
        if (!keepPlanePoint)
        {
            lastRaycastHit = entry.hit;
            lastHitPoint = entry.point;
        }
        rayHitObject = entry.target;
        hitEntries->Clear();
        return true;
    }
    hitEntries->Clear();
    return false;
}

bool UICamera::PassesCandidateFilter(GameObject* candidate, Vector3 point)
{
    if (auto* widget = candidate->GetComponent<KiteWidget>())
    {
        if (!widget->IsVisible())
            return false;
        return !widget->hitCheck || widget->hitCheck->Invoke(point);
    }
    KiteRect* rect = KiteTools::FindComponentUpwards<KiteRect>(candidate);
    return rect == nullptr || rect->GetCumulativeAlpha() >= 0.001f;
}

bool UICamera::IsVisibleThroughPanels(Vector3 worldPoint, GameObject* target)
{
    for (KitePanel* panel = KiteTools::FindComponentUpwards<KitePanel>(target); panel != nullptr;
         panel = panel->GetParentPanel())
    {
        if (!panel->IsVisible(worldPoint))
            return false;
    }
    return true;
}

bool UICamera::IsVisibleThroughPanels(const DepthEntry& entry)
{
    return IsVisibleThroughPanels(entry.point, entry.target.Get());
}

int32_t UICamera::CompareHitDepth(DepthEntry a, DepthEntry b)
{
    return b.depth > a.depth ? 1 : (b.depth < a.depth ? -1 : 0);
}

void UICamera::RefreshPointerTarget(UICameraTouch* record)
{
    if (!RaycastUnderPointer(Vector3(record->pos.x, record->pos.y, 0.0f)))
        rayHitObject = fallbackTarget;
    if (!TessalyEngine::Object::IsAlive(rayHitObject.Get()))
        rayHitObject = eventMirror;
    record->last = record->current;
    record->current = rayHitObject;
    lastPointerPosition = record->pos;
}

bool UICamera::HasEnabledCollider(GameObject* value)
{
    if (!TessalyEngine::Object::IsAlive(value))
        return false;
    if (auto* collider = value->GetComponent<TessalyEngine::Collider>())
        return collider->GetEnabled();
    if (auto* collider2d = value->GetComponent<TessalyEngine::Collider2D>())
        return collider2d->GetEnabled();
    return false;
}
} // namespace Game
