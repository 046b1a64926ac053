#include "Runtime/Physics2D/Collision/b2ConvexOutline.h"

#include "Runtime/Physics2D/Shapes/b2CapsuleShape.h"
#include "Runtime/Physics2D/Shapes/b2CircleShape.h"
#include "Runtime/Physics2D/Shapes/b2EdgeChain.h"
#include "Runtime/Physics2D/Shapes/b2EdgeShape.h"
#include "Runtime/Physics2D/Shapes/b2PolygonShape.h"

b2ConvexOutline::b2ConvexOutline(const b2Shape& shape, int childIndex)
{
    radius = shape.radius;
    switch (shape.type)
    {
    case b2ShapeTypeCircle:
        vertices = &static_cast<const b2CircleShape&>(shape).centre;
        count = 1;
        break;
    case b2ShapeTypePolygon:
    {
        const b2PolygonShape& polygon = static_cast<const b2PolygonShape&>(shape);
        vertices = polygon.vertices;
        count = polygon.count;
        break;
    }
    case b2ShapeTypeChain:
    {
        const b2EdgeChain& chain = static_cast<const b2EdgeChain&>(shape);
        buffer[0] = chain.vertices[childIndex];
        buffer[1] = chain.vertices[childIndex + 1 < chain.vertexCount ? childIndex + 1 : 0];
        vertices = buffer;
        count = 2;
        break;
    }
    case b2ShapeTypeEdge:
    {
        const b2EdgeShape& edge = static_cast<const b2EdgeShape&>(shape);
        buffer[0] = edge.vertex1;
        buffer[1] = edge.vertex2;
        vertices = buffer;
        count = 2;
        break;
    }
    case b2ShapeTypeCapsule:
    {
        const b2CapsuleShape& capsule = static_cast<const b2CapsuleShape&>(shape);
        buffer[0] = capsule.point1;
        buffer[1] = capsule.point2;
        vertices = buffer;
        count = 2;
        break;
    }
    case b2ShapeTypeCount:
        break;
    }
}

b2ConvexOutline::b2ConvexOutline(const b2ConvexOutline& other)
{
    *this = other;
}

b2ConvexOutline& b2ConvexOutline::operator=(const b2ConvexOutline& other)
{
    buffer[0] = other.buffer[0];
    buffer[1] = other.buffer[1];
    // A copy of a chain segment's view points at its own buffer, not the original's.
    vertices = other.vertices == other.buffer ? buffer : other.vertices;
    count = other.count;
    radius = other.radius;
    return *this;
}

int b2ConvexOutline::SupportIndex(b2Vector2 direction) const
{
    int best = 0;
    float bestValue = b2Dot(vertices[0], direction);
    for (int i = 1; i < count; i++)
    {
        const float value = b2Dot(vertices[i], direction);
        if (value > bestValue)
        {
            best = i;
            bestValue = value;
        }
    }
    return best;
}
