#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"

namespace Game
{
// The two stored unit-choice settings of the player's game.
class UnitChoiceSettings
{
public:
    UnitChoiceSettings() = delete;

    static constexpr pravix::TextConstant<"unitChoiceFirst"> FirstKey{};
    static constexpr pravix::TextConstant<"unitChoiceSecond"> SecondKey{};

    static void SetFirst(int32_t value);
    // A value of 0 or less first clears the profile's chosen prefab.
    static void SetSecond(int32_t value);
};
} // namespace Game
