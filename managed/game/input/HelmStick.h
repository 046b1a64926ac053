#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/game/input/HelmOneAxis.h"

namespace Game
{
// A two-axis control (a thumb stick, a directional pad): a vector in -1..1 with four one-axis directions
// carrying its halves, so that a direction reads and repeats like a button. Main thread; no allocation.
class HelmStick : public pravix::Object
{
    PRAVIX_OBJECT(HelmStick, pravix::Object)
public:
    HelmStick();

    float GetX() const { return m_X; }
    float GetY() const { return m_Y; }
    void SetX(float x) { m_X = x; }
    void SetY(float y) { m_Y = y; }
    HelmOneAxis* Left() const { return m_Left; }
    HelmOneAxis* Right() const { return m_Right; }
    HelmOneAxis* Up() const { return m_Up; }
    HelmOneAxis* Down() const { return m_Down; }
    void SetLeft(HelmOneAxis* control) { m_Left = control; }
    void SetRight(HelmOneAxis* control) { m_Right = control; }
    void SetUp(HelmOneAxis* control) { m_Up = control; }
    void SetDown(HelmOneAxis* control) { m_Down = control; }
    uint64_t ChangeTick() const { return m_ChangeTick; }
    void SetChangeTick(uint64_t tick) { m_ChangeTick = tick; }
    TessalyEngine::Vector2 Value() const { return m_Value; }
    TessalyEngine::Vector2 Vector() const { return m_Value; }
    TessalyEngine::Vector2 LastValue() const { return m_LastValue; }
    bool State() const { return m_State; }
    bool IsPressed() const { return m_State; }
    bool LastState() const { return m_LastState; }
    bool WasPressedThisTick() const { return m_State && !m_LastState; }
    bool WasReleasedThisTick() const { return m_LastState && !m_State; }
    bool HasChanged() const { return m_HasChanged; }
    void SetHasChanged(bool changed) { m_HasChanged = changed; }
    float PressThreshold() const { return m_PressThreshold; }
    // Stored as given; each direction clamps its own copy.
    void SetPressThreshold(float threshold);

    void UpdateWithAxes(float x, float y, uint64_t tick, float deltaTime);
    // NullReferenceException for a null other.
    void UpdateFromStick(HelmStick* other, float deltaTime);

    // NullReferenceException for a null stick.
    // Degrees clockwise from up, in [0, 360]; 0 at rest.
    float Angle() const;

    static bool ToBool(HelmStick* stick);
    static TessalyEngine::Vector2 ToVector2(HelmStick* stick);
    static TessalyEngine::Vector3 ToVector3(HelmStick* stick);

    // Set by the owner, unclamped.
    float LowerDeadZone = 0.0f;
    float UpperDeadZone = 1.0f;
    bool Raw = false;

private:
    float m_X = 0.0f;
    float m_Y = 0.0f;
    pravix::Ref<HelmOneAxis> m_Left;
    pravix::Ref<HelmOneAxis> m_Right;
    pravix::Ref<HelmOneAxis> m_Up;
    pravix::Ref<HelmOneAxis> m_Down;
    uint64_t m_ChangeTick = 0;
    bool m_State = false;
    bool m_LastState = false;
    TessalyEngine::Vector2 m_Value;
    TessalyEngine::Vector2 m_LastValue;
    float m_PressThreshold = 0.0f;
    bool m_HasChanged = false;
};
} // namespace Game
