#pragma once

namespace Geo
{
// The host's receiver of the kit's error messages; without one they are dropped.
using ErrorLogHandler = void (*)(const char* message);

void SetErrorLogHandler(ErrorLogHandler handler);
void LogError(const char* message);
} // namespace Geo
