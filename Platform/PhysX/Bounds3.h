#pragma once
#include "Platform/PhysX/Math.h"

namespace physx
{
// Axis-aligned box; an empty box has minimum above maximum.
struct Bounds3
{
    Vec3 minimum{1e30f, 1e30f, 1e30f};
    Vec3 maximum{-1e30f, -1e30f, -1e30f};

    static Bounds3 CenterExtents(const Vec3& center, const Vec3& extents)
    {
        return {center - extents, center + extents};
    }
    Vec3 GetCenter() const { return (minimum + maximum) * 0.5f; }
    Vec3 GetExtents() const { return (maximum - minimum) * 0.5f; }
    bool Intersects(const Bounds3& o) const
    {
        return minimum.x <= o.maximum.x && o.minimum.x <= maximum.x && minimum.y <= o.maximum.y &&
               o.minimum.y <= maximum.y && minimum.z <= o.maximum.z && o.minimum.z <= maximum.z;
    }
    void Include(const Vec3& v)
    {
        minimum = Min(minimum, v);
        maximum = Max(maximum, v);
    }
    void Include(const Bounds3& b)
    {
        minimum = Min(minimum, b.minimum);
        maximum = Max(maximum, b.maximum);
    }
    void Inflate(float by)
    {
        minimum -= Vec3(by, by, by);
        maximum += Vec3(by, by, by);
    }
};
} // namespace physx
