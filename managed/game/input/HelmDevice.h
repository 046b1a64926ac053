#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/game/input/HelmControlType.h"
#include "managed/game/input/HelmDeviceControl.h"
#include "managed/game/input/HelmOneAxis.h"
#include "managed/game/input/HelmStick.h"

namespace Game
{
// One controller as the game sees it: controls in 83 slots indexed by control type code, the left stick,
// right stick and directional pad assembled from their direction controls, and the command control that is
// pressed while any menu button is. Concrete devices fill the controls in Update. Main thread.
class HelmDevice : public pravix::Object
{
    PRAVIX_OBJECT(HelmDevice, pravix::Object)
public:
    explicit HelmDevice(pravix::String* name);

    // Stands in for an absent device; never attached.
    static HelmDevice* Null();

    virtual void Update(uint64_t tick, float deltaTime);
    virtual void SetOutputLevels(float left, float right);
    virtual bool IsAttachable();
    virtual bool IsKnown();

    // Codes outside 0..82 raise IndexOutOfRangeException.
    HelmDeviceControl* AddControl(int32_t code, pravix::String* handle);
    HelmDeviceControl* AddControlWithDeadZones(int32_t code, pravix::String* handle, float lower, float upper);
    HelmDeviceControl* ControlByType(int32_t code);
    bool HasControl(int32_t code);
    // ArgumentException for a name that is no control type.
    HelmDeviceControl* ControlByName(pravix::String* name);
    // A code without a control is ignored.
    void FeedState(int32_t code, bool state, uint64_t tick);
    void FeedValue(int32_t code, float value, uint64_t tick);
    HelmDeviceControl* FirstPressedButton();
    bool CommandWentDown() const { return m_Command->WasPressedThisTick(); }
    bool AnyCommandButtonPressed();
    bool IsUnknown() { return !IsKnown(); }

    HelmDeviceControl* LeftStickUp() { return ControlByType(1); }
    HelmDeviceControl* LeftStickDown() { return ControlByType(2); }
    HelmDeviceControl* LeftStickLeft() { return ControlByType(3); }
    HelmDeviceControl* LeftStickRight() { return ControlByType(4); }
    HelmDeviceControl* LeftStickButton() { return ControlByType(5); }
    HelmDeviceControl* RightStickUp() { return ControlByType(6); }
    HelmDeviceControl* RightStickDown() { return ControlByType(7); }
    HelmDeviceControl* RightStickLeft() { return ControlByType(8); }
    HelmDeviceControl* RightStickRight() { return ControlByType(9); }
    HelmDeviceControl* RightStickButton() { return ControlByType(10); }
    HelmDeviceControl* DPadUp() { return ControlByType(11); }
    HelmDeviceControl* DPadDown() { return ControlByType(12); }
    HelmDeviceControl* DPadLeft() { return ControlByType(13); }
    HelmDeviceControl* DPadRight() { return ControlByType(14); }
    HelmDeviceControl* FaceButton1() { return ControlByType(15); }
    HelmDeviceControl* FaceButton2() { return ControlByType(16); }
    HelmDeviceControl* FaceButton3() { return ControlByType(17); }
    HelmDeviceControl* FaceButton4() { return ControlByType(18); }
    HelmDeviceControl* LeftTrigger() { return ControlByType(19); }
    HelmDeviceControl* RightTrigger() { return ControlByType(20); }
    HelmDeviceControl* LeftShoulder() { return ControlByType(21); }
    HelmDeviceControl* RightShoulder() { return ControlByType(22); }

    // Feeds the four direction codes of a stick from a vector.
    void UpdateLeftStickWithValue(float x, float y, uint64_t tick);
    void UpdateRightStickWithValue(float x, float y, uint64_t tick);
    void CommitLeftStick();
    void CommitRightStick();
    // Assembles the sticks, commits every control and records the tick when one changed.
    void Commit(uint64_t tick, float deltaTime);
    // The pad when it changed after the left stick, else the left stick.
    HelmStick* MostRecentStick();
    // Makes the manager choose this device at its next choice: the way for a device without hardware.
    void MarkActiveNow();
    // NullReferenceException for a null other.
    bool LastChangedAfter(HelmDevice* other);
    static bool IsPresent(HelmDevice* device) { return device != nullptr; }
    void SetOutputLevel(float level) { SetOutputLevels(level, level); }

    pravix::String* Name() const { return m_Name; }
    void SetName(pravix::String* name) { m_Name = name; }
    pravix::String* Meta() const { return m_Meta; }
    void SetMeta(pravix::String* meta) { m_Meta = meta; }
    uint64_t LastActiveTick() const { return m_LastActiveTick; }
    void SetLastActiveTick(uint64_t tick) { m_LastActiveTick = tick; }
    pravix::Array<pravix::Ref<HelmDeviceControl>>* Controls() const { return m_Controls; }
    HelmOneAxis* LeftStickX() const { return m_LeftStickX; }
    HelmOneAxis* LeftStickY() const { return m_LeftStickY; }
    HelmStick* LeftStick() const { return m_LeftStick; }
    HelmOneAxis* RightStickX() const { return m_RightStickX; }
    HelmOneAxis* RightStickY() const { return m_RightStickY; }
    HelmStick* RightStick() const { return m_RightStick; }
    HelmOneAxis* DPadX() const { return m_DPadX; }
    HelmOneAxis* DPadY() const { return m_DPadY; }
    HelmStick* DPad() const { return m_DPad; }
    HelmDeviceControl* Command() const { return m_Command; }
    bool IsAttached() const { return m_IsAttached; }
    void SetIsAttached(bool attached) { m_IsAttached = attached; }

    // The manager keeps its devices sorted by it, ascending.
    int32_t ListOrder = INT32_MAX;

private:
    int32_t CheckedCode(int32_t code) const;
    void FeedStick(int32_t left, int32_t right, int32_t up, int32_t down, float x, float y, uint64_t tick);
    void AssembleStick(HelmStick* stick, HelmOneAxis* xAxis, HelmOneAxis* yAxis, int32_t up, int32_t down, int32_t left,
                       int32_t right, uint64_t tick, float deltaTime);

    pravix::Ref<pravix::String> m_Name;
    pravix::Ref<pravix::String> m_Meta;
    uint64_t m_LastActiveTick = 0;
    pravix::Ref<pravix::Array<pravix::Ref<HelmDeviceControl>>> m_Controls;
    pravix::Ref<HelmOneAxis> m_LeftStickX;
    pravix::Ref<HelmOneAxis> m_LeftStickY;
    pravix::Ref<HelmStick> m_LeftStick;
    pravix::Ref<HelmOneAxis> m_RightStickX;
    pravix::Ref<HelmOneAxis> m_RightStickY;
    pravix::Ref<HelmStick> m_RightStick;
    pravix::Ref<HelmOneAxis> m_DPadX;
    pravix::Ref<HelmOneAxis> m_DPadY;
    pravix::Ref<HelmStick> m_DPad;
    pravix::Ref<HelmDeviceControl> m_Command;
    bool m_IsAttached = false;
};
} // namespace Game
