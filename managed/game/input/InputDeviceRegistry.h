#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/game/input/InputDeviceEntry.h"

namespace Game
{
class HelmDevice;

// The input library's registry of known devices and of the device it last took note of.
class InputDeviceRegistry : public pravix::Object
{
    PRAVIX_OBJECT(InputDeviceRegistry, pravix::Object)
public:
    InputDeviceRegistry() = delete;

    static pravix::List<pravix::Ref<InputDeviceEntry>>* Entries();
    static HelmDevice* RememberedDevice() { return s_RememberedDevice; }
    // Takes note of the input manager's current device; unless forced, only while none is noted.
    static void Refresh(bool force);

    static inline pravix::Ref<pravix::List<pravix::Ref<InputDeviceEntry>>> s_Entries;
    static inline pravix::Ref<HelmDevice> s_RememberedDevice;
};
} // namespace Game
