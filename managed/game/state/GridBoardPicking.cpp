#include <cmath>
#include <optional>

#include "managed/engine/Camera.h"
#include "managed/engine/Collider.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Input.h"
#include "managed/engine/Physics.h"
#include "managed/engine/Touch.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/DeselectTarget.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/StickCameraPan.h"
#include "managed/game/state/TargetInfoView.h"

namespace Game
{
GridCell* GridBoard::CellAtScreenPoint(TessalyEngine::Vector3 point)
{
    using TessalyEngine::Vector2;
    using TessalyEngine::Vector3;
    if (cells.Get() == nullptr || !TessalyEngine::Object::IsAlive(pickCamera))
        return nullptr;
    auto onScreen = [&](GridCell* cell)
    {
        const Vector3 at = pickCamera->WorldToScreenPoint(cell->GetTransform()->GetPosition());
        return Vector2(at.x, at.y);
    };
    const Vector2 tap(point.x, point.y);
    pravix::Ref<GridCell> nearest;
    float best = 0;
    cells->ForEach(
        [&](Vector2, const pravix::Ref<GridCell>& cell)
        {
            if (!cell->GetGameObject()->GetActiveInHierarchy())
                return;
            const float distance = Vector2::Sub(onScreen(cell), tap).GetSquaredLength();
            if (nearest.Get() == nullptr || distance < best)
            {
                nearest = cell;
                best = distance;
            }
        });
    if (nearest.Get() == nullptr)
        return nullptr;
    // The nearest centre may be an edge cell's far from the tap: the tap must lie within half a step of it
    // along the board's two axes as the camera shows them.
    const Vector2 centre = onScreen(nearest);
    auto step = [&](Vector2 along) -> std::optional<Vector2>
    {
        pravix::Ref<GridCell> next;
        if (cells->TryGetValue(Vector2::Add(nearest->point, along), next))
            return Vector2::Sub(onScreen(next), centre);
        if (cells->TryGetValue(Vector2::Sub(nearest->point, along), next))
            return Vector2::Sub(centre, onScreen(next));
        return std::nullopt;
    };
    const std::optional<Vector2> across = step(Vector2(1, 0));
    const std::optional<Vector2> up = step(Vector2(0, 1));
    if (!across.has_value() || !up.has_value())
        return nullptr;
    const float determinant = across->x * up->y - across->y * up->x;
    if (determinant == 0)
        return nullptr;
    const Vector2 offset = Vector2::Sub(tap, centre);
    const float a = (offset.x * up->y - offset.y * up->x) / determinant;
    const float b = (across->x * offset.y - across->y * offset.x) / determinant;
    return std::fabs(a) <= 0.5f && std::fabs(b) <= 0.5f ? nearest.Get() : nullptr;
}

void GridBoard::Update()
{
    UpdatePicking();
}

void GridBoard::UpdatePicking()
{
    using TessalyEngine::Input;
    if (Instance() == nullptr)
        SetInstance(this);
    const int32_t touches = Input::GetTouchCount();
    const bool released = Input::GetMouseButtonUp(0);
    if (touches == 0 && !released)
        return;
    // A release that ends a drag of the view picks nothing.
    if (StickCameraPan::viewDragging)
        return;
    if (!released && Input::GetTouch(0).m_Phase != TessalyEngine::kTouchPhaseEnded)
        return;
    // A scene without a camera controller (the sample's battle has none) picks through its main camera, which
    // draws the board; a scene with neither has no camera to pick through.
    if (!TessalyEngine::Object::IsAlive(pickCamera))
    {
        CameraController* controller = CameraController::Instance();
        pickCamera = controller != nullptr ? controller->viewCamera.Get() : TessalyEngine::Camera::GetMain();
        if (!TessalyEngine::Object::IsAlive(pickCamera))
            return;
    }
    TessalyEngine::RaycastHit hit;
    if (!TessalyEngine::Physics::Raycast(pickCamera->ScreenPointToRay(Input::GetMousePosition()), hit,
                                         TessalyEngine::Physics::kUnbounded, kPickLayerMask,
                                         TessalyEngine::kQueryTriggerInteractionUseGlobal))
    {
        // A cell without a mark or an occupant has its collider off, so its own pick never hears the tap; it
        // hears it here, unless a screen over the battle holds the pointer.
        TessalyEngine::Object* focus = PointerPicker::GetFocus();
        if (focus != nullptr && focus != MessageFeed::Instance())
            return;
        if (GridCell* cell = CellAtScreenPoint(Input::GetMousePosition()))
            cell->OnPicked();
        return;
    }
    if (hit.GetCollider()->GetGameObject()->GetComponent<DeselectTarget>() == nullptr)
        return;
    if (MessageFeed* feed = MessageFeed::Instance())
    {
        feed->targetInfo->inspectedUnit = nullptr;
        feed->targetInfo->inspectedObject = nullptr;
    }
    if (TessalyEngine::Object::IsAlive(selectedCell))
        selectedCell->OnHover(false);
    ClearPathMarkers();
}
} // namespace Game
