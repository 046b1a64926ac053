#include <algorithm>

#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"
#include "Runtime/ParticleSystem/Modules/ShapeMath.h"
#include "Runtime/ParticleSystem/Modules/ShapeModule.h"

namespace ShapeMath
{
namespace
{
constexpr float kTwoPi = 6.2831855f;

// A batch may start anywhere and end past the count, so lanes beyond it are read as 0 and never written.
Lanes LoadLanes(const ParticleStream<float>& stream, size_t first, size_t lanes)
{
    if (lanes == 4)
        return _mm_loadu_ps(&stream[first]);
    alignas(16) float values[4] = {0, 0, 0, 0};
    std::copy_n(&stream[first], lanes, values);
    return _mm_load_ps(values);
}

void StoreLanes(ParticleStream<float>& stream, size_t first, size_t lanes, Lanes value)
{
    if (lanes == 4)
        return _mm_storeu_ps(&stream[first], value);
    alignas(16) float values[4];
    _mm_store_ps(values, value);
    std::copy_n(values, lanes, &stream[first]);
}

Vec3 LoadLanes(const ParticleVectorStreams& streams, size_t first, size_t lanes)
{
    return {LoadLanes(streams.x, first, lanes), LoadLanes(streams.y, first, lanes), LoadLanes(streams.z, first, lanes)};
}

void StoreLanes(ParticleVectorStreams& streams, size_t first, size_t lanes, const Vec3& value)
{
    StoreLanes(streams.x, first, lanes, value.x);
    StoreLanes(streams.y, first, lanes, value.y);
    StoreLanes(streams.z, first, lanes, value.z);
}

Vec3 TransformLanes(const Matrix3x3f& m, const Vec3& v)
{
    return {Add(Add(Mul(Splat(m.Get(0, 0)), v.x), Mul(Splat(m.Get(0, 1)), v.y)), Mul(Splat(m.Get(0, 2)), v.z)),
            Add(Add(Mul(Splat(m.Get(1, 0)), v.x), Mul(Splat(m.Get(1, 1)), v.y)), Mul(Splat(m.Get(1, 2)), v.z)),
            Add(Add(Mul(Splat(m.Get(2, 0)), v.x), Mul(Splat(m.Get(2, 1)), v.y)), Mul(Splat(m.Get(2, 2)), v.z))};
}

Vec3 Blend(const Vec3& from, const Vec3& to, Lanes amount)
{
    return {Add(from.x, Mul(Sub(to.x, from.x), amount)), Add(from.y, Mul(Sub(to.y, from.y), amount)),
            Add(from.z, Mul(Sub(to.z, from.z), amount))};
}

Lanes Angle(Lanes span, Lanes u)
{
    return Mul(span, Sub(Splat(1.0f), u));
}

// A share u of the way from 0.005 to 1, as the shapes' radial and volume factors use it.
Lanes ShrinkFactor(Lanes u)
{
    return Add(Mul(Splat(0.005f), u), Sub(Splat(1.0f), u));
}

// The unit circle direction of θ, or 0 where the approximations leave too short a vector.
void RimDirection(Lanes theta, Lanes& c, Lanes& s)
{
    CosSin(theta, c, s);
    const Lanes lengthSquared = Add(Mul(c, c), Mul(s, s));
    const Lanes usable = _mm_cmpgt_ps(lengthSquared, Splat(1e-5f));
    const Lanes scale = Rsqrt(lengthSquared);
    c = _mm_and_ps(usable, Mul(c, scale));
    s = _mm_and_ps(usable, Mul(s, scale));
}

// h·(1 − u) − h·u: a uniform coordinate in [−h, h].
Lanes BoxCoordinate(Lanes h, Lanes u)
{
    return Sub(Mul(h, Sub(Splat(1.0f), u)), Mul(h, u));
}

// ±h with the coordinate's own sign bit, so an exact 0 goes to the + face.
Lanes ToFace(Lanes coordinate, Lanes h)
{
    return _mm_or_ps(h, SignBits(coordinate));
}

// The settings every batch of one call shares.
struct ShapeConstants
{
    Lanes radius, sinAngle, cosAngle, length, halfX, halfY, halfZ, arc;
};

// Each shape's batch of samples: positions p and directions d in shape space. The draws are taken in the
// order the shapes have always taken them, so a seed gives the same particles.
void SampleSphere(Random4& random, EmitterShapeType type, const ShapeConstants& k, Vec3& p, Vec3& d)
{
    const Lanes one = Splat(1.0f);
    const Lanes z = Sub(one, Mul(Splat(2.0f), DrawFraction(random)));
    Lanes c, s;
    CosSin(Angle(Splat(kTwoPi), DrawFraction(random)), c, s);
    const Lanes ring = Sqrt(Sub(one, Mul(z, z)));
    if (type == kSphereVolume || type == kHemisphereVolume)
    {
        const Lanes volume = CubeRoot(ShrinkFactor(DrawFraction(random)));
        p = {Mul(k.radius, Mul(volume, Mul(ring, c))), Mul(k.radius, Mul(volume, Mul(ring, s))),
             Mul(k.radius, Mul(z, volume))};
    }
    else
        p = {Mul(k.radius, Mul(ring, c)), Mul(k.radius, Mul(ring, s)), Mul(k.radius, z)};
    if (type == kHemisphereVolume || type == kHemisphereSurface)
        p.z = Abs(p.z);
    d = p;
}

// The cone blends its own base point towards a second one, which keeps directions in the cone.
void SampleConeBase(Random4& random, EmitterShapeType type, const ShapeConstants& k, float amount, Vec3& p, Vec3& d)
{
    const Lanes zero = _mm_setzero_ps();
    Lanes c, s;
    const Lanes theta = Angle(Splat(kTwoPi), DrawFraction(random));
    Lanes bx, by;
    if (type == kConeBase)
    {
        CosSin(theta, c, s);
        const Lanes rho = Sqrt(ShrinkFactor(DrawFraction(random)));
        bx = Mul(rho, c);
        by = Mul(rho, s);
        p = {Mul(k.radius, bx), Mul(k.radius, by), zero};
    }
    else
    {
        RimDirection(theta, c, s);
        bx = c;
        by = s;
        p = {Mul(k.radius, c), Mul(k.radius, s), zero};
    }
    if (amount > 0)
    {
        Lanes c2, s2;
        CosSin(Angle(Splat(kTwoPi), DrawFraction(random)), c2, s2);
        const Lanes rho2 = Sqrt(ShrinkFactor(DrawFraction(random)));
        const Lanes a = Splat(amount);
        bx = Add(bx, Mul(Sub(Mul(rho2, c2), bx), a));
        by = Add(by, Mul(Sub(Mul(rho2, s2), by), a));
    }
    d = {Mul(k.sinAngle, bx), Mul(k.sinAngle, by), k.cosAngle};
}

void SampleConeVolume(Random4& random, EmitterShapeType type, const ShapeConstants& k, Vec3& p, Vec3& d)
{
    Lanes c, s;
    const Lanes theta = Angle(Splat(kTwoPi), DrawFraction(random));
    if (type == kConeVolume)
    {
        CosSin(theta, c, s);
        const Lanes rho = Sqrt(ShrinkFactor(DrawFraction(random)));
        c = Mul(rho, c);
        s = Mul(rho, s);
    }
    else
        RimDirection(theta, c, s);
    const Lanes baseX = Mul(k.radius, c);
    const Lanes baseY = Mul(k.radius, s);
    const Lanes distance = Mul(k.length, DrawFraction(random));
    d = {Mul(k.sinAngle, c), Mul(k.sinAngle, s), k.cosAngle};
    const Lanes lengthSquared = Add(Add(Mul(d.x, d.x), Mul(d.y, d.y)), Mul(k.cosAngle, k.cosAngle));
    const Lanes usable = _mm_cmpgt_ps(lengthSquared, Splat(1e-5f));
    const Lanes inverse = _mm_and_ps(usable, Rsqrt(lengthSquared));
    p = {Add(baseX, Mul(Mul(d.x, inverse), distance)), Add(baseY, Mul(Mul(d.y, inverse), distance)),
         Mul(Mul(d.z, inverse), distance)};
}

void SampleBox(Random4& random, EmitterShapeType type, const ShapeConstants& k, Vec3& p)
{
    const Lanes u1 = DrawFraction(random);
    const Lanes u2 = DrawFraction(random);
    const Lanes u3 = DrawFraction(random);
    p = {BoxCoordinate(k.halfX, u1), BoxCoordinate(k.halfY, u2), BoxCoordinate(k.halfZ, u3)};
    if (type == kBoxVolume)
        return;
    // The fourth step picks the axis whole, so each face pair is as likely whatever its area.
    alignas(16) uint32_t raw[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(raw), DrawRaw(random));
    alignas(16) uint32_t chosen[3][4];
    for (int lane = 0; lane < 4; ++lane)
        for (uint32_t axis = 0; axis < 3; ++axis)
            chosen[axis][lane] = raw[lane] % 3 == axis ? ~0u : 0u;
    const Lanes onX = _mm_load_ps(reinterpret_cast<const float*>(chosen[0]));
    const Lanes onY = _mm_load_ps(reinterpret_cast<const float*>(chosen[1]));
    const Lanes onZ = _mm_load_ps(reinterpret_cast<const float*>(chosen[2]));
    const Vec3 face = {ToFace(p.x, k.halfX), ToFace(p.y, k.halfY), ToFace(p.z, k.halfZ)};
    if (type == kBoxSurface)
        p = {Select(onX, face.x, p.x), Select(onY, face.y, p.y), Select(onZ, face.z, p.z)};
    else
        p = {Select(onX, p.x, face.x), Select(onY, p.y, face.y), Select(onZ, p.z, face.z)};
}

void SampleCircle(Random4& random, EmitterShapeType type, const ShapeConstants& k, Vec3& p, Vec3& d)
{
    Lanes c, s;
    CosSin(Angle(k.arc, DrawFraction(random)), c, s);
    Lanes r = k.radius;
    if (type == kCircleArea)
    {
        const Lanes u = DrawFraction(random);
        r = Add(Mul(Splat(0.005f), u), Mul(k.radius, Sub(Splat(1.0f), u)));
    }
    p = {Mul(r, c), Mul(r, s), _mm_setzero_ps()};
    d = p;
}
} // namespace
} // namespace ShapeMath

void ShapeModule::StoreSamples(const Matrix3x3f& emitter, const Vector3f& scale, ParticleBuffer& particles,
                               size_t first, size_t lanes, const ShapeMath::Vec3& position, ShapeMath::Vec3 direction,
                               float randomAmount, bool writeAxis)
{
    using namespace ShapeMath;
    direction = SafeNormalize(direction);
    if (randomAmount > 0)
        direction = Blend(direction, DrawSphereDirection(random), Splat(randomAmount));
    if (sphericalDirectionAmount > 0)
        direction = Blend(direction, SafeNormalize(position), Splat(sphericalDirectionAmount));

    const Vec3 scaled = {Mul(position.x, Splat(scale.x)), Mul(position.y, Splat(scale.y)),
                         Mul(position.z, Splat(scale.z))};
    const Vec3 offset = TransformLanes(emitter, scaled);
    const Lanes speed = Sqrt(LengthSquared(LoadLanes(particles.velocity, first, lanes)));
    StoreLanes(particles.velocity, first, lanes,
               TransformLanes(emitter, {Mul(direction.x, speed), Mul(direction.y, speed), Mul(direction.z, speed)}));
    const Vec3 start = LoadLanes(particles.position, first, lanes);
    StoreLanes(particles.position, first, lanes,
               {Add(start.x, offset.x), Add(start.y, offset.y), Add(start.z, offset.z)});

    if (alignToDirection && particles.has3DRotation)
    {
        const Lanes horizontal = Add(Mul(direction.x, direction.x), Mul(direction.z, direction.z));
        const Lanes level = _mm_cmpgt_ps(horizontal, Splat(1e-5f));
        const Lanes inverse = Rsqrt(horizontal);
        // Where the direction is nearly vertical, the turn about y is taken as straight along y.
        const Lanes c = _mm_and_ps(level, Mul(direction.z, inverse));
        const Lanes s = Select(level, Mul(_mm_xor_ps(direction.x, Splat(-0.0f)), inverse), direction.y);
        const Lanes pitch = Atan2(_mm_xor_ps(direction.y, Splat(-0.0f)), Sub(Mul(direction.z, c), Mul(direction.x, s)));
        const Lanes yaw = Atan2(_mm_xor_ps(s, Splat(-0.0f)), _mm_xor_ps(c, Splat(-0.0f)));
        StoreLanes(particles.rotation.x, first, lanes, Add(LoadLanes(particles.rotation.x, first, lanes), pitch));
        StoreLanes(particles.rotation.y, first, lanes, Add(LoadLanes(particles.rotation.y, first, lanes), yaw));
    }

    if (particles.hasAxisOfRotation && writeAxis)
    {
        // Perpendicular to the direction and +z; failing that, to the offset and +z; failing both, y.
        const Lanes limit = Splat(0.01f);
        const Lanes minusDirectionY = _mm_xor_ps(direction.y, Splat(-0.0f));
        const Lanes fromDirection =
            _mm_cmpgt_ps(Add(Mul(direction.x, direction.x), Mul(direction.y, direction.y)), limit);
        Lanes ax = Select(fromDirection, minusDirectionY, _mm_xor_ps(offset.y, Splat(-0.0f)));
        Lanes ay = Select(fromDirection, direction.x, offset.x);
        const Lanes lengthSquared = Add(Mul(ax, ax), Mul(ay, ay));
        const Lanes usable = _mm_cmpgt_ps(lengthSquared, limit);
        const Lanes inverse = Rsqrt(lengthSquared);
        ax = _mm_and_ps(usable, Mul(ax, inverse));
        ay = Select(usable, Mul(ay, inverse), Splat(1.0f));
        StoreLanes(particles.axisOfRotation, first, lanes, {ax, ay, _mm_setzero_ps()});
    }
}

void ShapeModule::PlaceParticles(ParticleBuffer& particles, const Matrix4x4f& spawnTransform, const Vector3f& scale,
                                 size_t first, bool writeAxis)
{
    using namespace ShapeMath;
    const size_t count = particles.GetParticleCount();
    if (first >= count || type > kBoxEdges)
        return;
    const bool fromMesh = type == kMeshAsset || type == kRendererMesh || type == kSkinnedRendererMesh;
    // A mesh shape without a usable mesh leaves the particles where the system put them.
    if (fromMesh && !CanEmitFromMesh())
        return;

    const Matrix3x3f emitter(spawnTransform);
    Lanes cosAngle, sinAngle;
    CosSin(Splat(2.0f * (angle / 360.0f) * 3.1415927f), cosAngle, sinAngle);
    const ShapeConstants k = {
        Splat(radius),      sinAngle,           cosAngle,           Splat(length),
        Splat(boxX * 0.5f), Splat(boxY * 0.5f), Splat(boxZ * 0.5f), Splat(2.0f * (arc / 360.0f) * 3.1415927f)};
    const Lanes one = Splat(1.0f);
    const Lanes zero = _mm_setzero_ps();
    const float amount = randomDirectionAmount;

    for (size_t batch = first; batch < count; batch += 4)
    {
        const size_t lanes = std::min<size_t>(4, count - batch);
        if (fromMesh)
        {
            EmitFromMesh(emitter, scale, particles, batch, lanes, writeAxis);
            continue;
        }
        Vec3 p = {zero, zero, zero};
        Vec3 d = {zero, zero, one};
        float passedAmount = amount;
        switch (type)
        {
        case kSphereVolume:
        case kSphereSurface:
        case kHemisphereVolume:
        case kHemisphereSurface:
            SampleSphere(random, type, k, p, d);
            break;
        case kConeBase:
        case kConeBaseRim:
            SampleConeBase(random, type, k, amount, p, d);
            passedAmount = 0;
            break;
        case kConeVolume:
        case kConeSurface:
            SampleConeVolume(random, type, k, p, d);
            break;
        case kBoxVolume:
        case kBoxSurface:
        case kBoxEdges:
            SampleBox(random, type, k, p);
            break;
        case kCircleArea:
        case kCircleRim:
            SampleCircle(random, type, k, p, d);
            break;
        case kLineSegment:
            p = {BoxCoordinate(k.radius, DrawFraction(random)), zero, zero};
            d = {zero, one, zero};
            break;
        default:
            break;
        }
        StoreSamples(emitter, scale, particles, batch, lanes, p, d, passedAmount, writeAxis);
    }
}
