#pragma once
#include <cstdint>

namespace TessalyEngine
{
// TessalyEngine.Random: draws from the engine's global generator, through internal calls.
class Random
{
public:
    Random() = delete;

    // Between min and max, both ends included.
    static float Range(float min, float max);
    // From min inclusive towards max exclusive; min itself when they are equal.
    static int32_t Range(int32_t min, int32_t max) { return RandomRangeInt(min, max); }
    static int32_t RandomRangeInt(int32_t min, int32_t max);

    // The generator's whole state: a game that saves it and puts it back later draws on as if never left.
    struct State
    {
        // x, y, z, w of the xorshift generator.
        uint32_t words[4]{};
    };
    static State GetState();
    static void SetState(State state);
};
} // namespace TessalyEngine
