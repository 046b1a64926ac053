#pragma once
#include "Platform/Pravix/String.h"

namespace Game
{
// Literals the area strikes share.
struct AreaStrikeNames
{
    static constexpr pravix::TextConstant<"windup"> WindUpAnimation{};
    static constexpr pravix::TextConstant<"flurry"> FlurrySound{};
};
} // namespace Game
