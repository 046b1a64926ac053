#include "managed/game/input/touch/HelmTouch.h"

#include "managed/engine/Input.h"
#include "managed/engine/Screen.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/touch/HelmTouchLayout.h"

GAME_CLASS(HelmTouch, pravix::Object) {}

namespace Game
{
using TessalyEngine::Vector2;

HelmTouch::HelmTouch(int32_t fingerId) : m_FingerId(fingerId) {}

void HelmTouch::MoveTo(Vector2 point)
{
    deltaPosition = Vector2(point.x - lastPosition.x, point.y - lastPosition.y);
    lastPosition = position;
    position = point;
}

void HelmTouch::UpdateFromTouch(const TessalyEngine::Touch& touch, uint64_t tick, float delta)
{
    phase = touch.m_Phase;
    tapCount = touch.m_TapCount;
    Vector2 point = touch.m_Position;
    if (point.x < 0.0f)
        point.x += static_cast<float>(TessalyEngine::Screen::GetWidth());
    if (phase == TessalyEngine::kTouchPhaseStationary)
        phase = TessalyEngine::kTouchPhaseMoved;
    if (phase == TessalyEngine::kTouchPhaseBegan)
    {
        deltaPosition = Vector2(0.0f, 0.0f);
        lastPosition = point;
        position = point;
    }
    else
    {
        MoveTo(point);
    }
    deltaTime = delta;
    updateTick = tick;
}

bool HelmTouch::UpdateFromMouse(uint64_t tick, float delta)
{
    if (TessalyEngine::Input::GetTouchCount() > 0)
        return false;
    const TessalyEngine::Vector3 mouse = TessalyEngine::Input::GetMousePosition();
    const Vector2 point = HelmTouchLayout::RoundVector(Vector2(mouse.x, mouse.y));
    if (TessalyEngine::Input::GetMouseButtonDown(0))
    {
        phase = TessalyEngine::kTouchPhaseBegan;
        tapCount = 1;
        deltaPosition = Vector2(0.0f, 0.0f);
        lastPosition = point;
        position = point;
    }
    else if (TessalyEngine::Input::GetMouseButtonUp(0) || TessalyEngine::Input::GetMouseButton(0))
    {
        phase = TessalyEngine::Input::GetMouseButtonUp(0) ? TessalyEngine::kTouchPhaseEnded
                                                          : TessalyEngine::kTouchPhaseMoved;
        tapCount = 1;
        MoveTo(point);
    }
    else
    {
        return false;
    }
    deltaTime = delta;
    updateTick = tick;
    return true;
}
} // namespace Game
