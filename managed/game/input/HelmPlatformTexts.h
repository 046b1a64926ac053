#pragma once

#include "Platform/Pravix/String.h"

namespace Game
{
// Platform texts that profiles search for in the input manager's upper-case platform text.
inline pravix::String* HelmPlatformWindows()
{
    return pravix::Literal<"Windows">();
}
inline pravix::String* HelmPlatformLinux()
{
    return pravix::Literal<"Linux">();
}
inline pravix::String* HelmPlatformMacDesktop()
{
    return pravix::Literal<"OS X">();
}
} // namespace Game
