#pragma once

#include "Platform/Pravix/String.h"

namespace Game
{
// The build's version text.
class BuildInfo
{
public:
    BuildInfo() = delete;

    static pravix::String* versionText() { return pravix::Literal<"1.0.0">(); }
};
} // namespace Game
