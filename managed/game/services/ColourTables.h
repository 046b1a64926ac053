#pragma once
#include <cstdint>

#include "managed/engine/Color.h"

namespace Game
{
// The game's fixed colours.
class ColourTables
{
public:
    ColourTables() = delete;

    static constexpr int32_t kMemberColourCount = 14;
    static constexpr int32_t kItemCategoryCount = 6;
    // The roster colour 0 to 13 a new member takes; another index raises IndexOutOfRangeException.
    static TessalyEngine::Color MemberColour(int32_t index);
    // The list colour of an item category 0 to 5; another index raises IndexOutOfRangeException.
    static TessalyEngine::Color ItemCategoryColour(int32_t category);
};
} // namespace Game
