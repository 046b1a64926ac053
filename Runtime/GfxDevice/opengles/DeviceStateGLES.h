#pragma once
#include <cstdint>

class GlslGpuProgramGLES;
class GpuProgramParameters;

// The built-in matrices each draw may have to upload again: world, view (which changes world-view too)
// and projection.
enum MatrixDirtyBitsGLES : uint32_t
{
    kMatrixDirtyWorld = 1,
    kMatrixDirtyView = 2,
    kMatrixDirtyProjection = 4,
    kMatrixDirtyAll = 7,
};

// The OpenGL ES device's per-draw state: what the draw path applies before each draw. Device thread only.
struct DeviceStateGLES
{
    GlslGpuProgramGLES* program = nullptr;
    const GpuProgramParameters* parameters = nullptr;
    uint32_t matrixDirty = kMatrixDirtyAll;
};
