#include "managed/game/input/profiles/NumberedControllerManager.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/profiles/NumberedControllerDevice.h"

GAME_CLASS(NumberedControllerManager, Game::HelmDeviceManager) {}

namespace Game
{
NumberedControllerManager::NumberedControllerManager() : m_Disconnected(pravix::Array<bool>::New(kSlotCount))
{
    for (int32_t slot = 0; slot < kSlotCount; slot++)
        Devices()->Add(pravix::NewObject<NumberedControllerDevice>(slot));
}

void NumberedControllerManager::Update(uint64_t, float)
{
    for (int32_t slot = 0; slot < kSlotCount; slot++)
    {
        NumberedControllerDevice* device = pravix::Cast<NumberedControllerDevice>((*Devices())[slot]);
        if ((*m_Disconnected)[slot])
        {
            HelmInputManager::DetachDevice(device);
            (*m_Disconnected)[slot] = false;
        }
    }
}
} // namespace Game
