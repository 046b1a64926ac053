#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/game/input/HelmJoystickProfile.h"

namespace Game
{
inline constexpr int32_t kHelmBuiltInProfileCount = 86;

// The class name of the built-in profile at a position of the profile table, "HelmGamepadProfile01" to
// "HelmGamepadProfile86".
const char* HelmBuiltInProfileClassName(int32_t position);

// A joystick profile filled from its row of the built-in profile table. Each row has a class of its own
// (HelmGamepadProfile<Position>), so that a game can hide one profile by its class and the log names it.
class HelmBuiltInProfile : public HelmJoystickProfile
{
    PRAVIX_OBJECT(HelmBuiltInProfile, HelmJoystickProfile)
protected:
    explicit HelmBuiltInProfile(int32_t position);
};

template <int32_t Position> class HelmGamepadProfile final : public HelmBuiltInProfile
{
    PRAVIX_OBJECT(HelmGamepadProfile, HelmBuiltInProfile)
public:
    HelmGamepadProfile() : HelmBuiltInProfile(Position) {}
    static void Describe(pravix::ClassBuilder<HelmGamepadProfile>&) {}
};

template <int32_t Position> pravix::Class* HelmGamepadProfile<Position>::StaticClass()
{
    static_assert(Position >= 0 && Position < kHelmBuiltInProfileCount);
    return pravix::EnsureClass<HelmGamepadProfile, HelmBuiltInProfile>("Game.dll", "Game",
                                                                       HelmBuiltInProfileClassName(Position));
}
} // namespace Game
