#pragma once
#include <cstdint>

#include "Runtime/Physics2D/Common/b2Math.h"

class b2SmallBlockAllocator;

// The numbers index the contact pair table and pick the closest-point outline, so they are fixed.
enum b2ShapeType : int32_t
{
    b2ShapeTypeCircle = 0,
    b2ShapeTypeEdge = 1,
    b2ShapeTypePolygon = 2,
    b2ShapeTypeChain = 3,
    b2ShapeTypeCapsule = 4,
    b2ShapeTypeCount = 5,
};

struct b2MassProperties
{
    float mass = 0.0f;
    // In the shape's frame.
    b2Vector2 centre;
    // About the shape's origin.
    float rotationalInertia = 0.0f;
    float area = 0.0f;
};

struct b2RayQuery
{
    b2Vector2 start;
    b2Vector2 end;
    float maxFraction = 1.0f;
};

struct b2RayHit
{
    // World frame.
    b2Vector2 normal;
    // The hit point is start + fraction * (end - start).
    float fraction = 0.0f;
};

// Local geometry of a collider in its body's frame; placement, material and filtering belong to the
// shape instance that wraps it. Immutable once built, except the radius contacts give their
// temporary polygons.
class b2Shape
{
public:
    b2Shape(b2ShapeType shapeType, float shapeRadius) : type(shapeType), radius(shapeRadius) {}
    virtual ~b2Shape() = default;

    // A copy in a block of exactly this class's size.
    virtual b2Shape* Duplicate(b2SmallBlockAllocator* allocator) const = 0;
    virtual int ChildCount() const = 0;
    virtual bool ContainsPoint(const b2Transform2& transform, b2Vector2 point) const = 0;
    virtual bool CastRay(b2RayHit* hit, const b2RayQuery& query, const b2Transform2& transform,
                         int childIndex) const = 0;
    // World box, the radius included on every side.
    virtual void ComputeBounds(b2Aabb* box, const b2Transform2& transform, int childIndex) const = 0;
    virtual void ComputeMassProperties(b2MassProperties* out, float density) const = 0;

    b2ShapeType type;
    // The skin around polygons and edges; the real radius of circles and capsules.
    float radius;

protected:
    b2Shape(const b2Shape&) = default;
    b2Shape& operator=(const b2Shape&) = default;
};

// The skin radius new edges, polygons and capsules start with, as the 2D settings last set it.
float b2DefaultSkinRadius();
