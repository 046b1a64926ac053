#pragma once
#include <cstdint>

// Clips a rectangle (x, y, width, height) to a target of the given height with the y axis turned over:
// for devices whose origin is the top-left corner.
void FlipRectVertically(int32_t rect[4], int32_t targetHeight);
