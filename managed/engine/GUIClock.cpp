#include "managed/engine/GUIClock.h"

#include "managed/engine/Time.h"

namespace TessalyEngine
{
double GUIClock::Now()
{
    return static_cast<double>(Time::GetRealtimeSinceStartup()) * 1000.0;
}
} // namespace TessalyEngine
