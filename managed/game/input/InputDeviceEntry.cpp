#include "managed/game/input/InputDeviceEntry.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(InputDeviceEntry, pravix::Object) {}

namespace Game
{
pravix::String* InputDeviceKindName(InputDeviceKind kind)
{
    switch (kind)
    {
    case InputDeviceKind::Joystick:
        return pravix::Literal<"Joystick">();
    case InputDeviceKind::Keyboard:
        return pravix::Literal<"Keyboard">();
    case InputDeviceKind::Mouse:
        return pravix::Literal<"Mouse">();
    case InputDeviceKind::Touch:
        return pravix::Literal<"Touch">();
    default:
        return pravix::Literal<"Unknown">();
    }
}
} // namespace Game
