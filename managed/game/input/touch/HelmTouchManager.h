#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/game/core/GameGenericSingleton.h"
#include "managed/game/input/HelmCallbackList.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/touch/HelmTouch.h"
#include "managed/game/input/touch/HelmTouchControl.h"
#include "managed/game/input/touch/HelmTouchLayout.h"

namespace Game
{
// When the touch controls draw their editor outlines.
enum class GizmoDrawMode : int32_t
{
    Never = 0,
    WhenSelected = 1,
    WhenNotPlaying = 2,
    Always = 3,
};

// Turns the engine's touches into input for the on-screen controls below it: one record per finger, a touch
// device the controls feed, and the conversions from pixels and percent of the view to the world units of
// its orthographic camera. It drives the controls from the input manager's tick: touches by phase after the
// devices update, then submits, then commits after the devices commit. Main thread; nothing is allocated
// per tick.
class HelmTouchManager : public GameGenericSingleton<HelmTouchManager>
{
    PRAVIX_OBJECT(HelmTouchManager, GameGenericSingleton<HelmTouchManager>)
public:
    using TouchList = pravix::List<pravix::Ref<HelmTouch>>;
    static constexpr int32_t kTouchCount = 16;

    HelmTouchManager();

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, OnDestroy);

    // Settings, stored with the scene.
    PRAVIX_FIELD(viewCamera, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Camera>);
    PRAVIX_FIELD(gizmoMode, pravix::kFieldPublic, int32_t) = static_cast<int32_t>(GizmoDrawMode::Always);
    PRAVIX_FIELD(enableControlsOnFirstTouch, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(controlsEnabled, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(widgetLayer, pravix::kFieldPublic, int32_t) = 5;

    // Null before the set-up and after the manager goes.
    static HelmDevice* Device();
    static const TouchList* ActiveTouches();
    static int32_t ActiveTouchCount();
    static HelmTouch* GetTouch(int32_t index);
    static HelmTouch* GetTouchByFingerId(int32_t fingerId);

    static TessalyEngine::Vector3 ScreenPointToWorld(TessalyEngine::Vector2 point);
    static TessalyEngine::Vector3 ViewPointToWorld(TessalyEngine::Vector2 point);
    static float ValueToWorld(float length, HelmTouchUnit unit);
    static TessalyEngine::Rect RectToWorld(TessalyEngine::Rect rect, HelmTouchUnit unit);
    // Percent rectangles run from 0 to 100 across the view; both results are relative to its centre.
    static TessalyEngine::Rect PercentRectToWorld(TessalyEngine::Rect rect);
    static TessalyEngine::Rect PixelRectToWorld(TessalyEngine::Rect rect);

    static TessalyEngine::Vector3 PercentVectorToWorld();
    static float PercentToWorldUnits();
    static float HalfPercentToWorld();
    static float PixelToWorldUnits();
    static float HalfPixelToWorld();
    static TessalyEngine::Vector2 ScreenSize();
    static TessalyEngine::Vector2 HalfScreenSize();
    static TessalyEngine::Camera* Camera();
    static int32_t GizmoMode();
    static bool WidgetsEnabled();
    static void SetWidgetsEnabled(bool enabled);
    static bool IsAlive(HelmTouchManager* manager);

    // Run once: at the set-up, or at the first ready Update for callbacks added later.
    using ReadyCallback = pravix::Delegate<void()>;
    static void AddWhenReady(ReadyCallback* callback) { s_WhenReady.Add(callback); }
    static void RemoveWhenReady(ReadyCallback* callback) { s_WhenReady.Remove(callback); }

    bool GetWidgetsEnabled() const { return controlsEnabled; }
    void SetControlsEnabled(bool enabled);
    bool IsValidCamera();
    TessalyEngine::Vector3 InstanceScreenPointToWorld(TessalyEngine::Vector2 point);
    TessalyEngine::Vector3 InstanceViewPointToWorld(TessalyEngine::Vector2 point);
    void UpdateScreenSize(TessalyEngine::Vector2 size);

    void Setup();
    void OnDevicesUpdated(uint64_t tick, float deltaTime);
    void OnDevicesCommitted(uint64_t tick, float deltaTime);

private:
    void CreateDevice();
    void RefreshTouches(uint64_t tick, float deltaTime);
    void InvokeTouchEvents();
    void SubmitControlStates(uint64_t tick, float deltaTime);
    void CommitControlStates(uint64_t tick, float deltaTime);
    static void RunWhenReady();
    pravix::Routine MarkReady();

    static inline HelmCallbackList<> s_WhenReady;

    pravix::Ref<HelmDevice> m_Device;
    TessalyEngine::Vector3 m_PercentToWorldVector;
    TessalyEngine::Vector2 m_ScreenSize;
    TessalyEngine::Vector2 m_HalfScreenSize;
    float m_PercentToWorld = 0.0f;
    float m_HalfPercentToWorld = 0.0f;
    float m_PixelToWorld = 0.0f;
    float m_HalfPixelToWorld = 0.0f;
    pravix::Ref<pravix::Array<pravix::Ref<HelmTouchControl>>> m_Controls;
    pravix::Ref<pravix::Array<pravix::Ref<HelmTouch>>> m_Touches;
    pravix::Ref<TouchList> m_ActiveTouches;
    bool m_IsReady = false;
    pravix::Ref<HelmTouch> m_MouseTouch;
    pravix::Ref<HelmCallbackList<>::Callback> m_SetupHandler;
    pravix::Ref<HelmCallbackList<uint64_t, float>::Callback> m_UpdatedHandler;
    pravix::Ref<HelmCallbackList<uint64_t, float>::Callback> m_CommittedHandler;
};
} // namespace Game
