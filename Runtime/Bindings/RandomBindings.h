#pragma once
#include <cstdint>

// TessalyEngine.Random's draws from the engine's global generator; main thread only.
// Between min and max, both ends reachable; one generator step.
float RandomRange(float min, float max);
// [min, max) for min < max, (max, min] for min > max; min without a step when they are equal.
int32_t RandomRangeInt(int32_t min, int32_t max);
// The generator's four state words (x, y, z, w) read into and written from words[0..3].
void RandomGetState(uint32_t* words);
void RandomSetState(uint32_t* words);
