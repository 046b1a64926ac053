#pragma once
#include <cstdint>

#include "Runtime/Camera/Shadows/ShadowMapJobHeader.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"

// The worker job of one light's shadow map: collects the casters, then computes every matrix of the map.
// Writes only the header.
void ShadowSetupJob(ShadowMapJobHeader& header);

// Takes the light's values into the header, turns the caster nodes' drawable material slots into draw items
// and records, and grows the caster bounds: for a directional light from the casters inside the camera's
// view, or from all of them when none is.
void CollectShadowCasters(ShadowMapJobHeader& header);
// The world-to-shadow matrices, cleared first, then the cascades, cube faces or spot view of the light;
// nothing more without caster records.
void ComputeShadowProjections(ShadowMapJobHeader& header);

// Which splits each caster is drawn into: every split, less those whose stable-fit circle in the light's
// plane the caster misses. Nothing changes for a single close-fit split.
void ComputeCasterSplitMasks(dynamic_array<ShadowCasterRecord>& records, const ShadowSplit* splits, int32_t splitCount,
                             const Vector3f& lightRight, const Vector3f& lightUp, ShadowProjection projectionMode);

// The projection with its depth row negated when the device's depth is reversed.
void AdjustProjectionForReversedDepth(bool reversedDepth, const Matrix4x4f& projection, Matrix4x4f& out);
