#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/math/KiteMath.h"
#include "managed/game/uitoolkit/tweens/KiteSpringPosition.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"

namespace Game
{
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

namespace
{
constexpr float kConstrainSpringStrength = 13.0f;
} // namespace

Vector3 KitePanel::CalculateConstrainOffset(Vector2 min, Vector2 max)
{
    pravix::Array<Vector3>* corners = GetLocalCorners();
    Vector2 areaMin((*corners)[0].x, (*corners)[0].y);
    Vector2 areaMax((*corners)[2].x, (*corners)[2].y);
    if (HasClipping())
    {
        areaMin = Vector2(areaMin.x + clipSoftness.x, areaMin.y + clipSoftness.y);
        areaMax = Vector2(areaMax.x - clipSoftness.x, areaMax.y - clipSoftness.y);
    }
    return Vector3::FromVector2(KiteMath::ConstrainRect(min, max, areaMin, areaMax));
}

bool KitePanel::ConstrainTargetToBounds(TessalyEngine::Transform* target, TessalyEngine::Bounds& bounds, bool immediate)
{
    const Vector3 offset = CalculateConstrainOffset(Vector2(bounds.GetMin().x, bounds.GetMin().y),
                                                    Vector2(bounds.GetMax().x, bounds.GetMax().y));
    if (Vector3::SquaredLength(offset) == 0.0f)
        return false;
    if (immediate)
    {
        target->SetLocalPosition(Vector3::Add(target->GetLocalPosition(), offset));
        bounds.SetCenter(Vector3::Add(bounds.GetCenter(), offset));
        if (KiteSpringPosition* spring = target->GetComponent<KiteSpringPosition>())
            spring->SetEnabled(false);
        return true;
    }
    KiteSpringPosition* spring = KiteSpringPosition::Begin(
        target->GetGameObject(), Vector3::Add(target->GetLocalPosition(), offset), kConstrainSpringStrength);
    spring->inWorldSpace = false;
    spring->unscaledTime = true;
    return true;
}

bool KitePanel::ConstrainTarget(TessalyEngine::Transform* target, bool immediate)
{
    TessalyEngine::Bounds bounds = KiteMath::RelativeWidgetBounds(GetCachedTransform(), target);
    return ConstrainTargetToBounds(target, bounds, immediate);
}
} // namespace Game
