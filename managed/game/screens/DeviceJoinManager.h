#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Renderer.h"
#include "managed/game/input/HelmCallbackList.h"
#include "managed/game/screens/DeviceColorPlayer.h"
#include "managed/game/screens/LocalJoinPlan.h"

namespace Game
{
class HelmDevice;

// The local join scene, device form: up to four players, each joining with an action button of a
// controller at the next free spawn point and leaving when its controller is detached, where the next
// one to join then appears. An immediate-mode label counts them and, while a place is free, says how to
// join. Main thread only.
class DeviceJoinManager : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(DeviceJoinManager, TessalyEngine::PravixBehaviour)
public:
    using PointList = LocalJoinPlan::PointList;
    using PlayerList = pravix::List<pravix::Ref<DeviceColorPlayer>>;

    DeviceJoinManager();

    static constexpr pravix::TextConstant<"Press a button on a controller to join"> DeviceJoinHint{};

    // Subscribes the detach handler, which OnDestroy removes again.
    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, OnDestroy);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, OnGUI);

    static bool JoinPressedOnDevice(HelmDevice* device);
    DeviceColorPlayer* FindPlayerOfDevice(HelmDevice* device);
    // Free also when its player's object was destroyed by other code.
    bool IsDeviceFree(HelmDevice* device);
    // None when four have joined.
    DeviceColorPlayer* SpawnPlayer(HelmDevice* device);
    void DespawnPlayer(DeviceColorPlayer* player);
    void HandleDeviceDetached(HelmDevice* device);

    PRAVIX_FIELD(PlayerTemplate, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(SpawnPoints, pravix::kFieldPublic, pravix::Ref<PointList>);
    PRAVIX_FIELD(JoinedPlayers, pravix::kFieldPublic, pravix::Ref<PlayerList>);

private:
    pravix::Ref<HelmCallbackList<HelmDevice*>::Callback> m_DetachHandler;
};
} // namespace Game
