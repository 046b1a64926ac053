#include "Runtime/ParticleSystem/Renderer/MeshParticleVertexKernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "Runtime/Graphics/Mesh/SharedMeshData.h"
#include "Runtime/Graphics/Mesh/VertexFormat.h"
#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"
#include "Runtime/ParticleSystem/Renderer/ParticleGeometryJobData.h"
#include "Runtime/ParticleSystem/Renderer/ParticleMeshBatches.h"
#include "Runtime/ParticleSystem/Renderer/ParticleVertexStreams.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"

// Named apart from the billboard kernels' helpers, which share the unity build.
namespace meshvertices
{
namespace
{
constexpr int kChannelPosition = 0;
constexpr int kChannelNormal = 1;
constexpr int kChannelColor = 2;
constexpr int kChannelTexCoord0 = 3;
constexpr int kChannelTangent = 7;
constexpr int kMaxTexCoordSets = 4;

// One mesh channel read through base and stride; an absent or non-float channel reads as zeros.
struct ChannelReader
{
    ChannelReader(const VertexData& data, int channel, int components)
    {
        if (!data.HasChannel(channel))
            return;
        const ChannelInfo& info = data.GetChannel(channel);
        if (channel == kChannelColor ? info.format != kVertexFormatUNorm8 || info.dimension < 4
                                     : info.format != kVertexFormatFloat)
            return;
        const StridedPointer p = data.GetChannelPointer(channel, 0);
        base = p.pointer;
        stride = p.stride;
        dimension = info.dimension < components ? info.dimension : components;
    }
    void Read(uint32_t vertex, float* out, int components) const
    {
        for (int c = 0; c < components; ++c)
            out[c] = 0;
        if (base != nullptr)
            std::memcpy(out, base + size_t(vertex) * stride, size_t(dimension) * sizeof(float));
    }
    const uint8_t* base = nullptr;
    uint32_t stride = 0;
    int dimension = 0;
};

Vector3f TransformPoint(const Matrix4x4f& m, const Vector3f& v)
{
    return Vector3f(m.Get(0, 0) * v.x + m.Get(0, 1) * v.y + m.Get(0, 2) * v.z + m.Get(0, 3),
                    m.Get(1, 0) * v.x + m.Get(1, 1) * v.y + m.Get(1, 2) * v.z + m.Get(1, 3),
                    m.Get(2, 0) * v.x + m.Get(2, 1) * v.y + m.Get(2, 2) * v.z + m.Get(2, 3));
}

Vector3f Rotate(const Matrix4x4f& m, const Vector3f& v)
{
    return Vector3f(m.Get(0, 0) * v.x + m.Get(0, 1) * v.y + m.Get(0, 2) * v.z,
                    m.Get(1, 0) * v.x + m.Get(1, 1) * v.y + m.Get(1, 2) * v.z,
                    m.Get(2, 0) * v.x + m.Get(2, 1) * v.y + m.Get(2, 2) * v.z);
}

class Writer
{
public:
    explicit Writer(uint8_t*& cursor) : m_Cursor(cursor) {}
    void Floats(std::initializer_list<float> values)
    {
        for (float v : values)
        {
            std::memcpy(m_Cursor, &v, sizeof v);
            m_Cursor += sizeof v;
        }
    }
    void Vector(const Vector3f& v) { Floats({v.x, v.y, v.z}); }
    void Color(ColorRGBA32 c)
    {
        const uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
        std::memcpy(m_Cursor, bytes, 4);
        m_Cursor += 4;
    }

private:
    uint8_t*& m_Cursor;
};

// The sheet's coordinates of set k for the particle's frame: later sets show the next frame.
struct SheetMapping
{
    bool active[kMaxTexCoordSets] = {};
    float column[2] = {};
    float row[2] = {};
    float blend = 0;
    float frame = 0;
};

SheetMapping MapSheet(const ParticleGeometryJobData& job, float sheetFrame)
{
    SheetMapping mapping;
    for (int k = 0; k < kMaxTexCoordSets; ++k)
        mapping.active[k] = (job.sheetWord >> (24 + k) & 1u) != 0;
    const uint32_t tilesX = std::max(1u, job.sheetWord & 0xFFFu);
    const float f = job.frameCount * sheetFrame;
    mapping.frame = f;
    mapping.blend = f - std::trunc(f);
    for (int next = 0; next < 2; ++next)
    {
        // The next frame is not wrapped: past the sheet's end it addresses the row below.
        const uint32_t tile = uint32_t(f) + uint32_t(next);
        const uint32_t row = tile / tilesX;
        mapping.row[next] = float(row);
        mapping.column[next] = float(tile - row * tilesX);
    }
    return mapping;
}

// The particle's own values, the same on every vertex of its mesh. The per-vertex helpers are forced inline
// so that each kernel stays one loop.
struct ParticleStreams
{
    Vector4f custom[ParticleBuffer::kCustomStreamCount];
    Vector3f velocity;
    float age = 0;
    float invLifetime = 0;
    float random[4] = {};
    Vector3f center;
    Vector3f size;
    Vector3f rotation;
};

[[gnu::always_inline]] inline void ReadParticleStreams(ParticleStreams& s, const MeshParticleInstance& instance,
                                                       const ParticleBuffer& b)
{
    const size_t p = instance.particle;
    for (int c = 0; c < ParticleBuffer::kCustomStreamCount; ++c)
        s.custom[c] = b.customStreams[c].size() > p ? b.customStreams[c][p] : Vector4f{0, 0, 0, 0};
    s.velocity = Rotate(instance.rotation,
                        Vector3f(b.velocity.x[p] + b.animatedVelocity.x[p], b.velocity.y[p] + b.animatedVelocity.y[p],
                                 b.velocity.z[p] + b.animatedVelocity.z[p]));
    const uint32_t seed = b.randomSeed[p];
    s.age = b.agePercent[p];
    s.invLifetime = b.invStartLifetime[p];
    s.random[0] = ParticleRandom01(seed, 0);
    s.random[1] = ParticleRandom01(seed, 1);
    s.random[2] = ParticleRandom01(seed, 2);
    s.random[3] = ParticleRandom01(seed, static_cast<uint32_t>(s.age * 100000.0f));
    s.center = instance.transform.GetPosition();
    s.size =
        b.has3DSize ? Vector3f(b.size.x[p], b.size.y[p], b.size.z[p]) : Vector3f(b.size.x[p], b.size.x[p], b.size.x[p]);
    s.rotation = b.has3DRotation ? Vector3f(b.rotation.x[p], b.rotation.y[p], b.rotation.z[p])
                                 : Vector3f(b.rotation.z[p], b.rotation.z[p], b.rotation.z[p]);
}

// The mesh colour (white without one) scaled by the particle's.
[[gnu::always_inline]] inline ColorRGBA32 ModulateColor(const uint8_t* colorBase, uint32_t colorStride, uint32_t vertex,
                                                        ColorRGBA32 particleColor)
{
    uint8_t m[4] = {255, 255, 255, 255};
    if (colorBase != nullptr)
        std::memcpy(m, colorBase + size_t(vertex) * colorStride, 4);
    const uint8_t pc[4] = {particleColor.r, particleColor.g, particleColor.b, particleColor.a};
    uint8_t c[4];
    for (int k = 0; k < 4; ++k)
        c[k] = uint8_t((uint32_t(pc[k]) * (uint32_t(m[k]) + 1)) >> 8);
    return ColorRGBA32(c[0], c[1], c[2], c[3]);
}

template <bool kSheet>
[[gnu::always_inline]] inline void WriteTexCoords(Writer& out, const ChannelReader* const* texCoords, int setCount,
                                                  uint32_t vertex, const SheetMapping& sheet,
                                                  const ParticleGeometryJobData& job)
{
    float v[4];
    for (int k = 0; k < setCount; ++k)
    {
        texCoords[k]->Read(vertex, v, 2);
        if (kSheet && sheet.active[k])
        {
            const int next = k == 0 ? 0 : 1;
            const float u = (v[0] + sheet.column[next]) * job.invTilesX;
            const float w = 1 - job.invTilesY - sheet.row[next] * job.invTilesY + v[1] * job.invTilesY;
            if (k == 1)
                out.Floats({u, w, sheet.blend, sheet.frame});
            else
                out.Floats({u, w});
        }
        else if (k == 1)
            out.Floats({v[0], v[1], 0, 0});
        else
            out.Floats({v[0], v[1]});
    }
}

[[gnu::always_inline]] inline void WriteParticleStreams(Writer& out, uint32_t mask, const ParticleStreams& s,
                                                        uint32_t vertex)
{
    if (mask & kStreamCenter)
        out.Floats({s.center.x, s.center.y, s.center.z, float(vertex)});
    if (mask & kStreamSize)
        out.Vector(s.size);
    if (mask & kStreamRotation)
        out.Vector(s.rotation);
    if (mask & kStreamVelocity)
        out.Vector(s.velocity);
    if (mask & kStreamLifetime)
        out.Floats({s.age * 0.01f, s.invLifetime});
    if (mask & kStreamCustom1)
        out.Floats({s.custom[0].x, s.custom[0].y, s.custom[0].z, s.custom[0].w});
    if (mask & kStreamCustom2)
        out.Floats({s.custom[1].x, s.custom[1].y, s.custom[1].z, s.custom[1].w});
    if (mask & kStreamRandom)
        out.Floats({s.random[0], s.random[1], s.random[2], s.random[3]});
}

template <bool kNormal, bool kColor, bool kTangent, bool kSheet>
void WriteVertices(uint8_t*& output, const ParticleMeshEntry& entry, const MeshParticleInstance& instance,
                   const ParticleGeometryJobData& job, int setCount, const ParticleWorkArrays* work,
                   const ParticleBuffer& b)
{
    const VertexData& data = entry.sharedData->m_VertexData;
    const uint32_t mask = job.settings.streamMask;
    const ChannelReader position(data, kChannelPosition, 3);
    const ChannelReader normal(data, kChannelNormal, 3);
    const ChannelReader tangent(data, kChannelTangent, 4);
    const ChannelReader* texCoords[kMaxTexCoordSets] = {};
    ChannelReader texCoordStorage[kMaxTexCoordSets] = {
        ChannelReader(data, kChannelTexCoord0, 2), ChannelReader(data, kChannelTexCoord0 + 1, 2),
        ChannelReader(data, kChannelTexCoord0 + 2, 2), ChannelReader(data, kChannelTexCoord0 + 3, 2)};
    setCount = std::min(setCount, kMaxTexCoordSets);
    for (int k = 0; k < setCount; ++k)
        texCoords[k] = &texCoordStorage[k];
    const uint8_t* colorBase = nullptr;
    uint32_t colorStride = 0;
    if (kColor && data.HasChannel(kChannelColor) && data.GetChannel(kChannelColor).format == kVertexFormatUNorm8)
    {
        const StridedPointer c = data.GetChannelPointer(kChannelColor, 0);
        colorBase = c.pointer;
        colorStride = c.stride;
    }
    ParticleStreams streams;
    ReadParticleStreams(streams, instance, b);
    SheetMapping sheet;
    if (kSheet)
        sheet = MapSheet(job, work->sheetFrame[instance.particle]);

    Writer out(output);
    for (uint32_t j = 0; j < entry.vertexCount; ++j)
    {
        float v[4];
        position.Read(j, v, 3);
        out.Vector(TransformPoint(instance.transform, Vector3f(v[0], v[1], v[2]) + instance.pivotOffset));
        if constexpr (kNormal)
        {
            normal.Read(j, v, 3);
            out.Vector(Rotate(instance.rotation, Vector3f(v[0], v[1], v[2])));
        }
        if constexpr (kColor)
            out.Color(ModulateColor(colorBase, colorStride, j, instance.color));
        WriteTexCoords<kSheet>(out, texCoords, setCount, j, sheet, job);
        if (mask >= kStreamCenter)
            WriteParticleStreams(out, mask, streams, j);
        if constexpr (kTangent)
        {
            tangent.Read(j, v, 4);
            const Vector3f t = Rotate(instance.rotation, Vector3f(v[0], v[1], v[2]));
            out.Floats({t.x, t.y, t.z, v[3]});
        }
    }
}

template <bool kSheet>
void Dispatch(uint8_t*& output, const ParticleMeshEntry& entry, const MeshParticleInstance& instance,
              const ParticleGeometryJobData& job, int setCount, const ParticleWorkArrays* work, const ParticleBuffer& b)
{
    using Kernel = void (*)(uint8_t*&, const ParticleMeshEntry&, const MeshParticleInstance&,
                            const ParticleGeometryJobData&, int, const ParticleWorkArrays*, const ParticleBuffer&);
    static constexpr Kernel kKernels[8] = {
        &WriteVertices<false, false, false, kSheet>, &WriteVertices<true, false, false, kSheet>,
        &WriteVertices<false, true, false, kSheet>,  &WriteVertices<true, true, false, kSheet>,
        &WriteVertices<false, false, true, kSheet>,  &WriteVertices<true, false, true, kSheet>,
        &WriteVertices<false, true, true, kSheet>,   &WriteVertices<true, true, true, kSheet>};
    const uint32_t mask = job.settings.streamMask;
    const int index =
        ((mask & kStreamNormal) ? 1 : 0) | ((mask & kStreamColor) ? 2 : 0) | ((mask & kStreamTangent) ? 4 : 0);
    kKernels[index](output, entry, instance, job, setCount, work, b);
}
} // namespace
} // namespace meshvertices

void WriteMeshParticleVertices(uint8_t*& output, const ParticleMeshEntry& mesh, const MeshParticleInstance& instance,
                               const ParticleGeometryJobData& job, int texCoordSetCount,
                               const ParticleBuffer& particles)
{
    meshvertices::Dispatch<false>(output, mesh, instance, job, texCoordSetCount, nullptr, particles);
}

void WriteMeshParticleVerticesSheet(uint8_t*& output, const ParticleMeshEntry& mesh,
                                    const MeshParticleInstance& instance, const ParticleGeometryJobData& job,
                                    int texCoordSetCount, const ParticleWorkArrays& work,
                                    const ParticleBuffer& particles)
{
    meshvertices::Dispatch<true>(output, mesh, instance, job, texCoordSetCount, &work, particles);
}
