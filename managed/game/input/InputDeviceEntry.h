#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Vector2.h"

namespace Game
{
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
} // namespace Game
