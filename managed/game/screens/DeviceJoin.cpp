#include "managed/game/screens/DeviceJoin.h"

#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GUI.h"
#include "managed/engine/Material.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmDeviceControl.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/HelmStick.h"

GAME_CLASS(DeviceColorPlayer, TessalyEngine::PravixBehaviour)
{
    c.Field("BoundDevice", &Game::DeviceColorPlayer::BoundDevice);
    c.Field("BodyRenderer", &Game::DeviceColorPlayer::BodyRenderer);
}
GAME_CLASS(DeviceJoinManager, TessalyEngine::PravixBehaviour)
{
    c.Field("PlayerTemplate", &Game::DeviceJoinManager::PlayerTemplate);
    c.Field("SpawnPoints", &Game::DeviceJoinManager::SpawnPoints);
    c.Field("JoinedPlayers", &Game::DeviceJoinManager::JoinedPlayers);
}

namespace Game
{
using pravix::String;
using TessalyEngine::Color;
using TessalyEngine::Object;
using TessalyEngine::Vector3;

void DeviceColorPlayer::Awake()
{
    BodyRenderer = GetComponent<TessalyEngine::Renderer>();
}

Color DeviceColorPlayer::ColorFromButtons()
{
    const Color colors[] = {Color::Green(), Color::Red(), Color::Blue(), Color::Yellow()};
    for (int32_t i = 0; i < 4; i++)
        if (HelmAxis::ToBool(BoundDevice->ControlByType(15 + i)))
            return colors[i];
    return Color::White();
}

void DeviceColorPlayer::Update()
{
    TessalyEngine::Material* material = BodyRenderer->GetMaterial();
    if (BoundDevice.Get() == nullptr)
    {
        material->SetMainColor(Color(1, 1, 1, 0.2f));
        return;
    }
    material->SetMainColor(ColorFromButtons());
    const float turn = TessalyEngine::Time::GetDeltaTime() * kTurnDegreesPerSecond;
    TessalyEngine::Transform* transform = GetTransform();
    transform->RotateAroundAxis(Vector3(0, -1, 0), turn * BoundDevice->MostRecentStick()->GetX(),
                                TessalyEngine::kSpaceWorld);
    transform->RotateAroundAxis(Vector3(1, 0, 0), turn * BoundDevice->MostRecentStick()->GetY(),
                                TessalyEngine::kSpaceWorld);
}

DeviceJoinManager::DeviceJoinManager()
    : SpawnPoints(pravix::NewObject<PointList>()), JoinedPlayers(pravix::NewObject<PlayerList>(MaxJoinedPlayers))
{
    for (const Vector3& point : {Vector3(-1, 1, -10), Vector3(1, 1, -10), Vector3(-1, -1, -10), Vector3(1, -1, -10)})
        SpawnPoints->Add(point);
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
    const int32_t count = JoinedPlayers->Count();
    for (int32_t i = 0; i < count; i++)
        if ((*JoinedPlayers)[i]->BoundDevice.Get() == device)
            return (*JoinedPlayers)[i];
    return nullptr;
}

bool DeviceJoinManager::IsDeviceFree(HelmDevice* device)
{
    return !Object::IsAlive(FindPlayerOfDevice(device));
}

DeviceColorPlayer* DeviceJoinManager::SpawnPlayer(HelmDevice* device)
{
    if (JoinedPlayers->Count() > MaxJoinedPlayers - 1)
        return nullptr;
    const Vector3 point = (*SpawnPoints)[0];
    SpawnPoints->RemoveAt(0);
    auto* clone = pravix::Cast<TessalyEngine::GameObject>(
        Object::Instantiate(PlayerTemplate, point, TessalyEngine::Quaternion::IdentityRotation()));
    DeviceColorPlayer* player = clone->GetComponent<DeviceColorPlayer>();
    player->SetBoundDevice(device);
    JoinedPlayers->Add(player);
    return player;
}

void DeviceJoinManager::DespawnPlayer(DeviceColorPlayer* player)
{
    SpawnPoints->Insert(0, player->GetTransform()->GetPosition());
    const int32_t at = JoinedPlayers->IndexOf(player);
    if (at >= 0)
        JoinedPlayers->RemoveAt(at);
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
    String* count = String::Concat(PlayerCountPrefix(), pravix::Str(std::to_string(JoinedPlayers->Count()).c_str()));
    count = String::Concat(String::Concat(count, PlayerCountSeparator()),
                           pravix::Str(std::to_string(MaxJoinedPlayers).c_str()));
    TessalyEngine::GUI::Label(TessalyEngine::Rect(10, 10, 300, 32), count);
    if (JoinedPlayers->Count() <= MaxJoinedPlayers - 1)
        TessalyEngine::GUI::Label(TessalyEngine::Rect(10, 32, 300, 54), DeviceJoinHint());
}
} // namespace Game
