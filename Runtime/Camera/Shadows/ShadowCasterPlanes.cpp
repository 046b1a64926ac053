#include "Runtime/Camera/Shadows/ShadowCasterPlanes.h"

#include <cmath>
#include <initializer_list>

#include "Runtime/Camera/Culling/CameraCullingParameters.h"

namespace
{
using P = CameraCullingParameters;

// The side planes around the frustum, each next to its neighbours.
constexpr int kSideCycle[4] = {P::kLeftPlane, P::kBottomPlane, P::kRightPlane, P::kTopPlane};

// Each plane's direction in clip space.
const Vector3f kClipDirections[6] = {
    Vector3f(-1.0f, 0.0f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f),  Vector3f(0.0f, -1.0f, 0.0f),
    Vector3f(0.0f, 1.0f, 0.0f),  Vector3f(0.0f, 0.0f, -1.0f), Vector3f(0.0f, 0.0f, 1.0f),
};

constexpr float kPositionalDropDistance = -0.01f;
constexpr float kPositionalUsableDistance = 0.01f;
constexpr float kMinEdgeLength = 1e-5f;
constexpr float kMinParallelSine = 0.001f;

struct CasterPlaneBuilder
{
    bool orthographic;
    const Matrix4x4f& clipToWorld;
    Vector3f cameraPosition;
    ShadowCasterLightKind lightKind;
    Vector3f light;
    float nearFactor;
    float farFactor;
    Plane frustum[6];
    bool facing[6];
    bool usable[6];
    Plane* out;
    int count = 0;

    bool Full() const { return count >= kMaxShadowCasterPlanes; }

    Vector3f EdgePoint(const Vector3f& clip) const
    {
        const Matrix4x4f& m = clipToWorld;
        const float w = m.Get(3, 0) * clip.x + m.Get(3, 1) * clip.y + m.Get(3, 2) * clip.z + m.Get(3, 3);
        if (w == 0.0f)
            return Vector3f(0.0f, 0.0f, 0.0f);
        Vector3f point((m.Get(0, 0) * clip.x + m.Get(0, 1) * clip.y + m.Get(0, 2) * clip.z + m.Get(0, 3)) / w,
                       (m.Get(1, 0) * clip.x + m.Get(1, 1) * clip.y + m.Get(1, 2) * clip.z + m.Get(1, 3)) / w,
                       (m.Get(2, 0) * clip.x + m.Get(2, 1) * clip.y + m.Get(2, 2) * clip.z + m.Get(2, 3)) / w);
        if (!orthographic)
            point = cameraPosition + (point - cameraPosition) * (clip.z < 0.0f ? nearFactor : farFactor);
        return point;
    }

    // The plane through the edge where planes a and b meet, at the end of the edge that plane c bounds,
    // turned to the side of a and b.
    void AddEdgePlane(int a, int b, int c)
    {
        if (Full())
            return;
        const Vector3f middle = kClipDirections[a] + kClipDirections[b];
        const Vector3f p1 = EdgePoint(middle - kClipDirections[c]);
        const Vector3f p2 = EdgePoint(middle + kClipDirections[c]);
        Vector3f normal;
        if (lightKind == kDirectionalCasterLight)
        {
            const Vector3f edge = p2 - p1;
            const float length = Magnitude(edge);
            const Vector3f across = Cross(length > kMinEdgeLength ? edge / length : Vector3f(0.0f, 0.0f, 0.0f), light);
            const float sine = Magnitude(across);
            // An edge along the light casts no silhouette.
            if (sine < kMinParallelSine)
                return;
            normal = across / sine;
        }
        else
        {
            const Vector3f across = Cross(p2 - p1, light - p1);
            const float length = Magnitude(across);
            // A light on the edge's line leaves the plane undefined.
            if (length <= kMinEdgeLength)
                return;
            normal = across / length;
        }
        if (Dot(normal, frustum[a].m_Normal + frustum[b].m_Normal) < 0.0f)
            normal = -normal;
        out[count++] = Plane(normal, -Dot(normal, p1));
    }

    bool Silhouette(int a, int b) const { return facing[a] != facing[b] && usable[a] && usable[b]; }
};
} // namespace

int BuildShadowCasterPlanes(bool orthographic, const Plane (&frustumPlanes)[6], const Matrix4x4f& clipToWorld,
                            const Vector3f& cameraPosition, ShadowCasterLightKind lightKind,
                            const Vector3f& lightDirectionOrPosition, Plane (&planes)[kMaxShadowCasterPlanes],
                            const bool (&excludedPlanes)[6], float nearFactor, float farFactor)
{
    CasterPlaneBuilder builder{
        orthographic, clipToWorld, cameraPosition, lightKind, lightDirectionOrPosition, nearFactor, farFactor, {},
        {},           {},          planes};
    for (int i = 0; i < 6; ++i)
    {
        Plane plane = frustumPlanes[i];
        bool& facing = builder.facing[i];
        bool& usable = builder.usable[i];
        usable = true;
        if (lightKind == kDirectionalCasterLight)
            facing = Dot(plane.m_Normal, lightDirectionOrPosition) < 0.0f;
        else
        {
            const float s = plane.GetDistanceToPoint(lightDirectionOrPosition);
            facing = s > kPositionalDropDistance;
            if (facing)
            {
                usable = s >= kPositionalUsableDistance;
                // A light just behind the plane moves it back to pass through the light.
                if (s < 0.0f)
                    plane.m_Distance -= s;
            }
        }
        builder.frustum[i] = plane;
        if (facing && !excludedPlanes[i] && !builder.Full())
            planes[builder.count++] = plane;
    }
    for (int i = 0; i < 4; ++i)
    {
        const int a = kSideCycle[i];
        const int b = kSideCycle[(i + 1) % 4];
        if (!excludedPlanes[a] && builder.Silhouette(a, b))
            builder.AddEdgePlane(a, b, P::kFarPlane);
    }
    for (const int cap : {int(P::kNearPlane), int(P::kFarPlane)})
    {
        if (excludedPlanes[cap])
            continue;
        for (int i = 0; i < 4; ++i)
        {
            const int side = kSideCycle[i];
            if (builder.Silhouette(cap, side))
                builder.AddEdgePlane(cap, side, kSideCycle[(i + 1) % 4]);
        }
    }
    return builder.count;
}
