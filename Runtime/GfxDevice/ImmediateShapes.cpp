#include "Runtime/GfxDevice/GfxDeviceBase.h"

#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
// The ratio of a regular dodecahedron's circumradius to its inradius: its faces touch the sphere.
constexpr float kDodecahedronRadius = 1.258408f;

struct RingPoint
{
    float x;
    float y;
};
// Four rings of five corners: A and B at 0, 72, ... degrees, C and D at 36, 108, ... degrees.
constexpr float kRingZ[4] = {0.795f, 0.188f, -0.188f, -0.795f};
constexpr RingPoint kRings[4][5] = {
    {{0.607f, 0.0f}, {0.188f, 0.577f}, {-0.491f, 0.357f}, {-0.491f, -0.357f}, {0.188f, -0.577f}},
    {{0.982f, 0.0f}, {0.304f, 0.934f}, {-0.795f, 0.577f}, {-0.795f, -0.577f}, {0.304f, -0.934f}},
    {{0.795f, 0.577f}, {-0.304f, 0.934f}, {-0.982f, 0.0f}, {-0.304f, -0.934f}, {0.795f, -0.577f}},
    {{0.491f, 0.357f}, {-0.188f, 0.577f}, {-0.607f, 0.0f}, {-0.188f, -0.577f}, {0.491f, -0.357f}},
};
enum Ring
{
    kRingA,
    kRingB,
    kRingC,
    kRingD
};

struct Corner
{
    Ring ring;
    int angle; // degrees, taken modulo 360
};

// Position of a corner in its ring: rings A, B start at 0 degrees, C, D at 36.
int RingSlot(const Corner& corner)
{
    const int angle = ((corner.angle % 360) + 360) % 360;
    const int start = corner.ring == kRingA || corner.ring == kRingB ? 0 : 36;
    return ((angle - start) / 72) % 5;
}

void EmitCorner(GfxDevice& device, const float center[3], float radius, const Corner& corner)
{
    const RingPoint& point = kRings[corner.ring][RingSlot(corner)];
    device.ImmediateVertex(center[0] + radius * point.x, center[1] + radius * point.y,
                           center[2] + radius * kRingZ[corner.ring]);
}

// A pentagon as the fan (P1, P2, P3), (P1, P3, P4), (P1, P4, P5).
void EmitFace(GfxDevice& device, const float center[3], float radius, const Corner (&face)[5])
{
    for (int fan = 1; fan <= 3; ++fan)
    {
        EmitCorner(device, center, radius, face[0]);
        EmitCorner(device, center, radius, face[fan]);
        EmitCorner(device, center, radius, face[fan + 1]);
    }
}

void DrawCube(GfxDevice& device, const float c[3], float s)
{
    // Signs of x, y, z per corner, four per face.
    static constexpr int8_t kCorners[24][3] = {
        {+1, -1, -1}, {-1, -1, -1}, {-1, +1, -1}, {+1, +1, -1}, {-1, -1, +1}, {+1, -1, +1}, {+1, +1, +1}, {-1, +1, +1},
        {-1, +1, -1}, {-1, -1, -1}, {-1, -1, +1}, {-1, +1, +1}, {+1, -1, -1}, {+1, +1, -1}, {+1, +1, +1}, {+1, -1, +1},
        {-1, -1, -1}, {+1, -1, -1}, {+1, -1, +1}, {-1, -1, +1}, {+1, +1, -1}, {-1, +1, -1}, {-1, +1, +1}, {+1, +1, +1},
    };
    device.ImmediateBegin(kPrimitiveQuads, nullptr);
    device.ImmediateNormal(0.0f, 0.0f, 0.0f);
    for (const auto& corner : kCorners)
        device.ImmediateVertex(c[0] + corner[0] * s, c[1] + corner[1] * s, c[2] + corner[2] * s);
    device.ImmediateEnd();
}

void DrawSphere(GfxDevice& device, const float c[3], float s)
{
    const float radius = s * kDodecahedronRadius;
    device.ImmediateBegin(kPrimitiveTriangles, nullptr);
    device.ImmediateNormal(0.0f, 0.0f, 0.0f);
    EmitFace(device, c, radius, {{kRingA, 0}, {kRingA, 72}, {kRingA, 144}, {kRingA, 216}, {kRingA, 288}});
    for (int theta = 0; theta < 360; theta += 72)
        EmitFace(device, c, radius,
                 {{kRingA, theta}, {kRingB, theta}, {kRingC, theta + 36}, {kRingB, theta + 72}, {kRingA, theta + 72}});
    for (int theta = 36; theta < 360; theta += 72)
        EmitFace(device, c, radius,
                 {{kRingD, theta}, {kRingD, theta + 72}, {kRingC, theta + 72}, {kRingB, theta + 36}, {kRingC, theta}});
    EmitFace(device, c, radius, {{kRingD, 36}, {kRingD, 324}, {kRingD, 252}, {kRingD, 180}, {kRingD, 108}});
    device.ImmediateEnd();
}
} // namespace

void GfxDeviceBase::DrawImmediateShape(ImmediateShape kind, float centerX, float centerY, float centerZ, float size)
{
    const float center[3] = {centerX, centerY, centerZ};
    switch (kind)
    {
    case kImmediateShapeCube:
        DrawCube(*this, center, size);
        return;
    case kImmediateShapeSphere:
        DrawSphere(*this, center, size);
        return;
    default:
        ReportMessage("Unknown ImmediateShape", 0, "", 0, 0x8011, 0);
        return;
    }
}
