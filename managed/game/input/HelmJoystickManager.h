#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "managed/game/input/HelmDeviceManager.h"
#include "managed/game/input/HelmProfile.h"

namespace Game
{
// Turns the engine's joysticks into devices: a device for each system profile that names no joystick, and
// for each joystick the device of the first profile matching its name (else of the first fallback match,
// else an unmapped device). Looks at the joystick list once per accumulated second and rebuilds all its
// devices when the list changed. Main thread.
class HelmJoystickManager : public HelmDeviceManager
{
    PRAVIX_OBJECT(HelmJoystickManager, HelmDeviceManager)
public:
    HelmJoystickManager();

    void Update(uint64_t tick, float deltaTime) override;

    // Kept only when it suits this platform; the list's order decides between matching profiles.
    void AddSystemProfile(HelmProfile* profile);
    // The built-in profiles, in the order of HelmProfileList::ProfileNames.
    void AddSystemProfiles();
    void RefreshDevices();
    void DetachDevices();
    void ReloadDevices();
    void AttachDevice(HelmDevice* device);
    void AttachNonJoystickDevices();
    // An exception ends the pass and is logged; the devices attached before it stay.
    void AttachJoysticks();
    void DetectJoystick(int32_t joystickNumber, pravix::String* joystickName);

    // Equal for equal joystick lists in one run: the manager keeps only this of the list.
    static int32_t JoystickNamesHash();

    pravix::List<pravix::Ref<HelmProfile>>* SystemProfiles() const { return m_SystemProfiles; }

private:
    pravix::Ref<pravix::List<pravix::Ref<HelmProfile>>> m_SystemProfiles;
    float m_SecondsSinceCheck = 0.0f;
    int32_t m_JoystickHash = 0;
};
} // namespace Game
