#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Physics2D/Components/Collider2D.h"
#include "Runtime/Physics2D/Components/Physics2DSettings.h"
#include "Runtime/Physics2D/Dynamics/b2ShapeInstance.h"

// What the 2D queries share: the distance an infinite cast covers, the depth range's normal form and
// the filter every query applies to a shape instance.
namespace physics2dqueriesdetail
{
constexpr float kInfiniteDistance = 100000.0f;
constexpr float kSmallestSquaredLength = 1.4210855e-14f;
constexpr float kFlatDepth = 0.000001f;
constexpr float kLargest = std::numeric_limits<float>::max();

struct DepthRange
{
    float minimum;
    float maximum;
};

inline DepthRange NormalisedDepths(float minimum, float maximum)
{
    minimum = std::clamp(minimum, -kLargest, kLargest);
    maximum = std::clamp(maximum, -kLargest, kLargest);
    if (!(minimum < maximum))
        std::swap(minimum, maximum);
    return {minimum, maximum};
}

// The world z of the collider's object, 0 without a transform.
float WorldZ(const Collider2D& collider);

inline Vector2f Normalised(const Vector2f& v)
{
    const float length = Magnitude(v);
    return length > 0.0f ? v / length : Vector2f(0.0f, 0.0f);
}

// What every query keeps of a shape instance: its collider, or null to skip it.
struct QueryFilter
{
    int32_t layerMask;
    DepthRange depths;
    const Collider2D* ignore;
    bool hitTriggers;

    Collider2D* Accept(const b2ShapeInstance& instance) const
    {
        if (instance.sensor && !hitTriggers)
            return nullptr;
        auto* collider = static_cast<Collider2D*>(instance.userData);
        if (collider == nullptr || collider == ignore || collider->GetGameObjectPtr() == nullptr)
            return nullptr;
        if ((static_cast<uint32_t>(layerMask) & (1u << (collider->GetGameObject().GetLayer() & 31u))) == 0)
            return nullptr;
        const float z = WorldZ(*collider);
        return z < depths.minimum || z > depths.maximum ? nullptr : collider;
    }
};

inline QueryFilter MakeFilter(int32_t layerMask, const Collider2D* ignore, float minDepth, float maxDepth)
{
    const Physics2DSettings* settings = GetPhysics2DSettingsPtr();
    return {layerMask, NormalisedDepths(minDepth, maxDepth), ignore,
            settings == nullptr || settings->GetQueriesHitTriggers()};
}

} // namespace physics2dqueriesdetail
