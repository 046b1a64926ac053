#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Rect.h"

// What a camera clears, by its stored clear flags.
enum CameraClearKind : uint32_t
{
    kClearKindSkybox = 1,
    kClearKindSolidColor = 2,
    kClearKindDepthOnly = 3,
    kClearKindNothing = 4,
};

// Bits of ClearTarget's flags.
enum ClearTargetFlags : uint32_t
{
    // The target has no depth or stencil to clear.
    kClearTargetColorOnly = 1,
};

// Clears the bound target inside the rectangle (pixels): a skybox that covers every pixel needs only
// depth and stencil cleared, unless the device prefers full clears.
void ClearTarget(CameraClearKind kind, const ColorRGBAf& color, bool skyboxFollows, uint32_t flags, const Rectf& rect);
