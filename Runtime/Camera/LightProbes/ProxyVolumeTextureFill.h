#pragma once
#include <cstdint>

#include "Runtime/Camera/LightProbes/LightProbeContext.h"
#include "Runtime/Core/Geometry/AABB.h"

class Matrix4x4f;

// Writes the interpolated probe lighting of every grid cell into the coefficient texels: the cells go in
// batches of 64, one job each, every batch starting its tetrahedron walk from the same hint. texels is the
// texture's level of 4 x X by Y by Z four-float texels; volumeMatrix, when given, takes the cell centres
// to world space. Returns once every job is done.
void FillProxyVolumeTexels(const LightProbeContext& context, int32_t startHint, const AABB& samplingBox,
                           const int32_t resolution[3], const Matrix4x4f* volumeMatrix, bool floatFormatSupported,
                           float* texels);
