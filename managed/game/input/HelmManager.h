#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/SceneManagement/SceneManager.h"
#include "managed/game/core/GameGenericSingleton.h"
#include "managed/game/input/HelmLog.h"

namespace Game
{
// The scene component that owns the input manager's lifecycle: it hands its settings over and sets the
// manager up when enabled, ticks it in the frame or the fixed step, forgets input on focus loss and scene
// loads, and resets it when disabled or quitting. Only the one instance acts; a second is destroyed as it
// is enabled. Main thread: every entry point is an engine message.
class HelmManager : public GameGenericSingleton<HelmManager>
{
    PRAVIX_OBJECT(HelmManager, GameGenericSingleton<HelmManager>)
public:
    HelmManager();

    PRAVIX_MESSAGE(void, OnEnable);
    PRAVIX_MESSAGE(void, OnDisable);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, FixedUpdate);
    PRAVIX_MESSAGE(void, OnApplicationFocus, bool hasFocus);
    PRAVIX_MESSAGE(void, OnApplicationPause, bool paused);
    PRAVIX_MESSAGE(void, OnApplicationQuit);
    // Scene loads come from the scene manager's loaded event, which the enabled instance subscribes to: the
    // engine warns at start-up about every class that declares the older load message.
    void OnSceneLoaded(TessalyEngine::SceneManagement::Scene scene, TessalyEngine::SceneManagement::LoadSceneMode mode);

    // Writes a library line to the engine log by its type; other types are dropped.
    void RelayLogMessage(HelmLogMessage message);

    // Settings, stored with the scene.
    PRAVIX_FIELD(LogLibraryMessages, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(YAxisInverted, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(UpdateInFixedStep, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(KeepAcrossScenes, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(AuxiliaryFlag, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(AuxiliaryValue1, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(AuxiliaryValue2, pravix::kFieldPublic, int32_t) = 0;
    // Device-profile classes for which devices are made at set-up, looked up among the registered ones.
    PRAVIX_FIELD(CustomProfileClassNames, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<pravix::String>>>);

private:
    void AttachCustomProfileDevices();
    // Each set-up adds the relay and the scene subscription at most once and each reset takes them away, so
    // lines are never doubled and never reach a destroyed component.
    void ResetManager();

    pravix::Ref<HelmLogCallback> m_Relay;
    pravix::Ref<TessalyEngine::SceneManagement::SceneManager::SceneLoadedAction> m_SceneLoaded;
};
} // namespace Game
