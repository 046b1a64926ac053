#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/input/HelmAxis.h"

namespace Game
{
// The control in a device's slot: a one-axis control with its display name and control type code.
class HelmDeviceControl : public HelmAxis
{
    PRAVIX_OBJECT(HelmDeviceControl, HelmAxis)
public:
    // The null control's handle, which the null device's name shares.
    HelmDeviceControl();
    HelmDeviceControl(pravix::String* handle, int32_t target);

    // Stands in for every absent control: value 0, never pressed.
    static HelmDeviceControl* Null();

    pravix::String* Handle() const { return m_Handle; }
    void SetHandle(pravix::String* handle) { m_Handle = handle; }
    int32_t Target() const { return m_Target; }
    void SetTarget(int32_t target) { m_Target = target; }
    bool IsButton() const { return m_IsButton; }
    void SetIsButton(bool isButton) { m_IsButton = isButton; }
    bool IsAnalog() const { return m_IsAnalog; }
    void SetIsAnalog(bool isAnalog) { m_IsAnalog = isAnalog; }
    bool IsStandard() const;

    // Remembers the current change tick, so that a source can tell a control that has not moved since.
    void SetZeroTick() { m_ZeroTick = ChangeTick(); }
    bool IsOnZeroTick() const { return ChangeTick() == m_ZeroTick; }

private:
    pravix::Ref<pravix::String> m_Handle;
    int32_t m_Target = 0;
    bool m_IsButton = false;
    bool m_IsAnalog = false;
    uint64_t m_ZeroTick = 0;
};
} // namespace Game
