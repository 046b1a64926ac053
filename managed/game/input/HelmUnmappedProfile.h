#pragma once
#include <cstdint>

#include "managed/game/input/HelmControlType.h"
#include "managed/game/input/HelmJoystickProfile.h"

namespace Game
{
// The profile made on the spot for a joystick no built-in profile matches: its first two axes drive the
// left stick and every axis and button has a control of its own (codes 42 + i and 62 + i). Unknown, so
// the binding system captures its inputs raw.
class HelmUnmappedProfile : public HelmJoystickProfile
{
    PRAVIX_OBJECT(HelmUnmappedProfile, HelmJoystickProfile)
public:
    // Axes and buttons 0 to 19 of the joystick drive codes 42 + i and 62 + i.
    static constexpr int32_t kIndexCount = 20;
    static constexpr int32_t kFirstAnalogCode = static_cast<int32_t>(HelmControlType::Analog0);
    static constexpr int32_t kFirstButtonCode = static_cast<int32_t>(HelmControlType::Button0);

    explicit HelmUnmappedProfile(pravix::String* joystickName);

    bool IsKnown() override { return false; }
};
} // namespace Game
