#pragma once
#include <cstdint>
#include <vector>

#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
// An effect whose end takes three frames: it notes the engine frames each end starts and finishes in, so that
// a test sees whether ends overlap.
class SlowEndEffect : public UnitEffectBase
{
    PRAVIX_OBJECT(SlowEndEffect, UnitEffectBase)
public:
    SlowEndEffect() = default;

    struct Span
    {
        const SlowEndEffect* effect;
        int32_t started;
        int32_t finished;
    };
    static std::vector<Span>& Spans();

    pravix::Routine EndRoutine() override;
};
} // namespace Game
