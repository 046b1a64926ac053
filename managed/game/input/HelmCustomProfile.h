#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "managed/game/input/HelmKeySource.h"
#include "managed/game/input/HelmKeysHeldSource.h"
#include "managed/game/input/HelmProfile.h"

namespace Game
{
// A profile not matched by joystick name (keyboard and mouse): always known, never a joystick. The
// lifecycle component creates these by class name.
class HelmCustomProfile : public HelmProfile
{
    PRAVIX_OBJECT(HelmCustomProfile, HelmProfile)
public:
    HelmCustomProfile();

    bool IsKnown() override { return true; }
    bool IsJoystick() override { return false; }
    bool MatchesJoystickName(pravix::String*) override { return false; }
    bool MatchesFallbackPattern(pravix::String*) override { return false; }
    bool MatchesNameOrFallback(pravix::String*) override { return false; }

    static HelmKeySource* AnyKey(pravix::Array<int32_t>* keys);
    static HelmKeysHeldSource* KeysHeld(pravix::Array<int32_t>* keys);
};
} // namespace Game
