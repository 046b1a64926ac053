#include "managed/game/uitoolkit/dragging/KiteDragResizeWidget.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/events/UICameraMessages.h"
#include "managed/game/uitoolkit/math/KiteMath.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(KiteDragResizeWidget, TessalyEngine::PravixBehaviour)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Interaction/Drag-Resize Widget");
    using Game::KiteDragResizeWidget;
}

namespace Game
{
using TessalyEngine::Ray;
using TessalyEngine::Transform;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

void KiteDragResizeWidget::OnDragStart()
{
    if (widget == nullptr)
        return;
    pravix::Array<Vector3>* corners = widget->GetWorldCorners();
    m_Plane.SetFromPoints((*corners)[0], (*corners)[1], (*corners)[3]);
    const Ray ray = UICamera::GetCurrentRay();
    float distance = 0.0f;
    if (!m_Plane.IntersectRay(ray, distance))
        return;
    m_StartHit = ray.PointAt(distance);
    m_StartLocalPosition = widget->GetCachedTransform()->GetLocalPosition();
    m_StartWidth = widget->GetWidth();
    m_StartHeight = widget->GetHeight();
    m_Resizing = true;
}

void KiteDragResizeWidget::OnDrag(Vector2)
{
    if (!m_Resizing || widget == nullptr)
        return;
    const Ray ray = UICamera::GetCurrentRay();
    float distance = 0.0f;
    if (!m_Plane.IntersectRay(ray, distance))
        return;
    Transform* t = widget->GetCachedTransform();
    t->SetLocalPosition(m_StartLocalPosition);
    widget->SetWidth(m_StartWidth);
    widget->SetHeight(m_StartHeight);
    // Moving the transform by the pointer's world travel measures that travel in the parent's axes.
    t->SetPosition(Vector3::Add(t->GetPosition(), Vector3::Sub(ray.PointAt(distance), m_StartHit)));
    const Vector3 local = Vector3::Sub(t->GetLocalPosition(), m_StartLocalPosition);
    t->SetLocalPosition(m_StartLocalPosition);
    KiteMath::ResizeWidget(widget.Get(), static_cast<KitePivot>(pivot), local.x, local.y, minimumWidth, minimumHeight,
                           maximumWidth, maximumHeight);
    if (refreshAnchors)
        widget->BroadcastMessage(UICameraMessages::UpdateAnchors());
}
} // namespace Game
