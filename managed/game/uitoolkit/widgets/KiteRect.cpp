#include "managed/game/uitoolkit/widgets/KiteRect.h"

#include <cmath>

#include "managed/engine/Vector3.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(KiteRect::AnchorPoint, pravix::Object) {}

GAME_CLASS(KiteRect, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::Transform;
using TessalyEngine::Vector3;

namespace
{
Vector3 IntoParentSpace(Transform* parent, Vector3 world)
{
    return parent == nullptr ? world : parent->InverseTransformPoint(world);
}

int32_t NearestOffset(float value)
{
    return static_cast<int32_t>(std::floor(value + 0.5f));
}
} // namespace

Vector3 KiteRect::AnchorPoint::GetReferencePoint(Transform* parent)
{
    if (TessalyEngine::Object::IsAlive(rect.Get()))
    {
        pravix::Array<Vector3>* corners = rect->GetWorldCorners();
        const Vector3 low = IntoParentSpace(parent, (*corners)[0]);
        const Vector3 high = IntoParentSpace(parent, (*corners)[2]);
        return Vector3(low.x + (high.x - low.x) * relative, low.y + (high.y - low.y) * relative, 0.0f);
    }
    return IntoParentSpace(parent, target->GetPosition());
}

float KiteRect::AnchorPoint::GetHorizontalReference(Transform* parent)
{
    return GetReferencePoint(parent).x;
}

float KiteRect::AnchorPoint::GetVerticalReference(Transform* parent)
{
    return GetReferencePoint(parent).y;
}

void KiteRect::AnchorPoint::SetHorizontal(Transform* parent, float localX)
{
    absolute = NearestOffset(localX - GetHorizontalReference(parent));
}

void KiteRect::AnchorPoint::SetVertical(Transform* parent, float localY)
{
    absolute = NearestOffset(localY - GetVerticalReference(parent));
}

KiteRect::KiteRect()
    : leftAnchor(pravix::New<AnchorPoint>(0.0f)), rightAnchor(pravix::New<AnchorPoint>(1.0f)),
      bottomAnchor(pravix::New<AnchorPoint>(0.0f)), topAnchor(pravix::New<AnchorPoint>(1.0f))
{
}

float KiteRect::GetCumulativeAlpha()
{
    KiteRect* above = GetParentRect();
    return above == nullptr ? GetAlpha() : GetAlpha() * above->GetCumulativeAlpha();
}

KiteRect* KiteRect::GetParentRect()
{
    if (!m_ParentRectFound)
    {
        m_ParentRectFound = true;
        for (Transform* t = GetCachedTransform()->GetParent(); t != nullptr; t = t->GetParent())
        {
            if (auto* rect = t->GetComponent<KiteRect>())
            {
                m_ParentRect = rect;
                break;
            }
        }
    }
    return m_ParentRect.Get();
}

pravix::Array<Vector3>* KiteRect::GetWorldCorners()
{
    pravix::Array<Vector3>* corners = GetLocalCorners();
    Transform* transform = GetCachedTransform();
    for (Vector3& corner : *corners)
        corner = transform->TransformPoint(corner);
    return corners;
}

bool KiteRect::IsAnchored()
{
    return (leftAnchor->IsAlive() || rightAnchor->IsAlive() || bottomAnchor->IsAlive() || topAnchor->IsAlive()) &&
           CanBeAnchored();
}

void KiteRect::UpdateAnchors()
{
    if (!IsAnchored())
        return;
    Transform* transform = GetCachedTransform();
    Transform* parent = transform->GetParent();
    // Edges in the parent's space, the rect's own rotation and scale aside, as the anchors measure them.
    const Vector3 position = transform->GetLocalPosition();
    pravix::Array<Vector3>* corners = GetLocalCorners();
    float left = position.x + (*corners)[0].x;
    float bottom = position.y + (*corners)[0].y;
    float right = position.x + (*corners)[2].x;
    float top = position.y + (*corners)[2].y;
    if (leftAnchor->IsAlive())
        left = leftAnchor->GetHorizontalReference(parent) + static_cast<float>(leftAnchor->absolute);
    if (rightAnchor->IsAlive())
        right = rightAnchor->GetHorizontalReference(parent) + static_cast<float>(rightAnchor->absolute);
    if (bottomAnchor->IsAlive())
        bottom = bottomAnchor->GetVerticalReference(parent) + static_cast<float>(bottomAnchor->absolute);
    if (topAnchor->IsAlive())
        top = topAnchor->GetVerticalReference(parent) + static_cast<float>(topAnchor->absolute);
    ApplyAnchoredEdges(left, bottom, right, top);
}

void KiteRect::ParentChanged()
{
    m_ParentRect = nullptr;
    m_ParentRectFound = false;
    UpdateAnchors();
}

TessalyEngine::GameObject* KiteRect::GetCachedGameObject()
{
    if (!m_CachedGameObject)
        m_CachedGameObject = GetGameObject();
    return m_CachedGameObject.Get();
}

Transform* KiteRect::GetCachedTransform()
{
    if (!m_CachedTransform)
        m_CachedTransform = GetTransform();
    return m_CachedTransform.Get();
}
} // namespace Game
