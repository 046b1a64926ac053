#pragma once

#include "Platform/Pravix/String.h"

namespace Game
{
// Platform texts that profiles search for in the input manager's upper-case platform text.
inline pravix::String* HelmPlatformWindows()
{
    return pravix::Literal<"Windows">();
}
inline pravix::String* HelmPlatformAndroid()
{
    return pravix::Literal<"Android">();
}
inline pravix::String* HelmPlatformMacDesktop()
{
    return pravix::Literal<"OS X">();
}
} // namespace Game
