#pragma once
#include <cstdint>

#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmProfile.h"

namespace Game
{
// The device built from one profile: one control per mapping, each fed from its mapping's source at every
// update. It reads the profile's lists afresh each time rather than copying them. Main thread.
class HelmEngineDevice : public HelmDevice
{
    PRAVIX_OBJECT(HelmEngineDevice, HelmDevice)
public:
    // A null profile: NullReferenceException. Joystick number 0 stands for no joystick (keyboard and mouse).
    explicit HelmEngineDevice(HelmProfile* profile, int32_t joystickNumber = 0);

    void Initialize(HelmProfile* profile, int32_t joystickNumber);
    void Update(uint64_t tick, float deltaTime) override;
    bool IsAttachable() override;
    bool IsKnown() override;

    int32_t JoystickNumber() const { return m_JoystickNumber; }
    void SetJoystickNumber(int32_t number) { m_JoystickNumber = number; }
    HelmProfile* Profile() const { return m_Profile; }
    void SetProfile(HelmProfile* profile) { m_Profile = profile; }

private:
    pravix::Ref<HelmProfile> m_Profile;
    int32_t m_JoystickNumber = 0;
};
} // namespace Game
