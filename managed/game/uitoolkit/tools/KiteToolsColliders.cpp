#include "Platform/Pravix/Cast.h"
#include "managed/engine/Bounds.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/math/KiteMath.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
using TessalyEngine::BoxCollider;
using TessalyEngine::BoxCollider2D;
using TessalyEngine::GameObject;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;
using TessalyEngine::Vector4;

namespace
{
bool IsWholeWidget(Vector4 region)
{
    return region.x == 0.0f && region.y == 0.0f && region.z == 1.0f && region.w == 1.0f;
}

TessalyEngine::Bounds WidgetsBelow(GameObject* gameObject, bool includeInactive)
{
    TessalyEngine::Transform* transform = gameObject->GetTransform();
    return KiteMath::RelativeWidgetBounds(transform, transform, includeInactive, true);
}

void MarkAutoFit(GameObject* gameObject)
{
    if (KiteWidget* widget = gameObject->GetComponent<KiteWidget>())
        widget->autoFitCollider = true;
}
} // namespace

void KiteTools::EnsureWidgetCollider(GameObject* gameObject, bool includeInactive)
{
    if (gameObject == nullptr)
        return;
    if (TessalyEngine::Collider* collider = gameObject->GetComponent<TessalyEngine::Collider>())
    {
        if (auto* box = pravix::As<BoxCollider>(collider))
            FitBoxCollider(box, includeInactive);
        return;
    }
    if (BoxCollider2D* box = gameObject->GetComponent<BoxCollider2D>())
    {
        FitBoxCollider2D(box, includeInactive);
        return;
    }
    UICamera* eventCamera = UICamera::FindCameraForLayer(gameObject->GetLayer());
    if (eventCamera != nullptr && (eventCamera->raycastKind == UICamera::kWorldColliders2d ||
                                   eventCamera->raycastKind == UICamera::kUiColliders2d))
    {
        BoxCollider2D* box = gameObject->AddComponent<BoxCollider2D>();
        box->SetIsTrigger(true);
        MarkAutoFit(gameObject);
        FitBoxCollider2D(box, includeInactive);
        return;
    }
    BoxCollider* box = gameObject->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    MarkAutoFit(gameObject);
    FitBoxCollider(box, includeInactive);
}

void KiteTools::FitWidgetCollider(GameObject* gameObject, bool includeInactive)
{
    if (gameObject == nullptr)
        return;
    if (BoxCollider* box = gameObject->GetComponent<BoxCollider>())
        FitBoxCollider(box, includeInactive);
    else if (BoxCollider2D* box2D = gameObject->GetComponent<BoxCollider2D>())
        FitBoxCollider2D(box2D, includeInactive);
}

void KiteTools::FitBoxCollider(BoxCollider* box, bool includeInactive)
{
    if (box == nullptr)
        return;
    if (KiteWidget* widget = box->GetGameObject()->GetComponent<KiteWidget>())
    {
        if (IsWholeWidget(widget->drawRegion))
        {
            pravix::Array<Vector3>* corners = widget->GetLocalCorners();
            box->SetCenter(Vector3::Interpolate((*corners)[0], (*corners)[2], 0.5f));
            box->SetSize(Vector3::Sub((*corners)[2], (*corners)[0]));
            return;
        }
        const Vector4 drawn = widget->GetDrawingDimensions();
        box->SetCenter(Vector3((drawn.x + drawn.z) * 0.5f, (drawn.y + drawn.w) * 0.5f, 0.0f));
        box->SetSize(Vector3(drawn.z - drawn.x, drawn.w - drawn.y, 0.0f));
        return;
    }
    const TessalyEngine::Bounds bounds = WidgetsBelow(box->GetGameObject(), includeInactive);
    box->SetCenter(bounds.GetCenter());
    box->SetSize(Vector3(bounds.GetSize().x, bounds.GetSize().y, 0.0f));
}

void KiteTools::FitBoxCollider2D(BoxCollider2D* box, bool includeInactive)
{
    if (box == nullptr)
        return;
    if (KiteWidget* widget = box->GetGameObject()->GetComponent<KiteWidget>())
    {
        pravix::Array<Vector3>* corners = widget->GetLocalCorners();
        const Vector3 center = Vector3::Interpolate((*corners)[0], (*corners)[2], 0.5f);
        const Vector3 size = Vector3::Sub((*corners)[2], (*corners)[0]);
        box->SetOffset(Vector2(center.x, center.y));
        box->SetSize(Vector2(size.x, size.y));
        return;
    }
    const TessalyEngine::Bounds bounds = WidgetsBelow(box->GetGameObject(), includeInactive);
    box->SetOffset(Vector2(bounds.GetCenter().x, bounds.GetCenter().y));
    box->SetSize(Vector2(bounds.GetSize().x, bounds.GetSize().y));
}
} // namespace Game
