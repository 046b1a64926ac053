#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// One cube probe's box: centre and half-extents.
struct ReflectionProbeBox
{
    Vector3f center;
    Vector3f extents;
};
static_assert(sizeof(ReflectionProbeBox) == 24);

struct ReflectionProbeCubeInfo
{
    TextureID texture;
    Vector4f hdrDecode;
    Vector3f position;
    float boxProjection;
    int32_t importance;
};
static_assert(sizeof(ReflectionProbeCubeInfo) == 40);

struct ReflectionProbeCardFrame
{
    Vector3f position;
    Vector3f forward;
};
static_assert(sizeof(ReflectionProbeCardFrame) == 24);

// The card's axes divided by its scale on them.
struct ReflectionProbeCardInfo
{
    Vector3f right;
    Vector3f up;
    TextureID texture;
    Vector4f hdrDecode;
};
static_assert(sizeof(ReflectionProbeCardInfo) == 44);

// One of the two probes a renderer samples.
struct ReflectionProbeSlot
{
    float boxCenter[3];
    float boxExtents[3];
    TextureID texture;
    float hdrDecode[4];
    float position[3];
    // Above 0 when box-projected.
    float boxProjection;
};
static_assert(sizeof(ReflectionProbeSlot) == 60);

// The probes a renderer reflects and how far the second one blends in; zeroed when cleared.
struct ReflectionProbeBlendInfo
{
    ReflectionProbeSlot probes[2];
    float blend;
};
static_assert(sizeof(ReflectionProbeBlendInfo) == 124);

// What the reflection-probe manager publishes once per frame for the render loops: the enabled probes of
// each type and the default reflection.
struct ReflectionProbeFrameData
{
    explicit ReflectionProbeFrameData(MemLabel label)
        : cubeBoxes(label), cubeInfos(label), cardFrames(label), cardInfos(label), defaultBlend()
    {
    }

    dynamic_array<ReflectionProbeBox> cubeBoxes;
    dynamic_array<ReflectionProbeCubeInfo> cubeInfos;
    dynamic_array<ReflectionProbeCardFrame> cardFrames;
    dynamic_array<ReflectionProbeCardInfo> cardInfos;
    ReflectionProbeBlendInfo defaultBlend;
};
