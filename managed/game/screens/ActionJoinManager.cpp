#include "managed/game/screens/ActionJoinManager.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmInputManager.h"

GAME_CLASS(ActionJoinManager, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::Object;

ActionJoinManager::ActionJoinManager()
    : SpawnPoints(LocalJoinPlan::NewSpawnPoints()),
      JoinedPlayers(pravix::NewObject<PlayerList>(LocalJoinPlan::MaxJoinedPlayers))
{
}

void ActionJoinManager::Awake()
{
    m_DetachHandler = HelmCallbackList<HelmDevice*>::Callback::Create(this, &ActionJoinManager::HandleDeviceDetached);
    HelmInputManager::DeviceDetached.Add(m_DetachHandler);
    KeyboardJoinActions = ColorSpinActions::NewForKeyboard();
    ControllerJoinActions = ColorSpinActions::NewForController();
}

void ActionJoinManager::OnDestroy()
{
    HelmInputManager::DeviceDetached.Remove(m_DetachHandler);
    ControllerJoinActions->Detach();
    KeyboardJoinActions->Detach();
}

bool ActionJoinManager::JoinPressedOnActions(ColorSpinActions* actions)
{
    return actions->MakeGreen->WasPressedThisTick() || actions->MakeRed->WasPressedThisTick() ||
           actions->MakeBlue->WasPressedThisTick() || actions->MakeYellow->WasPressedThisTick();
}

ActionColorPlayer* ActionJoinManager::FindPlayerOfDevice(HelmDevice* device)
{
    return LocalJoinPlan::FirstJoined(JoinedPlayers.Get(), [device](ActionColorPlayer* player)
                                      { return player->BoundActions->Device() == device; });
}

ActionColorPlayer* ActionJoinManager::FindKeyboardPlayer()
{
    ColorSpinActions* keyboard = KeyboardJoinActions;
    return LocalJoinPlan::FirstJoined(JoinedPlayers.Get(), [keyboard](ActionColorPlayer* player)
                                      { return player->BoundActions.Get() == keyboard; });
}

bool ActionJoinManager::IsDeviceFree(HelmDevice* device)
{
    return !Object::IsAlive(FindPlayerOfDevice(device));
}

bool ActionJoinManager::IsKeyboardFree()
{
    return !Object::IsAlive(FindKeyboardPlayer());
}

ActionColorPlayer* ActionJoinManager::SpawnPlayer(HelmDevice* device)
{
    TessalyEngine::GameObject* clone =
        LocalJoinPlan::CloneAtNextPoint(PlayerTemplate, SpawnPoints, JoinedPlayers->Count());
    if (clone == nullptr)
        return nullptr;
    ActionColorPlayer* player = clone->GetComponent<ActionColorPlayer>();
    if (device != nullptr)
    {
        ColorSpinActions* own = ColorSpinActions::NewForController();
        own->SetDevice(device);
        player->SetBoundActions(own);
    }
    else
    {
        player->SetBoundActions(KeyboardJoinActions);
    }
    JoinedPlayers->Add(player);
    return player;
}

void ActionJoinManager::DespawnPlayer(ActionColorPlayer* player)
{
    LocalJoinPlan::GiveBackPlace(SpawnPoints.Get(), JoinedPlayers.Get(), player);
    // A controller's own set would otherwise tick on for the rest of the run.
    player->ReleaseBoundActions();
    Object::Destroy(player->GetGameObject());
}

void ActionJoinManager::HandleDeviceDetached(HelmDevice* device)
{
    ActionColorPlayer* player = FindPlayerOfDevice(device);
    if (Object::IsAlive(player))
        DespawnPlayer(player);
}

void ActionJoinManager::Update()
{
    if (JoinPressedOnActions(ControllerJoinActions))
    {
        HelmDevice* device = HelmInputManager::CurrentDevice();
        if (IsDeviceFree(device))
            SpawnPlayer(device);
    }
    if (JoinPressedOnActions(KeyboardJoinActions) && IsKeyboardFree())
        SpawnPlayer(nullptr);
}

void ActionJoinManager::OnGUI()
{
    LocalJoinPlan::DrawLabels(JoinedPlayers->Count(), ActionJoinHint());
}
} // namespace Game
