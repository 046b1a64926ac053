#pragma once
#include "Runtime/Physics2D/Common/b2Math.h"

struct b2ShapeInstance;
struct b2ShapeProxy;

// Hears the shape instances a box query meets; false stops the query.
class b2QueryCallback
{
public:
    virtual ~b2QueryCallback() = default;
    virtual bool ReportShapeInstance(b2ShapeInstance* instance) = 0;
};

// Hears each proxy a box query meets, so a caller can test one child of a multi-child shape.
class b2QueryProxyCallback
{
public:
    virtual ~b2QueryProxyCallback() = default;
    virtual bool ReportProxy(b2ShapeProxy* proxy) = 0;
};

// Hears each ray hit. Its answer steers the cast: negative ignores the hit, 0 stops, a fraction in
// (0, 1] clips the ray there (the hit's own fraction keeps only closer hits, 1 goes on unclipped).
class b2RayCastCallback
{
public:
    virtual ~b2RayCastCallback() = default;
    virtual float ReportRayHit(b2ShapeInstance* instance, b2Vector2 point, b2Vector2 normal, float fraction) = 0;
};
