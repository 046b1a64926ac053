#pragma once

class GfxDevice;

// The projection of full-screen passes: (0, 0) to (1, 1) covers the target, seen through an identity
// view. Callers save and restore the device's matrices around it.
struct UnitOrthoProjection
{
    static void Load(GfxDevice& device, float nearPlane = -1.0f, float farPlane = 100.0f);
};
