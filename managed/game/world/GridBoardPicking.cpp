#include "managed/engine/Camera.h"
#include "managed/engine/Collider.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Input.h"
#include "managed/engine/Physics.h"
#include "managed/engine/Touch.h"
#include "managed/game/services/StickCameraPan.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/world/DeselectTarget.h"
#include "managed/game/world/GridBoard.h"
#include "managed/game/world/MessageFeed.h"
#include "managed/game/world/TargetInfoView.h"

namespace Game
{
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
    // A board whose scene has no camera controller has no camera to pick through.
    if (!TessalyEngine::Object::IsAlive(pickCamera))
    {
        CameraController* controller = CameraController::Instance();
        if (controller == nullptr)
            return;
        pickCamera = controller->viewCamera;
    }
    TessalyEngine::RaycastHit hit;
    if (!TessalyEngine::Physics::Raycast(pickCamera->ScreenPointToRay(Input::GetMousePosition()), hit,
                                         TessalyEngine::Physics::kUnbounded, kPickLayerMask,
                                         TessalyEngine::kQueryTriggerInteractionUseGlobal))
        return;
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
