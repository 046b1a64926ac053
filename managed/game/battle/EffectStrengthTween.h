#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class TvFilterArcade;

// Fades the arcade filter beside it once, from `from` to `to` over `time` after `delay`, through the tween
// library, and switches the filter off at the end. While the filters are switched off it leaves the filter
// alone.
class EffectStrengthTween : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(EffectStrengthTween, TessalyEngine::PravixBehaviour)
public:
    EffectStrengthTween() = default;

    static constexpr pravix::TextConstant<"ApplyStrength"> UpdateMethod{};
    static constexpr pravix::TextConstant<"SwitchFilterOff"> CompleteMethod{};

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, ApplyStrength, float value);
    PRAVIX_MESSAGE(void, SwitchFilterOff);

    PRAVIX_FIELD(target, pravix::kFieldPublic, pravix::Ref<TvFilterArcade>);
    PRAVIX_FIELD(from, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(to, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(delay, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(time, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(easeType, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
