#pragma once
#include "Runtime/Core/Math/Rect.h"

class GfxDevice;

// A projection in pixels: the rectangle's corners map to the target's, depth -1 to 100. With setView
// the view becomes the identity, as screen-space drawing wants.
void LoadPixelMatrix(const Rectf& rect, GfxDevice& device, bool setView);
// The rectangle snapped to whole pixels, as the device's viewport.
void SetViewportFromRect(GfxDevice& device, const Rectf& rect);
