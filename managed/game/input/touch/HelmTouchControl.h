#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector2.h"
#include "managed/game/input/touch/HelmTouch.h"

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

    // The vector turned to the nearest of that many directions spread evenly from up, its length kept;
    // 0 directions leave it as it is.
    static TessalyEngine::Vector2 SnapTo(TessalyEngine::Vector2 vector, int32_t directions);
    // The same for directions every stepAngle degrees from up; an angle half way goes to the even step.
    static TessalyEngine::Vector2 SnapTo(TessalyEngine::Vector2 vector, float stepAngle);
};
} // namespace Game
