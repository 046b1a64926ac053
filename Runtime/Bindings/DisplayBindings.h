#pragma once
#include <cstdint>

// The native side of TessalyEngine.Display: screen sizes from the shell's display manager, by the
// screen's opaque handle. A handle the manager does not know, such as the placeholder's zero, and a
// player without the shell's display module answer 0 × 0.
void DisplayGetSystemExtImpl(void* display, int32_t* width, int32_t* height);
void DisplayGetRenderingExtImpl(void* display, int32_t* width, int32_t* height);
// This platform has no relative mouse position: 0 and (0, 0) for any point.
int32_t DisplayRelativeMouseAtImpl(int32_t x, int32_t y, int32_t* relativeX, int32_t* relativeY);

// The managed display list's FireDisplaysUpdated, for the player loop's displays-updated step; nothing
// while the managed runtime is down.
void FireManagedDisplaysUpdated();
