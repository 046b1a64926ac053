#pragma once
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/GfxDevice/RenderStateDescs.h"

// A rectangle in pixels snapped to whole pixels: the corner rounds to the nearest pixel, the far edge
// rounds and clamps at 0, so a rectangle never reaches past its rounded far edge.
RectInt RectToPixelRect(const Rectf& rect);
