#pragma once

#include "Platform/Pravix/String.h"

namespace Game
{
// Platform texts that profiles search for in the input manager's upper-case platform text.
inline constexpr pravix::TextConstant<"Windows"> HelmPlatformWindows{};
inline constexpr pravix::TextConstant<"Android"> HelmPlatformAndroid{};
inline constexpr pravix::TextConstant<"OS X"> HelmPlatformMacDesktop{};
} // namespace Game
