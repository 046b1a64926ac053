#include "managed/game/input/HelmDeviceManager.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(HelmDeviceManager, pravix::Object) {}

namespace Game
{
HelmDeviceManager::HelmDeviceManager() : m_Devices(pravix::NewObject<pravix::List<pravix::Ref<HelmDevice>>>()) {}
} // namespace Game
