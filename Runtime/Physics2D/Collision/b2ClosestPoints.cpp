#include "Runtime/Physics2D/Collision/b2ClosestPoints.h"

namespace
{
constexpr int kMaxClosestPointIterations = 20;

struct b2SupportVertex
{
    b2Vector2 pointA;
    b2Vector2 pointB;
    // pointB - pointA: the Minkowski difference the simplex lives in.
    b2Vector2 difference;
    float weight;
    int32_t indexA;
    int32_t indexB;
};

struct b2SupportSimplex
{
    b2SupportVertex v[3];
    int32_t count;

    void Set(const b2ClosestPointsQuery& query, int slot, int indexA, int indexB)
    {
        b2SupportVertex& vertex = v[slot];
        vertex.indexA = indexA;
        vertex.indexB = indexB;
        vertex.pointA = b2Apply(query.transformA, query.outlineA.vertices[indexA]);
        vertex.pointB = b2Apply(query.transformB, query.outlineB.vertices[indexB]);
        vertex.difference = vertex.pointB - vertex.pointA;
        vertex.weight = 0.0f;
    }

    float Metric() const
    {
        if (count == 2)
            return b2Length(v[0].difference - v[1].difference);
        if (count == 3)
            return b2Cross(v[1].difference - v[0].difference, v[2].difference - v[0].difference);
        return 0.0f;
    }

    void ReadCache(const b2WitnessCache& cache, const b2ClosestPointsQuery& query)
    {
        count = cache.count;
        for (int i = 0; i < count; i++)
            Set(query, i, cache.indexA[i], cache.indexB[i]);
        if (count > 1)
        {
            // The shapes moved too far for the old simplex to be a useful start.
            const float metric = Metric();
            if (metric < 0.5f * cache.metric || metric > 2.0f * cache.metric || metric < b2Epsilon)
                count = 0;
        }
        if (count == 0)
        {
            Set(query, 0, 0, 0);
            v[0].weight = 1.0f;
            count = 1;
        }
    }

    void WriteCache(b2WitnessCache* cache) const
    {
        cache->metric = Metric();
        cache->count = static_cast<uint16_t>(count);
        for (int i = 0; i < count; i++)
        {
            cache->indexA[i] = static_cast<uint8_t>(v[i].indexA);
            cache->indexB[i] = static_cast<uint8_t>(v[i].indexB);
        }
    }

    void KeepOne(int slot)
    {
        v[0] = v[slot];
        v[0].weight = 1.0f;
        count = 1;
    }

    void KeepTwo(int first, float weightFirst, int second, float weightSecond)
    {
        const b2SupportVertex a = v[first], b = v[second];
        v[0] = a;
        v[1] = b;
        const float inverseSum = 1.0f / (weightFirst + weightSecond);
        v[0].weight = weightFirst * inverseSum;
        v[1].weight = weightSecond * inverseSum;
        count = 2;
    }

    void ReduceSegment()
    {
        const b2Vector2 w1 = v[0].difference, w2 = v[1].difference;
        const b2Vector2 e12 = w2 - w1;
        const float d1 = b2Dot(w2, e12);
        const float d2 = -b2Dot(w1, e12);
        if (d2 <= 0.0f)
            KeepOne(0);
        else if (d1 <= 0.0f)
            KeepOne(1);
        else
            KeepTwo(0, d1, 1, d2);
    }

    void ReduceTriangle()
    {
        const b2Vector2 w1 = v[0].difference, w2 = v[1].difference, w3 = v[2].difference;
        const b2Vector2 e12 = w2 - w1, e13 = w3 - w1, e23 = w3 - w2;
        const float d12_1 = b2Dot(w2, e12), d12_2 = -b2Dot(w1, e12);
        const float d13_1 = b2Dot(w3, e13), d13_2 = -b2Dot(w1, e13);
        const float d23_1 = b2Dot(w3, e23), d23_2 = -b2Dot(w2, e23);
        const float n = b2Cross(e12, e13);
        const float t1 = n * b2Cross(w2, w3), t2 = n * b2Cross(w3, w1), t3 = n * b2Cross(w1, w2);

        if (d12_2 <= 0.0f && d13_2 <= 0.0f)
            KeepOne(0);
        else if (d12_1 > 0.0f && d12_2 > 0.0f && t3 <= 0.0f)
            KeepTwo(0, d12_1, 1, d12_2);
        else if (d13_1 > 0.0f && d13_2 > 0.0f && t2 <= 0.0f)
            KeepTwo(0, d13_1, 2, d13_2);
        else if (d12_1 <= 0.0f && d23_2 <= 0.0f)
            KeepOne(1);
        else if (d13_1 <= 0.0f && d23_1 <= 0.0f)
            KeepOne(2);
        else if (d23_1 > 0.0f && d23_2 > 0.0f && t1 <= 0.0f)
            KeepTwo(2, d23_2, 1, d23_1);
        else
        {
            // The origin is inside the triangle.
            const float inverseSum = 1.0f / (t1 + t2 + t3);
            v[0].weight = t1 * inverseSum;
            v[1].weight = t2 * inverseSum;
            v[2].weight = t3 * inverseSum;
            count = 3;
        }
    }

    b2Vector2 SearchDirection() const
    {
        if (count == 1)
            return -v[0].difference;
        const b2Vector2 e12 = v[1].difference - v[0].difference;
        if (b2Cross(e12, -v[0].difference) > 0.0f)
            return {-e12.y, e12.x};
        return {e12.y, -e12.x};
    }

    void WitnessPoints(b2Vector2* a, b2Vector2* b) const
    {
        switch (count)
        {
        case 1:
            *a = v[0].pointA;
            *b = v[0].pointB;
            break;
        case 2:
            *a = v[0].weight * v[0].pointA + v[1].weight * v[1].pointA;
            *b = v[0].weight * v[0].pointB + v[1].weight * v[1].pointB;
            break;
        default:
            *a = v[0].weight * v[0].pointA + v[1].weight * v[1].pointA + v[2].weight * v[2].pointA;
            *b = *a;
            break;
        }
    }
};
} // namespace

void ComputeClosestPoints(b2ClosestPointsResult* result, b2WitnessCache* cache, const b2ClosestPointsQuery& query)
{
    b2SupportSimplex simplex;
    simplex.ReadCache(*cache, query);

    int iterations = 0;
    while (iterations < kMaxClosestPointIterations)
    {
        int savedA[3], savedB[3];
        const int savedCount = simplex.count;
        for (int i = 0; i < savedCount; i++)
        {
            savedA[i] = simplex.v[i].indexA;
            savedB[i] = simplex.v[i].indexB;
        }

        if (simplex.count == 2)
            simplex.ReduceSegment();
        else if (simplex.count == 3)
            simplex.ReduceTriangle();
        if (simplex.count == 3)
            break;

        const b2Vector2 d = simplex.SearchDirection();
        if (b2LengthSquared(d) < b2EpsilonSquared)
            break;

        const int indexA = query.outlineA.SupportIndex(b2InverseRotate(query.transformA.rotation, -d));
        const int indexB = query.outlineB.SupportIndex(b2InverseRotate(query.transformB.rotation, d));
        simplex.Set(query, simplex.count, indexA, indexB);
        iterations++;

        // A support vertex already tried means no further progress.
        bool repeated = false;
        for (int i = 0; i < savedCount && !repeated; i++)
            repeated = savedA[i] == indexA && savedB[i] == indexB;
        if (repeated)
            break;
        simplex.count++;
    }

    simplex.WitnessPoints(&result->pointA, &result->pointB);
    result->distance = b2Length(result->pointB - result->pointA);
    result->iterations = iterations;
    simplex.WriteCache(cache);

    if (query.useRadii)
    {
        const float rA = query.outlineA.radius;
        const float rB = query.outlineB.radius;
        if (result->distance > rA + rB && result->distance > b2Epsilon)
        {
            result->distance -= rA + rB;
            const b2Vector2 normal = b2NormalizedOrRaw(result->pointB - result->pointA);
            result->pointA += rA * normal;
            result->pointB -= rB * normal;
        }
        else
        {
            const b2Vector2 middle = 0.5f * (result->pointA + result->pointB);
            result->pointA = middle;
            result->pointB = middle;
            result->distance = 0.0f;
        }
    }
}

bool ShapesOverlap(const b2Shape& shapeA, int childA, const b2Shape& shapeB, int childB, const b2Transform2& transformA,
                   const b2Transform2& transformB)
{
    b2ClosestPointsQuery query;
    query.outlineA = b2ConvexOutline(shapeA, childA);
    query.outlineB = b2ConvexOutline(shapeB, childB);
    query.transformA = transformA;
    query.transformB = transformB;
    query.useRadii = true;
    b2WitnessCache cache;
    b2ClosestPointsResult result;
    ComputeClosestPoints(&result, &cache, query);
    return result.distance < 10.0f * b2Epsilon;
}
