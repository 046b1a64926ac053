#include "Runtime/ParticleSystem/Renderer/BillboardVertexKernels.h"

#include <cmath>
#include <cstring>

#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"
#include "Runtime/ParticleSystem/Renderer/ParticleGeometryJobData.h"
#include "Runtime/ParticleSystem/Renderer/ParticleVertexStreams.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"

namespace
{
constexpr float kSmallSquaredLength = 1e-5f;
constexpr uint32_t kFlipURandomSalt = 693089735u;
constexpr uint32_t kFlipVRandomSalt = 13945730u;
constexpr uint32_t kStreamRandomSalt = 1068538453u;

Vector3f Column(const Matrix4x4f& m, int column)
{
    return Vector3f(m.Get(0, column), m.Get(1, column), m.Get(2, column));
}

Vector3f Rotate(const Matrix4x4f& m, const Vector3f& v)
{
    return Column(m, 0) * v.x + Column(m, 1) * v.y + Column(m, 2) * v.z;
}

Vector3f TransformPoint(const Matrix4x4f& m, const Vector3f& p)
{
    return Rotate(m, p) + Column(m, 3);
}

// Zero for a zero vector: the collapsed quads of dead particles keep finite normals.
Vector3f NormalizeOrZero(const Vector3f& v)
{
    const float length = std::sqrt(Dot(v, v));
    return length > 0 ? v / length : Vector3f(0, 0, 0);
}

struct Quad
{
    Vector3f corners[4];
    // The offsets that define corners 0 and 1, for the normals.
    Vector3f offset0, offset1;
    Vector3f center;
    float halfWidth, halfHeight;
};

class QuadBuilder
{
public:
    QuadBuilder(const ParticleGeometryJobData& job, const ParticleBuffer& particles, bool usePivot)
        : m_Job(job), m_Settings(job.settings), m_Particles(particles), m_UsePivot(usePivot)
    {
        const Vector3f s = job.systemScale;
        // The second diagonal entry is the z scale and the third the y scale.
        m_Scale = Vector3f(s.x, s.z, s.y);
    }

    Quad Build(size_t p) const
    {
        const ParticleBuffer& b = m_Particles;
        const Vector3f position(b.position.x[p], b.position.y[p], b.position.z[p]);
        Quad quad;
        quad.center = TransformPoint(m_Job.simulationToWorld, position);
        const float* d = m_Job.depthRow;
        const float depth = d[0] * position.x + d[1] * position.y + d[2] * position.z + d[3];
        DrawnHalfSize(p, depth, quad);
        switch (m_Settings.renderMode)
        {
        case kParticleRenderStretchedBillboard:
            Stretched(p, quad);
            break;
        case kParticleRenderHorizontalBillboard:
        case kParticleRenderVerticalBillboard:
            Flat(p, quad);
            break;
        default:
            Billboard(p, quad);
            break;
        }
        return quad;
    }

private:
    Vector3f Scaled(const Vector3f& v) const { return Vector3f(v.x * m_Scale.x, v.y * m_Scale.y, v.z * m_Scale.z); }
    Vector3f Pivot(bool facing) const { return m_UsePivot || facing ? m_Settings.pivot : Vector3f(0, 0, 0); }

    // The larger side is clamped to the size limits at the particle's depth, keeping the aspect ratio.
    void DrawnHalfSize(size_t p, float depth, Quad& quad) const
    {
        const float sx = m_SizeX[p], sy = m_SizeY[p];
        const float m = std::max(sx, sy);
        const float lo = m_Job.minConstantSize + m_Job.minSizePerDepth * depth;
        const float hi = m_Job.maxConstantSize + m_Job.maxSizePerDepth * depth;
        float h = lo >= 0 ? std::max(m, lo) * 0.5f : 0.0f;
        if (hi >= 0)
            h = std::min(h, hi * 0.5f);
        const float f = m > 0 ? h / m : 0.0f;
        // Not below 100, or not a number: dead.
        const bool alive = m_Particles.agePercent[p] < 100.0f;
        quad.halfWidth = alive ? sx * f : 0.0f;
        quad.halfHeight = alive ? sy * f : 0.0f;
    }

    void Billboard(size_t p, Quad& quad) const
    {
        const ParticleBuffer& b = m_Particles;
        const bool facing = m_Settings.renderAlignment == kParticleAlignFacing;
        Vector3f basis[3];
        if (facing)
        {
            const Vector3f toParticle = quad.center - Column(m_Job.cameraToWorld, 3);
            const Vector3f dir =
                Dot(toParticle, toParticle) <= kSmallSquaredLength ? Vector3f(0, 0, 1) : Normalize(toParticle);
            const Vector3f side = Cross(Column(m_Job.cameraToWorld, 1), dir);
            const Vector3f right = Dot(side, side) <= kSmallSquaredLength ? Vector3f(1, 0, 0) : Normalize(side);
            basis[0] = right;
            basis[1] = Cross(dir, right);
            basis[2] = dir;
        }
        else
        {
            for (int i = 0; i < 3; ++i)
            {
                switch (m_Settings.renderAlignment)
                {
                case kParticleAlignWorld:
                    basis[i] = Vector3f(i == 0, i == 1, i == 2);
                    break;
                case kParticleAlignLocal:
                    basis[i] = Column(m_Job.systemRotation, i);
                    break;
                default:
                    basis[i] = Column(m_Job.cameraToWorld, i);
                    break;
                }
                basis[i] = Scaled(basis[i]);
            }
        }
        Vector3f r, u, f;
        if (b.has3DRotation)
        {
            // B × Ry(−y)·Rx(−x)·Rz(−z).
            const float cx = std::cos(-b.rotation.x[p]), sxr = std::sin(-b.rotation.x[p]);
            const float cy = std::cos(-b.rotation.y[p]), syr = std::sin(-b.rotation.y[p]);
            const float cz = std::cos(-b.rotation.z[p]), szr = std::sin(-b.rotation.z[p]);
            const Vector3f q0(cy * cz + syr * sxr * szr, cx * szr, -syr * cz + cy * sxr * szr);
            const Vector3f q1(-cy * szr + syr * sxr * cz, cx * cz, syr * szr + cy * sxr * cz);
            const Vector3f q2(syr * cx, -sxr, cy * cx);
            r = basis[0] * q0.x + basis[1] * q0.y + basis[2] * q0.z;
            u = basis[0] * q1.x + basis[1] * q1.y + basis[2] * q1.z;
            f = basis[0] * q2.x + basis[1] * q2.y + basis[2] * q2.z;
        }
        else
        {
            const float angle = b.rotation.z[p];
            const float c = std::cos(angle), s = std::sin(angle);
            r = basis[0] * c - basis[1] * s;
            u = basis[0] * s + basis[1] * c;
            f = basis[2];
        }
        const Vector3f pivot = Pivot(facing);
        const float sx = m_SizeX[p], sy = m_SizeY[p];
        auto offset = [&](float signX, float signY)
        {
            return f * (pivot.z * sx) + r * (pivot.x * sx + signX * quad.halfWidth) +
                   u * (pivot.y * sy + signY * quad.halfHeight);
        };
        quad.offset0 = offset(-1, 1);
        quad.offset1 = offset(1, 1);
        quad.corners[0] = quad.center + quad.offset0;
        quad.corners[1] = quad.center + quad.offset1;
        quad.corners[2] = quad.center + offset(1, -1);
        quad.corners[3] = quad.center + offset(-1, -1);
    }

    void Stretched(size_t p, Quad& quad) const
    {
        const ParticleBuffer& b = m_Particles;
        const Vector3f velocity(b.velocity.x[p] + b.animatedVelocity.x[p], b.velocity.y[p] + b.animatedVelocity.y[p],
                                b.velocity.z[p] + b.animatedVelocity.z[p]);
        const Vector3f v = Rotate(m_Job.simulationToCamera, velocity) -
                           m_Job.cameraVelocity * (m_Job.systemScale.x * m_Settings.cameraVelocityScale);
        const float squared = Dot(v, v);
        const float inv = squared <= kSmallSquaredLength ? 0.0f : 1.0f / std::sqrt(squared);
        const Vector3f pivot = Pivot(false);
        const float sx = m_SizeX[p], sy = m_SizeY[p];
        Vector3f head = TransformPoint(m_Job.worldToCamera, quad.center) + v * (pivot.y * sy * inv);
        const float e = m_Settings.velocityScale + m_Settings.lengthScale * m_Job.systemScale.x * sy * inv;
        Vector3f tail = head - v * e;
        const Vector3f across = Cross(tail, head);
        const float acrossLength = std::sqrt(across.x * across.x + across.y * across.y);
        const Vector3f n = acrossLength > 0 ? Vector3f(across.x, across.y, 0) / acrossLength : Vector3f(0, 0, 0);
        const Vector3f w(n.x * quad.halfWidth, n.y * quad.halfWidth, 0);
        head = head + w * (pivot.x * sx);
        tail = tail + w * (pivot.x * sx);
        const Vector3f h = TransformPoint(m_Job.cameraToWorld, head);
        const Vector3f t = TransformPoint(m_Job.cameraToWorld, tail);
        const Vector3f o = Scaled(Rotate(m_Job.cameraToWorld, w));
        quad.offset0 = quad.offset1 = o;
        quad.corners[0] = h + o;
        quad.corners[1] = t + o;
        quad.corners[2] = t - o;
        quad.corners[3] = h - o;
    }

    // Horizontal and vertical billboards: the quad turned by 45 degrees more than the particle, so its
    // corners lie on the mode's axes at 1/sqrt(2) of the size.
    void Flat(size_t p, Quad& quad) const
    {
        const float theta = m_Particles.rotation.z[p];
        const float phi = theta + 0.7853981f;
        const float c4 = std::cos(phi), s4 = std::sin(phi);
        const Vector3f& right = m_Job.modeRight;
        const Vector3f& up = m_Job.modeUp;
        const float hx = quad.halfWidth, hy = quad.halfHeight;
        auto toWorld = [&](const Vector3f& v) { return Scaled(Rotate(m_Job.cameraToWorld, v)); };
        const Vector3f d1 = toWorld(right * (c4 * hx) + up * (s4 * hy));
        const Vector3f d2 = toWorld(up * (c4 * hy) - right * (s4 * hx));
        const Vector3f pivot = Pivot(false);
        const float px = pivot.x * m_SizeX[p], py = pivot.y * m_SizeY[p], pz = pivot.z * m_SizeX[p];
        const float c = std::cos(theta), s = std::sin(theta);
        const Vector3f local = m_Settings.renderMode == kParticleRenderHorizontalBillboard
                                   ? Vector3f(px, pz * c - py * s, py * c + pz * s)
                                   : Vector3f(px * c + py * s, py * c - px * s, pz);
        const Vector3f base = quad.center + toWorld(local);
        quad.offset0 = d1;
        quad.offset1 = d2;
        quad.corners[0] = base + d1;
        quad.corners[1] = base + d2;
        quad.corners[2] = base - d1;
        quad.corners[3] = base - d2;
    }

public:
    const float* m_SizeX = nullptr;
    const float* m_SizeY = nullptr;

private:
    const ParticleGeometryJobData& m_Job;
    const ParticleQuadSettings& m_Settings;
    const ParticleBuffer& m_Particles;
    bool m_UsePivot;
    Vector3f m_Scale;
};

struct CornerUV
{
    float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    float next[4][4] = {{0, 1, 0, 0}, {1, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}};
    int cornerOfVertex[4] = {0, 1, 2, 3};
};

CornerUV SheetCoordinates(const ParticleGeometryJobData& job, const ParticleFlipChances& flips,
                          const ParticleWorkArrays& work, uint32_t seed, size_t p)
{
    CornerUV result;
    const uint32_t word = job.sheetWord;
    if ((word & kSheetHasFrames) != 0 && work.sheetFrame != nullptr)
    {
        const float tilesX = static_cast<float>(word & 0xFFF);
        const float tw = job.invTilesX, th = job.invTilesY;
        const float c = job.frameCount * work.sheetFrame[p];
        const float frame = std::floor(c);
        const float row = std::floor(c / tilesX);
        const float u = (frame - tilesX * row) * tw;
        const float v = (1 - th) - row * th;
        if ((word & kSheetDrivesFirstUV) != 0)
        {
            const float corners[4][2] = {{u, v + th}, {u + tw, v + th}, {u + tw, v}, {u, v}};
            std::memcpy(result.uv, corners, sizeof(corners));
        }
        if ((word & kSheetDrivesSecondUV) != 0)
        {
            // Not wrapped: past the last frame the next one lies a row below the sheet.
            const float nextRow = std::floor(c / tilesX + tw);
            const float nu = (frame + 1 - tilesX * nextRow) * tw;
            const float nv = (1 - th) - nextRow * th;
            const float blend = c - frame;
            const float next[4][4] = {
                {nu, nv + th, blend, c}, {nu + tw, nv + th, blend, c}, {nu + tw, nv, blend, c}, {nu, nv, blend, c}};
            std::memcpy(result.next, next, sizeof(next));
        }
    }
    if ((word & kSheetRandomFlip) != 0)
    {
        const int fu = flips.flipU > ParticleRandom01(seed, kFlipURandomSalt) ? 1 : 0;
        const int fv = flips.flipV > ParticleRandom01(seed, kFlipVRandomSalt) ? 3 : 0;
        result.cornerOfVertex[0] = fu ^ fv;
        result.cornerOfVertex[1] = (1 - fu) ^ fv;
        result.cornerOfVertex[2] = fu ^ 2 ^ fv;
        result.cornerOfVertex[3] = fu ^ 3 ^ fv;
    }
    return result;
}

class VertexWriter
{
public:
    explicit VertexWriter(uint8_t* output) : m_Out(output) {}
    void Floats(std::initializer_list<float> values)
    {
        for (float value : values)
        {
            std::memcpy(m_Out, &value, sizeof(float));
            m_Out += sizeof(float);
        }
    }
    void Vector(const Vector3f& v) { Floats({v.x, v.y, v.z}); }
    void Color(const ColorRGBA32& color)
    {
        std::memcpy(m_Out, &color, sizeof(color));
        m_Out += sizeof(color);
    }

private:
    uint8_t* m_Out;
};

void GenerateQuads(uint8_t* output, const ParticleGeometryJobData& job, const ParticleFlipChances& flips,
                   const ParticleBuffer& particles, const ParticleWorkArrays& work, bool usePivot)
{
    const ParticleQuadSettings& settings = job.settings;
    if (settings.renderMode > kParticleRenderVerticalBillboard)
        return;
    const size_t count = particles.GetParticleCount();
    const size_t rounded = (count + 3) & ~size_t(3);
    const uint32_t mask = settings.streamMask | kStreamPosition;
    const bool wantsUV = (mask & (kStreamUV | kStreamUV2Blend)) != 0;
    QuadBuilder builder(job, particles, usePivot);
    builder.m_SizeX = work.sizeX;
    builder.m_SizeY = work.sizeY;
    const ParticleBuffer& b = particles;
    VertexWriter out(output);
    for (size_t i = 0; i < rounded; ++i)
    {
        const size_t p = work.sortOrder != nullptr ? work.sortOrder[i].index : i;
        const Quad quad = builder.Build(p);
        const uint32_t seed = b.randomSeed[p];
        const CornerUV uv = wantsUV ? SheetCoordinates(job, flips, work, seed, p) : CornerUV();
        const Vector3f bend = job.normalBendVector;
        const float k = job.normalBendFactor;
        const Vector3f n0 = NormalizeOrZero(quad.offset0) * k, n1 = NormalizeOrZero(quad.offset1) * k;
        const Vector3f normals[4] = {bend + n0, bend + n1, bend - n0, bend - n1};
        const Vector3f tangent = NormalizeOrZero(quad.corners[1] - quad.corners[0]);
        const Vector3f velocity = Rotate(job.simulationToWorld, Vector3f(b.velocity.x[p] + b.animatedVelocity.x[p],
                                                                         b.velocity.y[p] + b.animatedVelocity.y[p],
                                                                         b.velocity.z[p] + b.animatedVelocity.z[p]));
        const float age = b.agePercent[p];
        for (int j = 0; j < 4; ++j)
        {
            out.Vector(quad.corners[j]);
            if (mask & kStreamNormal)
                out.Vector(normals[j]);
            if (mask & kStreamColor)
                out.Color(work.color[p]);
            const int corner = uv.cornerOfVertex[j];
            if (mask & kStreamUV)
                out.Floats({uv.uv[corner][0], uv.uv[corner][1]});
            if (mask & kStreamUV2Blend)
                out.Floats({uv.next[corner][0], uv.next[corner][1], uv.next[corner][2], uv.next[corner][3]});
            if (mask & kStreamCenter)
                out.Floats({quad.center.x, quad.center.y, quad.center.z, static_cast<float>(j)});
            if (mask & kStreamSize)
                out.Floats({2 * quad.halfWidth, 2 * quad.halfHeight, 0});
            if (mask & kStreamRotation)
            {
                if (b.has3DRotation)
                    out.Floats({b.rotation.x[p], b.rotation.y[p], b.rotation.z[p]});
                else
                    out.Floats({b.rotation.z[p], b.rotation.z[p], b.rotation.z[p]});
            }
            if (mask & kStreamVelocity)
                out.Vector(velocity);
            if (mask & kStreamLifetime)
                out.Floats({age * 0.01f, b.invStartLifetime[p]});
            for (int custom = 0; custom < ParticleBuffer::kCustomStreamCount; ++custom)
            {
                if ((mask & (custom == 0 ? kStreamCustom1 : kStreamCustom2)) == 0)
                    continue;
                const ParticleStream<Vector4f>& stream = b.customStreams[custom];
                const Vector4f value = stream.size() > p ? stream[p] : Vector4f{0, 0, 0, 0};
                out.Floats({value.x, value.y, value.z, value.w});
            }
            if (mask & kStreamRandom)
                out.Floats({ParticleRandom01(seed, kStreamRandomSalt), ParticleRandom01(seed, kStreamRandomSalt + 1),
                            ParticleRandom01(seed, kStreamRandomSalt + 2),
                            ParticleRandom01(seed, kStreamRandomSalt + static_cast<uint32_t>(age * 100000.0f))});
            if (mask & kStreamTangent)
                out.Floats({tangent.x, tangent.y, tangent.z, -1});
        }
    }
}
} // namespace

void GenerateParticleQuadsGeneral(uint8_t* output, const ParticleGeometryJobData& job, const ParticleFlipChances& flips,
                                  const ParticleBuffer& particles, const ParticleWorkArrays& work)
{
    GenerateQuads(output, job, flips, particles, work, true);
}

void GenerateParticleQuadsUniform(uint8_t* output, const ParticleGeometryJobData& job, const ParticleFlipChances& flips,
                                  const ParticleBuffer& particles, const ParticleWorkArrays& work)
{
    GenerateQuads(output, job, flips, particles, work, false);
}
