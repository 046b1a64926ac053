#include "managed/game/world/TouchReporter.h"

#include <cstdio>

#include "managed/engine/Debug.h"
#include "managed/engine/Time.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/touch/HelmTouchManager.h"

GAME_CLASS(TouchReporter, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void TouchReporter::Update()
{
    HelmDevice* device = HelmTouchManager::Device();
    if (device == nullptr)
        return;
    char line[96];
    const int frame = TessalyEngine::Time::GetFrameCount();
    if (device->FaceButton1()->WasPressedThisTick())
    {
        std::snprintf(line, sizeof(line), "Touch button pressed at frame %d.", frame);
        TessalyEngine::Debug::WriteInfo(pravix::String::FromUTF8(line));
    }
    const TessalyEngine::Vector2 stick = device->LeftStick()->Value();
    if (TessalyEngine::Vector2::NotEqual(stick, m_LastStick))
    {
        m_LastStick = stick;
        std::snprintf(line, sizeof(line), "Left stick (%.3f, %.3f) at frame %d.", stick.x, stick.y, frame);
        TessalyEngine::Debug::WriteInfo(pravix::String::FromUTF8(line));
    }
}
} // namespace Game
