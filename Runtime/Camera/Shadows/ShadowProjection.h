#pragma once
#include <cstdint>

// The quality level's `shadowProjection`: how a directional light's cascades are fitted.
enum ShadowProjection : int32_t
{
    kShadowProjectionCloseFit = 0,
    kShadowProjectionStableFit = 1,
};
