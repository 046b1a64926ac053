#include "Runtime/Physics2D/Shapes/b2EdgeChain.h"

#include <new>

#include "Runtime/Physics2D/Common/b2SmallBlockAllocator.h"

b2Shape* b2EdgeChain::Duplicate(b2SmallBlockAllocator* allocator) const
{
    return new (allocator->Allocate(sizeof(b2EdgeChain))) b2EdgeChain(*this);
}

bool b2EdgeChain::CastRay(b2RayHit* hit, const b2RayQuery& query, const b2Transform2& transform, int childIndex) const
{
    b2EdgeShape edge;
    GetChildSegment(*this, &edge, childIndex);
    return edge.CastRay(hit, query, transform, 0);
}

void b2EdgeChain::ComputeBounds(b2Aabb* box, const b2Transform2& transform, int childIndex) const
{
    b2EdgeShape edge;
    GetChildSegment(*this, &edge, childIndex);
    edge.ComputeBounds(box, transform, 0);
}

void b2EdgeChain::ComputeMassProperties(b2MassProperties* out, float) const
{
    *out = b2MassProperties();
}

void GetChildSegment(const b2EdgeChain& chain, b2EdgeShape* edge, int index)
{
    edge->type = b2ShapeTypeEdge;
    edge->radius = chain.radius;
    edge->vertex1 = chain.vertices[index];
    edge->vertex2 = chain.vertices[index + 1];
    if (index > 0)
    {
        edge->vertex0 = chain.vertices[index - 1];
        edge->hasVertex0 = true;
    }
    else
    {
        edge->vertex0 = chain.previousGhostVertex;
        edge->hasVertex0 = chain.hasPreviousGhost;
    }
    if (index < chain.vertexCount - 2)
    {
        edge->vertex3 = chain.vertices[index + 2];
        edge->hasVertex3 = true;
    }
    else
    {
        edge->vertex3 = chain.nextGhostVertex;
        edge->hasVertex3 = chain.hasNextGhost;
    }
}
