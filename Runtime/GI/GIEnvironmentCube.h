#pragma once
#include <cstdint>
#include <span>

#include "Runtime/Core/Math/ColorRGBA32.h"

class RenderSettings;

// Faces of the environment cube, in the engine's cube-face order.
enum GIEnvironmentFace : int
{
    kEnvironmentFacePositiveX = 0,
    kEnvironmentFaceNegativeX,
    kEnvironmentFacePositiveY,
    kEnvironmentFaceNegativeY,
    kEnvironmentFacePositiveZ,
    kEnvironmentFaceNegativeZ,
    kEnvironmentFaceCount,
};

// Floats of an environment cube of n x n texels per face: red, green, blue, alpha per texel.
constexpr size_t EnvironmentCubeFloats(int resolution)
{
    return size_t(kEnvironmentFaceCount) * size_t(resolution) * size_t(resolution) * 4;
}

// Writes face `face` of the cube (n x n texels, row by row) from an image of n x n 8-bit texels; alpha
// is always 1. Each channel v / 255, scaled, reaches the solver in linear space: with gammaToLinear set
// the scaled value is taken as gamma, else v is first turned from linear to gamma.
void ConvertEnvironmentFace(float* cube, float scale, std::span<const ColorRGBA32> image, int resolution, int face,
                            bool gammaToLinear);
// The same from float texels of A, R, G, B, each value taken as it is.
void ConvertEnvironmentFace(float* cube, float scale, std::span<const float> argb, int resolution, int face,
                            bool gammaToLinear);

// The sky as the solver sees it from the render settings' ambient lighting: in skybox mode with a skybox
// material its six faces drawn on the graphics device and read back (false without a device or a
// render texture); in trilight mode the sky colour above, the ground colour below and the equator colour
// on the four sides; in flat and the other colour modes the sky colour everywhere, in linear space with
// its alpha. False for a missing buffer.
bool RenderEnvironmentCube(const RenderSettings& settings, int resolution, float* cube);
