#pragma once

namespace kinetra
{
// A playable's normalised time as seconds inside the clip. A looping clip wraps the time plus the
// cycle offset and reports the completed cycles; a clip that does not loop clamps the time to its
// range. A negative current time shifts the looped position by one whole cycle, and a negative speed
// (its sign bit, so -0 too) reads the clip backwards.
float ComputeClipTime(bool loop, float& position, float& cycle, bool negative, float time, float startTime,
                      float stopTime, float cycleOffset, float speed);
} // namespace kinetra
