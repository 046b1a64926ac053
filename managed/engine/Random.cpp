#include "managed/engine/Random.h"

#include "managed/engine/InternalCalls/ValueTypeCalls.h"

namespace TessalyEngine
{
float Random::Range(float min, float max)
{
    return InternalCalls::RandomRange(min, max);
}

int32_t Random::RandomRangeInt(int32_t min, int32_t max)
{
    return InternalCalls::RandomRangeInt(min, max);
}

Random::State Random::GetState()
{
    State state;
    InternalCalls::RandomGetState(state.words);
    return state;
}

void Random::SetState(State state)
{
    InternalCalls::RandomSetState(state.words);
}
} // namespace TessalyEngine
