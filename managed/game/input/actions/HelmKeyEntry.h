#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/input/actions/HelmKeyId.h"

namespace Game
{
// One row of the key table: its labels and the engine key codes that count as the key.
struct HelmKeyEntry
{
    HelmKeyId Id = HelmKeyId::None;
    const char* Label = "";
    const char* AlternativeLabel = "";
    int32_t KeyCodes[2] = {};
    int32_t KeyCodeCount = 0;

    // Any of the engine key codes held, tried in order.
    bool IsHeld() const;
    // The alternative label on platform codes 0, 1, 3 and 4, the label elsewhere.
    const char* LabelOn(int32_t platform) const;
    pravix::String* DisplayLabel() const;

    // The 109 rows in id order; an id outside them raises IndexOutOfRangeException.
    static const HelmKeyEntry& Row(int32_t id);
};
} // namespace Game
