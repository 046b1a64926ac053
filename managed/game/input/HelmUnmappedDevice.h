#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "managed/game/input/HelmEngineDevice.h"
#include "managed/game/input/HelmRawInput.h"
#include "managed/game/input/HelmUnmappedProfile.h"

namespace Game
{
// The device of a joystick without a profile. It remembers where each axis rested (-1, 0 or +1, snapped
// at ±0.5) so that binding capture can tell which button was pressed or which axis moved.
class HelmUnmappedDevice : public HelmEngineDevice
{
    PRAVIX_OBJECT(HelmUnmappedDevice, HelmEngineDevice)
public:
    HelmUnmappedDevice(HelmUnmappedProfile* profile, int32_t joystickNumber);

    void TakeSnapshot();
    // The lowest button code pressed now, over its positive span; None when no button is.
    HelmRawInput FirstPressedButton();
    // The first axis that moved from its snapshot by more than 0.9: over its full span when it went from
    // one end to the other. Logs each axis it examines (its position, rest and difference).
    HelmRawInput FirstMovedAnalog();

    pravix::Array<float>* AnalogSnapshot() const { return m_AnalogSnapshot; }
    void SetAnalogSnapshot(pravix::Array<float>* snapshot) { m_AnalogSnapshot = snapshot; }

private:
    float SnappedAnalog(int32_t index);

    pravix::Ref<pravix::Array<float>> m_AnalogSnapshot;
};
} // namespace Game
