#pragma once
#include <cstdint>

#include "Runtime/Camera/Halos/HaloList.h"
#include "Runtime/Core/Math/Vector2.h"

// What one geometry job of the halo pass reads: up to 64 halos with their view positions filled in.
struct HaloJobChunk
{
    static constexpr int32_t kMaxHalos = 64;

    HaloRecord halos[kMaxHalos];
    Vector3f cameraPosition;
    int32_t count;
};

// The vertices a halo is drawn with, in view space.
struct HaloVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv;
};
static_assert(sizeof(HaloVertex) == 24);

// Every halo is one run of a triangle strip; its doubled ends join consecutive halos without area.
constexpr int32_t kHaloVertexCount = 21;

// The glow colour after the fade close to the camera and, in a linear colour space, in linear terms.
ColorRGBA32 HaloFadedColor(const HaloRecord& halo, bool linearColorSpace);
// The chunk's halos as kHaloVertexCount vertices each.
void WriteHaloVertices(const HaloJobChunk& chunk, bool linearColorSpace, HaloVertex* out);

// The device's geometry job over a DynamicGeometryJobSet whose shared data is the array of chunks: job
// index writes chunk index, nothing when the device gave it nowhere to write.
void HaloGeometryJob(void* set, unsigned index);
