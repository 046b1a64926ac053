#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Delegate.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/game/input/touch/HelmTouch.h"
#include "managed/game/input/touch/HelmTouchLayout.h"

namespace Game
{
// The stick of the touch device that an analog touch control feeds.
enum class HelmTouchStickTarget : int32_t
{
    None = 0,
    LeftStick = 1,
    RightStick = 2,
    Both = 3,
};

// The base of every on-screen touch control. The touch manager drives a control through these operations:
// it hands over touches by phase and asks for the control's state after the devices update and for its
// commit after they commit. The settings and the runtime state belong to each control.
class HelmTouchControl : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(HelmTouchControl, TessalyEngine::PravixBehaviour)
public:
    HelmTouchControl() = default;

    // Waits for the touch manager to be ready, then sets the control up once.
    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, OnDestroy);
    // A control disabled when the manager gets ready is never created.
    void SetupControl();

    virtual void CreateControl() = 0;
    // Removes the visuals and lets go of a touch the control holds.
    virtual void DestroyControl() = 0;
    // Places and sizes the control in world units from its settings.
    virtual void ConfigureControl() = 0;
    virtual void SubmitControlState(uint64_t updateTick, float deltaTime) = 0;
    virtual void CommitControlState(uint64_t updateTick, float deltaTime) = 0;
    virtual void TouchBegan(HelmTouch* touch) = 0;
    // Also for a finger held still.
    virtual void TouchMoved(HelmTouch* touch) = 0;
    // Also for a cancelled touch.
    virtual void TouchEnded(HelmTouch* touch) = 0;
    virtual void DrawGizmos() = 0;

    // The anchor's point of the view moved by the offset, in world units; a pixel offset is rounded to whole
    // pixels, and a percent one is a percent of the shorter view side on both axes with the aspect locked.
    static TessalyEngine::Vector3 OffsetToWorldPosition(HelmTouchAnchor anchor, TessalyEngine::Vector2 offset,
                                                        HelmTouchUnit unit, bool lockAspectRatio);
    // Into the touch device's control of that code; several submits in one tick combine. Nothing without a
    // device, for target 0, or for a code the device does not hold.
    static void SubmitButtonState(int32_t target, bool state, uint64_t updateTick, float deltaTime);
    static void CommitButton(int32_t target);
    // Through a circular dead zone into the stick or sticks of the target.
    static void SubmitAnalogValue(HelmTouchStickTarget target, TessalyEngine::Vector2 value, float lowerDeadZone,
                                  float upperDeadZone, uint64_t updateTick, float deltaTime);
    static void SubmitRawAnalogValue(HelmTouchStickTarget target, TessalyEngine::Vector2 value, uint64_t updateTick,
                                     float deltaTime);
    static void CommitAnalog(HelmTouchStickTarget target);

    // The vector turned to the nearest of that many directions spread evenly from up, its length kept;
    // 0 directions leave it as it is.
    static TessalyEngine::Vector2 SnapTo(TessalyEngine::Vector2 vector, int32_t directions);
    // The same for directions every stepAngle degrees from up; an angle half way goes to the even step.
    static TessalyEngine::Vector2 SnapTo(TessalyEngine::Vector2 vector, float stepAngle);

protected:
    // The setting takes the value; a change has the control configured again at its next update.
    void ChangeSetting(int32_t& setting, int32_t value);
    void ChangeSetting(TessalyEngine::Vector2& setting, TessalyEngine::Vector2 value);
    void ChangeSetting(TessalyEngine::Rect& setting, TessalyEngine::Rect value);
    // The update's configuring after a changed setting; false when no setting changed.
    bool ConfigureIfChanged();
    // The touch the control holds, if any, ended as its end would be, and let go of.
    void LetGo(pravix::Ref<HelmTouch>& held);

private:
    bool m_ConfigDirty = false;
    pravix::Ref<pravix::Delegate<void()>> m_Setup;
};
} // namespace Game
