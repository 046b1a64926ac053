#include "Runtime/Camera/RenderLoops/LightVolumeGeometry.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace lightvolumegeometrydetail
{
// The edges' cross product points outwards: clockwise seen from outside in the left-handed world.
void AddTriangle(LightVolumeGeometry& g, uint16_t a, uint16_t b, uint16_t c)
{
    g.indices.push_back(a);
    g.indices.push_back(b);
    g.indices.push_back(c);
}

uint16_t Midpoint(LightVolumeGeometry& g, std::map<std::pair<uint16_t, uint16_t>, uint16_t>& cache, uint16_t a,
                  uint16_t b)
{
    const auto key = std::minmax(a, b);
    const auto found = cache.find(key);
    if (found != cache.end())
        return found->second;
    g.vertices.push_back(Normalize((g.vertices[a] + g.vertices[b]) * 0.5f));
    const auto index = uint16_t(g.vertices.size() - 1);
    cache.emplace(key, index);
    return index;
}
} // namespace lightvolumegeometrydetail

namespace lvg = lightvolumegeometrydetail;

LightVolumeGeometry BuildLightVolumeSphere(int subdivisions)
{
    LightVolumeGeometry g;
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    const float corners[12][3] = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                  {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (const auto& c : corners)
        g.vertices.push_back(Normalize(Vector3f(c[0], c[1], c[2])));
    const uint16_t faces[20][3] = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                                   {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                                   {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (const auto& f : faces)
        lvg::AddTriangle(g, f[0], f[1], f[2]);
    for (int level = 0; level < subdivisions; ++level)
    {
        const dynamic_array<uint16_t> previous = g.indices;
        g.indices.clear();
        std::map<std::pair<uint16_t, uint16_t>, uint16_t> cache;
        for (size_t i = 0; i < previous.size(); i += 3)
        {
            const uint16_t a = previous[i];
            const uint16_t b = previous[i + 1];
            const uint16_t c = previous[i + 2];
            const uint16_t ab = lvg::Midpoint(g, cache, a, b);
            const uint16_t bc = lvg::Midpoint(g, cache, b, c);
            const uint16_t ca = lvg::Midpoint(g, cache, c, a);
            lvg::AddTriangle(g, a, ab, ca);
            lvg::AddTriangle(g, b, bc, ab);
            lvg::AddTriangle(g, c, ca, bc);
            lvg::AddTriangle(g, ab, bc, ca);
        }
    }
    float inradius = 1.0f;
    for (size_t i = 0; i < g.indices.size(); i += 3)
    {
        const Vector3f& a = g.vertices[g.indices[i]];
        const Vector3f n = Normalize(Cross(g.vertices[g.indices[i + 1]] - a, g.vertices[g.indices[i + 2]] - a));
        inradius = std::min(inradius, std::fabs(Dot(n, a)));
    }
    for (Vector3f& v : g.vertices)
        v = v / inradius;
    return g;
}

LightVolumeGeometry BuildLightVolumePyramid()
{
    LightVolumeGeometry g;
    for (const Vector3f& v :
         {Vector3f(0, 0, 0), Vector3f(-1, -1, 1), Vector3f(1, -1, 1), Vector3f(1, 1, 1), Vector3f(-1, 1, 1)})
        g.vertices.push_back(v);
    const uint16_t faces[6][3] = {{0, 2, 1}, {0, 3, 2}, {0, 4, 3}, {0, 1, 4}, {1, 2, 3}, {1, 3, 4}};
    for (const auto& f : faces)
        lvg::AddTriangle(g, f[0], f[1], f[2]);
    return g;
}
