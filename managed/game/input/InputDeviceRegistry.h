#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Vector2.h"

namespace Game
{
class HelmDevice;

enum class InputDeviceKind : int32_t
{
    Unknown = 0,
    Joystick = 1,
    Keyboard = 2,
    Mouse = 3,
    Touch = 4,
};

// The enumerator's own name; "Unknown" for a value outside the enumeration.
pravix::String* InputDeviceKindName(InputDeviceKind kind);

// One device the registry knows: its number, its kind and a pair of values that go with it.
class InputDeviceEntry : public pravix::Object
{
    PRAVIX_OBJECT(InputDeviceEntry, pravix::Object)
public:
    InputDeviceEntry() = default;
    InputDeviceEntry(int32_t number, InputDeviceKind kind, TessalyEngine::Vector2 pair)
        : number(number), kind(kind), pair(pair)
    {
    }

    int32_t number = 0;
    InputDeviceKind kind = InputDeviceKind::Unknown;
    TessalyEngine::Vector2 pair = TessalyEngine::Vector2(0.0f, 0.0f);
};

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
