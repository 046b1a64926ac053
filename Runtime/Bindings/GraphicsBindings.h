#pragma once
#include <cstdint>

// The native side of TessalyEngine.Graphics.

// The most instances one instanced mesh draw takes: 1023.
int32_t GraphicsInternalGetMaxDrawMeshInstanceCount();
