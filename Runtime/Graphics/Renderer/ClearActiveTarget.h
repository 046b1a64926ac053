#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBAf.h"

class GlobalShaderState;

// Clears the bound target's colour, depth and stencil as the GfxClearFlags ask. A device clear covers
// the whole target (of its bound mip level), so where the viewport covers only part of it and the
// device's clear ignores the viewport, or where the device clears only by drawing, a quad of the built-in
// clear shader clears the viewport instead (colour and depth; the stencil keeps its values there). Main
// thread.
void ClearActiveTarget(uint32_t clearFlags, const ColorRGBAf& color, int32_t stencil, GlobalShaderState& passState,
                       float depth);
