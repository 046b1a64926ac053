#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Scales its object's width once, at the start, between the narrow factor on a 4:3 screen and the wide
// factor on a 16:9 one; later screen changes are not followed.
class AspectWidthScaler : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(AspectWidthScaler, TessalyEngine::PravixBehaviour)
public:
    AspectWidthScaler() = default;

    PRAVIX_MESSAGE(void, Start);
    // The factor for a screen of those pixels: the narrow one up to 4:3, the wide one from 16:9, linear
    // between.
    float FactorFor(int32_t width, int32_t height) const;

    PRAVIX_FIELD(narrowFactor, pravix::kFieldPublic, float) = 0.8f;
    PRAVIX_FIELD(wideFactor, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
