#pragma once
#include "Platform/Pravix/String.h"

namespace Game
{
// The two jab and swipe animations these strikes share with others.
struct BurdenStrikeNames
{
    static constexpr pravix::TextConstant<"swipe"> SwipeAnimation{};
    static constexpr pravix::TextConstant<"jab"> JabAnimation{};
};
} // namespace Game
