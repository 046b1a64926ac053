#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ParticleSystem/Renderer/ParticleSortOrder.h"
#include "Runtime/ParticleSystem/Renderer/ParticleSystemRenderer.h"

// Bits of the sheet word above the tile counts (tiles X in bits 0-11, tiles Y in bits 12-23).
enum ParticleSheetFlags : uint32_t
{
    kSheetDrivesFirstUV = 1u << 24,
    kSheetDrivesSecondUV = 1u << 25,
    kSheetHasFrames = 1u << 28,
    kSheetRandomFlip = 1u << 29,
    kSheetSharedRotation = 1u << 30,
};

// The renderer's drawing settings as a geometry job reads them.
struct ParticleQuadSettings
{
    ParticleSystemRenderMode renderMode = kParticleRenderBillboard;
    ParticleSystemRenderAlignment renderAlignment = kParticleAlignView;
    Vector3f pivot = Vector3f(0, 0, 0);
    float cameraVelocityScale = 0;
    float velocityScale = 0;
    float lengthScale = 2;
    // The mask the renderer's vertex layout was built for.
    uint32_t streamMask = 0x1B;
};

// What one particle renderer's geometry for one camera is built from.
struct ParticleGeometryJobData
{
    Matrix4x4f worldToCamera;
    Matrix4x4f cameraToWorld;
    Matrix4x4f simulationToWorld;
    Matrix4x4f simulationToCamera;
    Matrix4x4f systemRotation;
    // In camera space once the job is set up.
    Vector3f cameraVelocity = Vector3f(0, 0, 0);
    uint32_t sheetWord = 0x1001;
    // The camera-space depth of a simulation-space point.
    float depthRow[4] = {0, 0, 0, 0};
    float minSizePerDepth = 0;
    float maxSizePerDepth = 0;
    float minConstantSize = 0;
    float maxConstantSize = 0;
    float frameCount = 1;
    float invTilesX = 1;
    float invTilesY = 1;
    // Camera-space axes of the horizontal and vertical modes.
    Vector3f modeRight = Vector3f(0, 0, 0);
    Vector3f modeUp = Vector3f(0, 0, 0);
    float normalBendFactor = 0;
    Vector3f normalBendVector = Vector3f(0, 0, 0);
    Vector3f systemScale = Vector3f(1, 1, 1);
    ParticleQuadSettings settings;
};

// The job's per-particle values, each readable up to the particle count rounded up to four.
struct ParticleWorkArrays
{
    const ColorRGBA32* color = nullptr;
    const float* sizeX = nullptr;
    const float* sizeY = nullptr;
    // The size X array again without 3D sizes.
    const float* sizeZ = nullptr;
    // Null without a sheet.
    const float* sheetFrame = nullptr;
    // Null when unsorted.
    const ParticleSortEntry* sortOrder = nullptr;
};
