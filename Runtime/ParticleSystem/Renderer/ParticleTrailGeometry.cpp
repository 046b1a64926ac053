#include "Runtime/ParticleSystem/Renderer/ParticleTrailGeometry.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/ParticleSystem/ParticleSharedData.h"
#include "Runtime/ParticleSystem/Renderer/ScreenSpaceLine.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"

// Named apart from the other renderer units' helpers, which share the unity build.
namespace trailgeometry
{
namespace
{
constexpr uint32_t kLifetimeColorSalt = 0x591BC05Cu;
constexpr uint32_t kWidthSalt = 0xFEDC345Bu;
constexpr uint32_t kTrailColorSalt = 0x6CF2AC20u;

size_t HistoryLength(const TrailRecords& records, size_t particle)
{
    return records.pointCount != nullptr && particle < records.particleCapacity ? size_t(records.pointCount[particle])
                                                                                : 0;
}

uint8_t TrailTint(uint8_t x, uint8_t y)
{
    return uint8_t((uint32_t(x) * (uint32_t(y) + 1)) >> 8);
}

ColorRGBA32 TrailTint(ColorRGBA32 x, ColorRGBA32 y)
{
    return ColorRGBA32(TrailTint(x.r, y.r), TrailTint(x.g, y.g), TrailTint(x.b, y.b), TrailTint(x.a, y.a));
}

Vector3f TrailTransformPoint(const Matrix4x4f& m, const Vector3f& p)
{
    return Vector3f(m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 2) * p.z + m.Get(0, 3),
                    m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 2) * p.z + m.Get(1, 3),
                    m.Get(2, 0) * p.x + m.Get(2, 1) * p.y + m.Get(2, 2) * p.z + m.Get(2, 3));
}

// The drawn sizes and colours of every particle, evaluated in bulk once for the job.
struct TrailParticleValues
{
    TrailParticleValues(const ParticleSharedData& shared, const ParticleTrailJobData& job)
    {
        const ParticleBuffer& b = shared.particles;
        const size_t count = b.GetParticleCount();
        const size_t rounded = (count + 3) & ~size_t(3);
        sizeX.resize_fill(rounded, 0.0f);
        sizeY.resize_fill(rounded, 0.0f);
        sizeZ.resize_fill(rounded, 0.0f);
        color.resize_fill(rounded, ColorRGBA32(255, 255, 255, 255));
        for (size_t i = 0; i < count; ++i)
        {
            sizeX[i] = b.size.x[i];
            sizeY[i] = b.has3DSize ? b.size.y[i] : b.size.x[i];
            sizeZ[i] = b.has3DSize ? b.size.z[i] : b.size.x[i];
            if (job.inheritParticleColor)
                color[i] = b.color[i];
        }
        if (job.sizeAffectsWidth)
        {
            float* y = b.has3DSize ? sizeY.data() : nullptr;
            float* z = b.has3DSize ? sizeZ.data() : nullptr;
            if (shared.size.GetEnabled())
                shared.size.ApplySizeOverLifetime(b, sizeX.data(), y, z);
            if (shared.sizeBySpeed.GetEnabled())
                shared.sizeBySpeed.EvaluateSizes(b, sizeX.data(), y, z);
        }
        if (job.inheritParticleColor)
        {
            if (shared.color.GetEnabled())
                shared.color.Update(b, color.data());
            if (shared.colorBySpeed.GetEnabled())
                shared.colorBySpeed.Update(b, color.data());
        }
    }
    dynamic_array<float> sizeX{kMemTempJobAlloc}, sizeY{kMemTempJobAlloc}, sizeZ{kMemTempJobAlloc};
    dynamic_array<ColorRGBA32> color{kMemTempJobAlloc};
};
} // namespace
} // namespace trailgeometry

using namespace trailgeometry;

size_t CountParticleTrailVertices(const ParticleBuffer& particles)
{
    if (!particles.hasTrailRecords)
        return 0;
    size_t total = 0;
    for (size_t i = 0; i < particles.GetParticleCount(); ++i)
    {
        const size_t a = HistoryLength(particles.trailRecords, i);
        if (a != 0)
            total += 2 * a + 4;
    }
    return total;
}

void WriteParticleTrailVertices(ParticleTrailVertex* output, const ParticleTrailJobData& job)
{
    const ParticleSharedData& shared = *job.shared;
    const ParticleBuffer& b = shared.particles;
    const TrailRecords& records = b.trailRecords;
    const TrailModule& trail = shared.trail;
    const size_t count = b.GetParticleCount();
    if (!b.hasTrailRecords || count == 0)
        return;
    const size_t ring = size_t(std::max(records.pointsPerParticle, 0));
    const size_t capacity = ring + 1;
    dynamic_array<Vector3f> points(kMemTempJobAlloc);
    points.resize(capacity);
    dynamic_array<Vector3f> cameraPoints(kMemTempJobAlloc);
    cameraPoints.resize(capacity);
    dynamic_array<float> distances(kMemTempJobAlloc);
    distances.resize(capacity);
    dynamic_array<ScreenSpaceLine::Side> sides(kMemTempJobAlloc);
    sides.resize(capacity);
    dynamic_array<ScreenSpaceLine::Side> joints(kMemTempJobAlloc);
    joints.resize(capacity);
    ScreenSpaceLine line;
    line.points = cameraPoints.data();
    line.distances = distances.data();
    line.sides = sides.data();
    line.joints = joints.data();

    const TrailParticleValues values(shared, job);
    const Vector3f s = job.systemScale;
    const float baseWidth = std::cbrt(std::fabs(s.x * s.y * s.z));
    ParticleTrailVertex* out = output;
    const auto emit = [&](const Vector3f& p, float h, const ScreenSpaceLine::Side& side, ColorRGBA32 color, float u,
                          float v) {
        *out++ = {TrailTransformPoint(job.cameraToWorld, Vector3f(p.x + h * side.x, p.y + h * side.y, p.z)), color, u,
                  v};
    };
    for (size_t i = 0; i < count; ++i)
    {
        const size_t a = HistoryLength(records, i);
        if (a == 0)
            continue;
        const size_t n = a + 1;
        const size_t oldest = size_t(records.oldestIndex[i]);
        for (size_t k = 1; k <= a; ++k)
        {
            const Vector4f& point = records.points[i * ring + (oldest + a - k) % ring];
            points[k] = Vector3f(point.x, point.y, point.z);
        }
        points[0] = Vector3f(b.position.x[i], b.position.y[i], b.position.z[i]);
        if (job.convertToWorldSpace)
            points[0] = b.agePercent[i] > 100 ? points[1] : TrailTransformPoint(job.simulationToWorld, points[0]);

        float k = 1;
        if (job.sizeAffectsWidth)
        {
            const float x = values.sizeX[i], y = values.sizeY[i], z = values.sizeZ[i];
            k = !b.has3DSize ? x : job.meshRenderMode ? std::cbrt(x * y * z) : std::sqrt(x * y);
        }
        const uint32_t seed = b.randomSeed[i];
        const float age = std::clamp(b.agePercent[i] * 0.01f, 0.0f, 1.0f);
        const ColorRGBA32 color = TrailTint(
            values.color[i], trail.colorOverLifetime.Evaluate(age, ParticleRandom01(seed, kLifetimeColorSalt)));

        BuildScreenSpaceLine(line, points.data(), n, job.trailToCamera);
        const float widthRandom = ParticleRandom01(seed, kWidthSalt);
        const float colorRandom = ParticleRandom01(seed, kTrailColorSalt);
        const float total = line.totalLength;
        float travelled = 0;
        for (size_t j = 0; j < n; ++j)
        {
            travelled += line.distances[j];
            const float t = std::clamp(travelled / total, 0.0f, 1.0f);
            const float h = 0.5f * baseWidth * k * trail.widthOverTrail.Evaluate(t, widthRandom);
            const ColorRGBA32 c = TrailTint(trail.colorOverTrail.Evaluate(t, colorRandom), color);
            const float u = trail.textureMode == 1 ? t * total : t;
            const Vector3f& p = line.points[j];
            if (j == 0 || j == n - 1)
            {
                const ScreenSpaceLine::Side side = line.sides[j == 0 ? 1 : n - 1];
                if (j == 0)
                    emit(p, h, side, c, u, 1);
                emit(p, h, side, c, u, 1);
                emit(p, -h, side, c, u, 0);
                if (j == n - 1)
                    emit(p, -h, side, c, u, 0);
            }
            else
            {
                const ScreenSpaceLine::Side joint = line.joints[j - 1];
                emit(p, -h, joint, c, u, 1);
                emit(p, h, joint, c, u, 0);
            }
        }
    }
}
