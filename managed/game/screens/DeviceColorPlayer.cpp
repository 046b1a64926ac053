#include "managed/game/screens/DeviceColorPlayer.h"

#include <cstdint>

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmCallbackList.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmDeviceControl.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/HelmStick.h"
#include "managed/game/screens/LocalJoinPlan.h"

GAME_CLASS(DeviceColorPlayer, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::Color;

void DeviceColorPlayer::Awake()
{
    BodyRenderer = GetComponent<TessalyEngine::Renderer>();
}

Color DeviceColorPlayer::ColorFromButtons()
{
    bool held[4];
    for (int32_t i = 0; i < 4; i++)
        held[i] = HelmAxis::ToBool(BoundDevice->ControlByType(15 + i));
    return LocalJoinPlan::ColorOfFirstHeld(held);
}

void DeviceColorPlayer::Update()
{
    if (BoundDevice.Get() == nullptr)
    {
        LocalJoinPlan::ShowUnbound(BodyRenderer);
        return;
    }
    LocalJoinPlan::ShowAndTurn(this, BodyRenderer, ColorFromButtons(), BoundDevice->MostRecentStick()->GetX(),
                               BoundDevice->MostRecentStick()->GetY());
}
} // namespace Game
