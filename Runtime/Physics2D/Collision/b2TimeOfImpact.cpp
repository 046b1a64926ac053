#include "Runtime/Physics2D/Collision/b2TimeOfImpact.h"

#include <algorithm>

#include "Runtime/Physics2D/Collision/b2ClosestPoints.h"

namespace
{
constexpr int kMaxImpactIterations = 20;
constexpr int kMaxPushBacks = 8;
constexpr int kMaxRootSteps = 50;

// The separation of the two outlines along one axis, as a function of the sweep fraction.
class b2SeparationAxisFunction
{
public:
    enum Kind
    {
        kPoints = 0,
        kFaceA = 1,
        kFaceB = 2,
    };

    b2SeparationAxisFunction(const b2WitnessCache& cache, const b2ImpactQuery& query, float t1)
        : m_OutlineA(&query.outlineA), m_OutlineB(&query.outlineB), m_SweepA(query.sweepA), m_SweepB(query.sweepB)
    {
        const b2Transform2 xfA = m_SweepA.TransformAt(t1);
        const b2Transform2 xfB = m_SweepB.TransformAt(t1);
        if (cache.count == 1)
        {
            m_Kind = kPoints;
            const b2Vector2 pA = b2Apply(xfA, m_OutlineA->vertices[cache.indexA[0]]);
            const b2Vector2 pB = b2Apply(xfB, m_OutlineB->vertices[cache.indexB[0]]);
            m_Axis = b2NormalizedOrRaw(pB - pA);
        }
        else if (cache.indexA[0] == cache.indexA[1])
        {
            m_Kind = kFaceB;
            SetFace(m_OutlineB->vertices[cache.indexB[0]], m_OutlineB->vertices[cache.indexB[1]], xfB,
                    b2Apply(xfA, m_OutlineA->vertices[cache.indexA[0]]));
        }
        else
        {
            m_Kind = kFaceA;
            SetFace(m_OutlineA->vertices[cache.indexA[0]], m_OutlineA->vertices[cache.indexA[1]], xfA,
                    b2Apply(xfB, m_OutlineB->vertices[cache.indexB[0]]));
        }
    }

    // The smallest separation at t and the vertex pair that gives it (-1 for the face's own side).
    float FindMinSeparation(int* indexA, int* indexB, float t) const
    {
        const b2Transform2 xfA = m_SweepA.TransformAt(t);
        const b2Transform2 xfB = m_SweepB.TransformAt(t);
        switch (m_Kind)
        {
        case kPoints:
            *indexA = m_OutlineA->SupportIndex(b2InverseRotate(xfA.rotation, m_Axis));
            *indexB = m_OutlineB->SupportIndex(b2InverseRotate(xfB.rotation, -m_Axis));
            break;
        case kFaceA:
            *indexA = -1;
            *indexB = m_OutlineB->SupportIndex(b2InverseRotate(xfB.rotation, -b2Rotate(xfA.rotation, m_Axis)));
            break;
        case kFaceB:
            *indexA = m_OutlineA->SupportIndex(b2InverseRotate(xfA.rotation, -b2Rotate(xfB.rotation, m_Axis)));
            *indexB = -1;
            break;
        }
        return Evaluate(*indexA, *indexB, t);
    }

    float Evaluate(int indexA, int indexB, float t) const
    {
        const b2Transform2 xfA = m_SweepA.TransformAt(t);
        const b2Transform2 xfB = m_SweepB.TransformAt(t);
        switch (m_Kind)
        {
        case kPoints:
            return b2Dot(b2Apply(xfB, m_OutlineB->vertices[indexB]) - b2Apply(xfA, m_OutlineA->vertices[indexA]),
                         m_Axis);
        case kFaceA:
        {
            const b2Vector2 normal = b2Rotate(xfA.rotation, m_Axis);
            return b2Dot(b2Apply(xfB, m_OutlineB->vertices[indexB]) - b2Apply(xfA, m_LocalPoint), normal);
        }
        case kFaceB:
        {
            const b2Vector2 normal = b2Rotate(xfB.rotation, m_Axis);
            return b2Dot(b2Apply(xfA, m_OutlineA->vertices[indexA]) - b2Apply(xfB, m_LocalPoint), normal);
        }
        }
        return 0.0f;
    }

private:
    // The axis is the face's normal in its own frame, turned to face the other outline's point.
    void SetFace(b2Vector2 v1, b2Vector2 v2, const b2Transform2& faceTransform, b2Vector2 otherPoint)
    {
        const b2Vector2 e = v2 - v1;
        m_Axis = b2NormalizedOrRaw({e.y, -e.x});
        m_LocalPoint = 0.5f * (v1 + v2);
        const b2Vector2 normal = b2Rotate(faceTransform.rotation, m_Axis);
        if (b2Dot(otherPoint - b2Apply(faceTransform, m_LocalPoint), normal) < 0.0f)
            m_Axis = -m_Axis;
    }

    const b2ConvexOutline* m_OutlineA;
    const b2ConvexOutline* m_OutlineB;
    b2MotionSweep m_SweepA;
    b2MotionSweep m_SweepB;
    Kind m_Kind = kPoints;
    b2Vector2 m_LocalPoint;
    b2Vector2 m_Axis;
};

// The time in [t1, t2] at which the separation along the axis reaches the target, to the tolerance; t2
// when the steps run out. Alternating bisection and secant steps keep the bracket shrinking either way.
float FindTargetTime(const b2SeparationAxisFunction& separation, int indexA, int indexB, float target, float tolerance,
                     float t1, float t2, float s1, float s2)
{
    float a1 = t1, a2 = t2;
    for (int step = 1; step <= kMaxRootSteps; step++)
    {
        const float t = (step & 1) ? 0.5f * (a1 + a2) : a1 + (target - s1) * (a2 - a1) / (s2 - s1);
        const float s = separation.Evaluate(indexA, indexB, t);
        if (std::fabs(s - target) < tolerance)
            return t;
        if (s > target)
        {
            a1 = t;
            s1 = s;
        }
        else
        {
            a2 = t;
            s2 = s;
        }
    }
    return t2;
}
} // namespace

void ComputeTimeOfImpact(b2ImpactResult* result, const b2ImpactQuery& query)
{
    result->state = b2ImpactStateUnknown;
    result->t = query.tMax;

    b2ImpactQuery normalized = query;
    normalized.sweepA.Normalize();
    normalized.sweepB.Normalize();

    // Aim a little inside the radii, so the solver is left a small overlap to hold on to.
    const float totalRadius = query.outlineA.radius + query.outlineB.radius;
    const float target = std::max(b2LinearSlop, totalRadius - 3.0f * b2LinearSlop);
    const float tolerance = 0.25f * b2LinearSlop;

    float t1 = 0.0f;
    b2WitnessCache cache;
    b2ClosestPointsQuery distanceQuery;
    distanceQuery.outlineA = query.outlineA;
    distanceQuery.outlineB = query.outlineB;
    distanceQuery.useRadii = false;

    for (int iteration = 0;; iteration++)
    {
        if (iteration == kMaxImpactIterations)
        {
            result->state = b2ImpactStateFailed;
            result->t = t1;
            return;
        }
        distanceQuery.transformA = normalized.sweepA.TransformAt(t1);
        distanceQuery.transformB = normalized.sweepB.TransformAt(t1);
        b2ClosestPointsResult distance;
        ComputeClosestPoints(&distance, &cache, distanceQuery);
        if (distance.distance <= 0.0f)
        {
            result->state = b2ImpactStateOverlapped;
            result->t = 0.0f;
            return;
        }
        if (distance.distance < target + tolerance)
        {
            result->state = b2ImpactStateTouching;
            result->t = t1;
            return;
        }

        const b2SeparationAxisFunction separation(cache, normalized, t1);
        float t2 = query.tMax;
        for (int pushBack = 0; pushBack < kMaxPushBacks; pushBack++)
        {
            int indexA, indexB;
            float s2 = separation.FindMinSeparation(&indexA, &indexB, t2);
            if (s2 > target + tolerance)
            {
                result->state = b2ImpactStateSeparated;
                result->t = query.tMax;
                return;
            }
            if (s2 > target - tolerance)
            {
                t1 = t2;
                break;
            }
            float s1 = separation.Evaluate(indexA, indexB, t1);
            if (s1 < target - tolerance)
            {
                result->state = b2ImpactStateFailed;
                result->t = t1;
                return;
            }
            if (s1 <= target + tolerance)
            {
                result->state = b2ImpactStateTouching;
                result->t = t1;
                return;
            }

            t2 = FindTargetTime(separation, indexA, indexB, target, tolerance, t1, t2, s1, s2);
        }
    }
}
