#include "managed/game/screens/DeviceJoinManager.h"

#include <cstdint>

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmDeviceControl.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/HelmStick.h"

GAME_CLASS(DeviceJoinManager, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::Object;

DeviceJoinManager::DeviceJoinManager()
    : SpawnPoints(LocalJoinPlan::NewSpawnPoints()),
      JoinedPlayers(pravix::NewObject<PlayerList>(LocalJoinPlan::MaxJoinedPlayers))
{
}

void DeviceJoinManager::Awake()
{
    m_DetachHandler = HelmCallbackList<HelmDevice*>::Callback::Create(this, &DeviceJoinManager::HandleDeviceDetached);
    HelmInputManager::DeviceDetached.Add(m_DetachHandler);
}

void DeviceJoinManager::OnDestroy()
{
    HelmInputManager::DeviceDetached.Remove(m_DetachHandler);
}

bool DeviceJoinManager::JoinPressedOnDevice(HelmDevice* device)
{
    for (int32_t code = 15; code <= 18; code++)
        if (device->ControlByType(code)->WasPressedThisTick())
            return true;
    return false;
}

DeviceColorPlayer* DeviceJoinManager::FindPlayerOfDevice(HelmDevice* device)
{
    return LocalJoinPlan::FirstJoined(JoinedPlayers.Get(), [device](DeviceColorPlayer* player)
                                      { return player->BoundDevice.Get() == device; });
}

bool DeviceJoinManager::IsDeviceFree(HelmDevice* device)
{
    return !Object::IsAlive(FindPlayerOfDevice(device));
}

DeviceColorPlayer* DeviceJoinManager::SpawnPlayer(HelmDevice* device)
{
    TessalyEngine::GameObject* clone =
        LocalJoinPlan::CloneAtNextPoint(PlayerTemplate, SpawnPoints, JoinedPlayers->Count());
    if (clone == nullptr)
        return nullptr;
    DeviceColorPlayer* player = clone->GetComponent<DeviceColorPlayer>();
    player->SetBoundDevice(device);
    JoinedPlayers->Add(player);
    return player;
}

void DeviceJoinManager::DespawnPlayer(DeviceColorPlayer* player)
{
    LocalJoinPlan::GiveBackPlace(SpawnPoints.Get(), JoinedPlayers.Get(), player);
    player->SetBoundDevice(nullptr);
    Object::Destroy(player->GetGameObject());
}

void DeviceJoinManager::HandleDeviceDetached(HelmDevice* device)
{
    DeviceColorPlayer* player = FindPlayerOfDevice(device);
    if (Object::IsAlive(player))
        DespawnPlayer(player);
}

void DeviceJoinManager::Update()
{
    HelmDevice* device = HelmInputManager::CurrentDevice();
    if (JoinPressedOnDevice(device) && IsDeviceFree(device))
        SpawnPlayer(device);
}

void DeviceJoinManager::OnGUI()
{
    LocalJoinPlan::DrawLabels(JoinedPlayers->Count(), DeviceJoinHint());
}
} // namespace Game
