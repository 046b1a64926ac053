#include "Runtime/Camera/Rendering/SkyboxSphere.h"

#include <cmath>

namespace skyboxspheredetail
{
constexpr int kUniformPasses = 3;
constexpr float kHorizonLimits[] = {0.5f, 0.25f};

Vector3f Midpoint(const Vector3f& a, const Vector3f& b)
{
    return Normalize((a + b) * 0.5f);
}

void Emit(dynamic_array<Vector3f>& out, const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}
} // namespace skyboxspheredetail

namespace ssd = skyboxspheredetail;

dynamic_array<Vector3f> SubdivideSkyboxSphere(const dynamic_array<Vector3f>& triangles)
{
    dynamic_array<Vector3f> out(kMemTempAlloc);
    out.reserve(triangles.size() * 4);
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
    {
        const Vector3f& a = triangles[i];
        const Vector3f& b = triangles[i + 1];
        const Vector3f& c = triangles[i + 2];
        const Vector3f ab = ssd::Midpoint(a, b);
        const Vector3f ac = ssd::Midpoint(a, c);
        const Vector3f bc = ssd::Midpoint(b, c);
        ssd::Emit(out, a, ab, ac);
        ssd::Emit(out, ab, b, bc);
        ssd::Emit(out, bc, ac, ab);
        ssd::Emit(out, c, ac, bc);
    }
    return out;
}

dynamic_array<Vector3f> RefineSkyboxSphere(const dynamic_array<Vector3f>& triangles, float limit)
{
    dynamic_array<Vector3f> out(kMemTempAlloc);
    out.reserve(triangles.size() * 3);
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
    {
        const Vector3f& a = triangles[i];
        const Vector3f& b = triangles[i + 1];
        const Vector3f& c = triangles[i + 2];
        if (std::fabs(a.y) > limit || std::fabs(b.y) > limit || std::fabs(c.y) > limit)
        {
            ssd::Emit(out, a, b, c);
            continue;
        }
        const float dab = std::fabs(a.y - b.y);
        const float dbc = std::fabs(b.y - c.y);
        const float dca = std::fabs(c.y - a.y);
        // The flattest edge (p, q) and the apex g, in the triangle's own order.
        const Vector3f *p, *q, *g;
        if (dab < dbc && dab < dca)
            p = &a, q = &b, g = &c;
        else if (dbc < dab && dbc < dca)
            p = &b, q = &c, g = &a;
        else
            p = &c, q = &a, g = &b;
        const Vector3f m = ssd::Midpoint(*g, *p);
        const Vector3f w = ssd::Midpoint(*g, *q);
        ssd::Emit(out, *g, m, w);
        if (SqrMagnitude(w - *p) > SqrMagnitude(m - *q))
        {
            ssd::Emit(out, m, *p, *q);
            ssd::Emit(out, w, m, *q);
        }
        else
        {
            ssd::Emit(out, w, m, *p);
            ssd::Emit(out, w, *p, *q);
        }
    }
    return out;
}

dynamic_array<Vector3f> SkyboxOctahedron()
{
    const Vector3f px(1.0f, 0.0f, 0.0f), nx(-1.0f, 0.0f, 0.0f);
    const Vector3f py(0.0f, 1.0f, 0.0f), ny(0.0f, -1.0f, 0.0f);
    const Vector3f pz(0.0f, 0.0f, 1.0f), nz(0.0f, 0.0f, -1.0f);
    dynamic_array<Vector3f> octahedron(kMemTempAlloc);
    for (const Vector3f& v :
         {py, nz, px, py, px, pz, py, pz, nx, py, nx, nz, ny, px, nz, ny, pz, px, ny, nx, pz, ny, nz, nx})
        octahedron.push_back(v);
    return octahedron;
}

dynamic_array<Vector3f> BuildSkyboxSphere()
{
    dynamic_array<Vector3f> sphere = SkyboxOctahedron();
    for (int pass = 0; pass < ssd::kUniformPasses; ++pass)
        sphere = SubdivideSkyboxSphere(sphere);
    for (float limit : ssd::kHorizonLimits)
        sphere = RefineSkyboxSphere(sphere, limit);
    return sphere;
}
