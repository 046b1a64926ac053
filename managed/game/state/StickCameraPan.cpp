#include "managed/game/state/StickCameraPan.h"

#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Screen.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/services/ScriptDirector.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(StickCameraPan, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void StickCameraPan::Start()
{
    TessalyEngine::Debug::WriteInfo(StartText());
    Refresh();
}

void StickCameraPan::Refresh()
{
    TessalyEngine::GameObject* camera = TessalyEngine::GameObject::Find(CameraObjectName());
    TessalyEngine::GameObject* widget = TessalyEngine::GameObject::Find(BoardObjectName());
    viewCamera = camera != nullptr ? camera->GetComponent<TessalyEngine::Camera>() : nullptr;
    board = widget != nullptr ? widget->GetComponent<KiteWidget>() : nullptr;
    if (!TessalyEngine::Object::IsAlive(viewCamera) || !TessalyEngine::Object::IsAlive(board))
    {
        TessalyEngine::Debug::WriteError(MissingViewText());
        return;
    }
    ComputeBounds();
}

void StickCameraPan::Update()
{
    if (!TessalyEngine::Object::IsAlive(target))
        return;
    if (PointerPicker::GetFocus() != MessageFeed::Instance())
        return;
    const TessalyEngine::Vector2 stick = HelmInputManager::CurrentDevice()->RightStick()->Value();
    if (stick.x * stick.x + stick.y * stick.y > 0)
    {
        const float scale = TessalyEngine::Time::GetDeltaTime() * panSpeed;
        PanBy(-stick.x * scale, -stick.y * scale);
    }
    if (TessalyEngine::Object::IsAlive(viewCamera) && TessalyEngine::Object::IsAlive(board))
        ComputeBounds();
}

void StickCameraPan::PanBy(float dx, float dy)
{
    if (ScriptDirector::Instance()->IsScriptRunning())
        return;
    MessageFeed* feed = MessageFeed::Instance();
    if (feed != nullptr && feed->sceneRunning)
        return;
    viewDragging = true;
    if (CameraController* camera = CameraController::Instance())
        camera->SetMode(0);
    TessalyEngine::Transform* moved = target->GetTransform();
    moved->Translate(dx / kStickUnitsPerWorldUnit, dy / kStickUnitsPerWorldUnit, 0);
    TessalyEngine::Vector3 at = moved->GetPosition();
    at.x = TessalyEngine::Mathf::ClampRange(at.x, viewBounds.lowestX, viewBounds.highestX);
    at.y = TessalyEngine::Mathf::ClampRange(at.y, viewBounds.lowestY, viewBounds.highestY);
    moved->SetPosition(at);
}

void StickCameraPan::OnPress(bool pressed)
{
    if (!pressed && viewDragging)
        pendingReset = true;
}

void StickCameraPan::LateUpdate()
{
    if (pendingReset && viewDragging)
    {
        pendingReset = false;
        viewDragging = false;
    }
}

void StickCameraPan::ComputeBounds()
{
    const float h = viewCamera->GetOrthographicSize();
    // A screen without height (a headless player's) has no aspect; its view is taken as no wider than a line.
    const int32_t screenHeight = TessalyEngine::Screen::GetHeight();
    const float aspect = screenHeight > 0
                             ? static_cast<float>(TessalyEngine::Screen::GetWidth()) / static_cast<float>(screenHeight)
                             : 0.0f;
    const float w = h * aspect;
    const float width = static_cast<float>(board->GetWidth());
    const float height = static_cast<float>(board->GetHeight());
    const TessalyEngine::Vector3 at = board->GetTransform()->GetLocalPosition();
    const float s = pixelScale;
    viewBounds.lowestX = w - width * s * 0.5f + at.x * s;
    viewBounds.highestX = width * s * 0.5f - w + at.x * s;
    viewBounds.highestY = height * s * 0.5f - h - at.y * s;
    viewBounds.lowestY = h - height * s * 0.5f - at.y * s;
}
} // namespace Game
