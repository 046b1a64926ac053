#include "Runtime/Animation/Kinetra/ClipTime.h"

#include <algorithm>
#include <cmath>

namespace kinetra
{
float ComputeClipTime(bool loop, float& position, float& cycle, bool negative, float time, float startTime,
                      float stopTime, float cycleOffset, float speed)
{
    float whole;
    const float fraction = std::modf(time + cycleOffset, &whole);
    position = loop ? fraction : std::clamp(time, 0.0f, 1.0f);
    cycle = loop ? whole : 0;
    if (loop && negative)
        position += 1;
    if (std::signbit(speed))
        position = 1 - position;
    return startTime + (stopTime - startTime) * position;
}
} // namespace kinetra
