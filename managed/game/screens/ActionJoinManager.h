#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Renderer.h"
#include "managed/game/input/HelmCallbackList.h"
#include "managed/game/screens/ActionColorPlayer.h"
#include "managed/game/screens/ColorSpinActions.h"
#include "managed/game/screens/LocalJoinPlan.h"

namespace Game
{
class HelmDevice;

// The local join scene, action-set form: up to four players, each controller joining with a colour button
// and one keyboard player with a colour key, at the next free spawn point; a controller's player leaves
// when its controller is detached, and the next to join appears where it stood. An immediate-mode label
// counts them and, while a place is free, says how to join. Main thread only.
class ActionJoinManager : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ActionJoinManager, TessalyEngine::PravixBehaviour)
public:
    using PointList = LocalJoinPlan::PointList;
    using PlayerList = pravix::List<pravix::Ref<ActionColorPlayer>>;

    ActionJoinManager();

    static constexpr pravix::TextConstant<"Press a button on a controller, or a, s, d or f, to join"> ActionJoinHint{};

    // Subscribes the detach handler and makes the two join sets; OnDestroy undoes both.
    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, OnDestroy);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, OnGUI);

    static bool JoinPressedOnActions(ColorSpinActions* actions);
    ActionColorPlayer* FindPlayerOfDevice(HelmDevice* device);
    ActionColorPlayer* FindKeyboardPlayer();
    // Free also when its player's object was destroyed by other code.
    bool IsDeviceFree(HelmDevice* device);
    bool IsKeyboardFree();
    // A controller's player with a device, the keyboard's without; none when four have joined.
    ActionColorPlayer* SpawnPlayer(HelmDevice* device);
    void DespawnPlayer(ActionColorPlayer* player);
    void HandleDeviceDetached(HelmDevice* device);

    PRAVIX_FIELD(PlayerTemplate, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(SpawnPoints, pravix::kFieldPublic, pravix::Ref<PointList>);
    PRAVIX_FIELD(JoinedPlayers, pravix::kFieldPublic, pravix::Ref<PlayerList>);
    PRAVIX_FIELD(KeyboardJoinActions, pravix::kFieldPublic, pravix::Ref<ColorSpinActions>);
    PRAVIX_FIELD(ControllerJoinActions, pravix::kFieldPublic, pravix::Ref<ColorSpinActions>);

private:
    pravix::Ref<HelmCallbackList<HelmDevice*>::Callback> m_DetachHandler;
};
} // namespace Game
