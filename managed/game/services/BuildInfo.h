#pragma once

#include "Platform/Pravix/String.h"

namespace Game
{
// The build's version text.
class BuildInfo
{
public:
    BuildInfo() = delete;

    static constexpr pravix::TextConstant<"1.0.0"> versionText{};
};
} // namespace Game
