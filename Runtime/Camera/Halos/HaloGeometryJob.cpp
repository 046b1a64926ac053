#include "Runtime/Camera/Halos/HaloGeometryJob.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Math/ColorConversion.h"
#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/GfxDevice/GeometryJobs.h"

namespace halogeometryjobdetail
{
constexpr int kLinearColorSpace = 1;
// How far the centre of the glow sits towards the camera, in sizes.
constexpr float kCentreLift = 0.333f;

uint8_t ToLinearByte(uint8_t value)
{
    const float linear = std::clamp(GammaToLinearSpace(float(value) / 255.0f), 0.0f, 1.0f);
    return uint8_t(linear * 255.0f + 0.5f);
}

// The eight ring points around the centre, as offsets in sizes, with their texture coordinates; the ring
// closes on the first point.
constexpr float kRing[8][2] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};
constexpr float kRingUV[8][2] = {{0, 0.5f}, {0, 0}, {0.5f, 0}, {1, 0}, {1, 0.5f}, {1, 1}, {0.5f, 1}, {0, 1}};
} // namespace halogeometryjobdetail

namespace hgd = halogeometryjobdetail;

ColorRGBA32 HaloFadedColor(const HaloRecord& halo, bool linearColorSpace)
{
    ColorRGBA32 color = halo.color;
    const float z = halo.viewPosition.z;
    const float s = halo.size;
    // Closer than two sizes the glow fades out, to nothing where the camera enters it.
    if (z > -2.0f * s)
    {
        const float t = z * -255.0f / s - 255.0f + 0.5f;
        const int k = std::clamp(int(std::floor(t)) + 1, 0, 256);
        color.r = uint8_t((color.r * k) >> 8);
        color.g = uint8_t((color.g * k) >> 8);
        color.b = uint8_t((color.b * k) >> 8);
        color.a = uint8_t((color.a * k) >> 8);
    }
    if (linearColorSpace)
    {
        color.r = hgd::ToLinearByte(color.r);
        color.g = hgd::ToLinearByte(color.g);
        color.b = hgd::ToLinearByte(color.b);
    }
    return color;
}

void WriteHaloVertices(const HaloJobChunk& chunk, bool linearColorSpace, HaloVertex* out)
{
    const int32_t count = std::clamp(chunk.count, 0, HaloJobChunk::kMaxHalos);
    for (int32_t i = 0; i < count; ++i)
    {
        const HaloRecord& halo = chunk.halos[i];
        const ColorRGBA32 color = HaloFadedColor(halo, linearColorSpace);
        const Vector3f& p = halo.viewPosition;
        const float s = halo.size;
        const HaloVertex centre{Vector3f(p.x, p.y, p.z + hgd::kCentreLift * s), color, Vector2f(0.5f, 0.5f)};
        auto ring = [&](int point)
        {
            return HaloVertex{Vector3f(p.x + hgd::kRing[point][0] * s, p.y + hgd::kRing[point][1] * s, p.z), color,
                              Vector2f(hgd::kRingUV[point][0], hgd::kRingUV[point][1])};
        };
        *out++ = centre;
        for (int point = 0; point <= 8; ++point)
        {
            *out++ = centre;
            *out++ = ring(point % 8);
        }
        *out++ = centre;
        *out++ = centre;
    }
}

void HaloGeometryJob(void* set, unsigned index)
{
    const auto& jobs = *static_cast<const DynamicGeometryJobSet*>(set);
    const DynamicGeometryJob& job = jobs.jobs[index];
    if (job.vertices == nullptr)
        return;
    const auto* chunks = static_cast<const HaloJobChunk*>(jobs.sharedData);
    WriteHaloVertices(chunks[index], ActiveColorSpaceSetting() == hgd::kLinearColorSpace,
                      static_cast<HaloVertex*>(job.vertices));
}
