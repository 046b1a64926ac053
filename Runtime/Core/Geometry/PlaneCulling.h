#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Geometry/Plane.h"

// Four planes in structure-of-arrays form, so the culling tests run four planes per step.
struct alignas(16) PlaneGroup
{
    float m_X[4];
    float m_Y[4];
    float m_Z[4];
    float m_D[4];
};

static_assert(std::is_standard_layout_v<PlaneGroup>);
static_assert(sizeof(PlaneGroup) == 64 && offsetof(PlaneGroup, m_Y) == 16 && offsetof(PlaneGroup, m_Z) == 32 &&
              offsetof(PlaneGroup, m_D) == 48);

// False when the box lies wholly behind one of the planes; a box touching a plane still passes.
bool IntersectAABBPlanes(const AABB& box, const Plane* planes, int planeCount = 6);
// Tests plane i only when bit i of planeMask is set.
bool IntersectAABBPlaneMask(const AABB& box, const Plane* planes, std::uint32_t planeMask);

// Repacks planes four at a time into groups, which must hold (planeCount + 3) / 4 entries; the last
// group is padded by repeating the last plane. Returns the padded plane count.
int PackPlanes(const Plane* planes, int planeCount, PlaneGroup* groups);
// paddedPlaneCount as returned by PackPlanes.
bool IntersectAABBPlaneGroups(const AABB& box, const PlaneGroup* groups, int paddedPlaneCount);
bool IntersectSpherePlaneGroups(const Vector3f& center, float radius, const PlaneGroup* groups, int paddedPlaneCount);

// Of the planes the point lies behind, the negated signed distance to the one it is nearest to; 0 when
// the point is in front of every plane.
float MaxNegativePlaneDistance(const Vector3f& point, const Plane* planes, int planeCount);
