#include "Platform/Pravix/Heap.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/widgets/DepthByHeight.h"

namespace Game
{
using TessalyEngine::Object;
using TessalyEngine::Vector3;

namespace
{
// Forward when the way leads right, or straight up; the other side turns its body, the party mirrors it.
void FaceAlong(GridUnit* unit, Vector3 start, Vector3 target)
{
    const bool forward = start.x < target.x || (start.x == target.x && start.y < target.y);
    TessalyEngine::Transform* body = unit->body;
    if (unit->GetGroup() == 1)
    {
        body->SetLocalEulerAngles(Vector3(0, forward ? 0.0f : 180.0f, 0));
        return;
    }
    Vector3 scale = body->GetLocalScale();
    scale.x = forward ? 1.0f : -1.0f;
    body->SetLocalScale(scale);
}

// A rate that never brings the movement to its end: the unit is put at the target instead.
bool LandsAtOnce(GridUnit* unit, float rate, Vector3 target)
{
    if (rate > 0.0f)
        return false;
    TessalyEngine::Debug::WriteWarning(
        pravix::String::Concat(GridUnit::ZeroRateText(), unit->GetGameObject()->GetName()), unit);
    unit->moveProgress = 1.0f;
    unit->body->SetLocalPosition(target);
    return true;
}

Vector3 ToParentSpace(GridUnit* unit, Vector3 world)
{
    TessalyEngine::Transform* parent = unit->body->GetParent();
    return parent == nullptr ? world : parent->InverseTransformPoint(world);
}
} // namespace

pravix::Routine GridUnit::MakeWalkRoutine(int32_t mode, float x, float y, float z, float speed)
{
    const Vector3 local = ToParentSpace(this, Vector3(x, y, z));
    co_yield StartCoroutine(MakeLocalWalkRoutine(mode, local.x, local.y, local.z, speed).Get());
}

pravix::Routine GridUnit::MakeLocalWalkRoutine(int32_t mode, float x, float y, float z, float speed)
{
    moveProgress = 0;
    moveStart = body->GetLocalPosition();
    moveTarget = Vector3(x, y, z);
    // A held unit keeps its facing while it is moved.
    if (mode == 0 && !GetInfo()->immovable)
        FaceAlong(this, moveStart, moveTarget);
    moveRate = speed * (static_cast<float>(view->GetFramesPerSecond()) * kWalkRateFactor);
    const float distance = Vector3::DistanceBetween(moveStart, moveTarget);
    if (LandsAtOnce(this, moveRate, moveTarget))
        co_return;
    while (moveProgress < 1.0f)
    {
        // A walk of no length is over at once.
        moveProgress =
            distance > 0.0f ? moveProgress + moveRate / distance * TessalyEngine::Time::GetDeltaTime() : 1.0f;
        body->SetLocalPosition(Vector3::Interpolate(moveStart, moveTarget, moveProgress));
        co_yield nullptr;
    }
}

pravix::Routine GridUnit::MakeJumpRoutine(int32_t mode, float x, float y, float z, float speed)
{
    const Vector3 local = ToParentSpace(this, Vector3(x, y, z));
    co_yield StartCoroutine(MakeLocalJumpRoutine(mode, local.x, local.y, local.z, speed).Get());
}

pravix::Routine GridUnit::MakeLocalJumpRoutine(int32_t mode, float x, float y, float z, float speed)
{
    moveProgress = 0;
    DepthByHeight* order = GetComponent<DepthByHeight>();
    if (order != nullptr)
        order->baseDepth = 700;
    moveStart = body->GetLocalPosition();
    moveTarget = Vector3(x, y, z);
    if (mode == 0)
        FaceAlong(this, moveStart, moveTarget);
    pravix::Ref<TessalyEngine::GameObject> shadow = EffectSpawner::Instance()->SpawnAtTarget(
        ShadowEffectName(), EffectAnchor::kUnderUnits, this, true, 10, KitePivot::kCenter, nullptr, -1);
    moveRate = speed * (static_cast<float>(view->GetFramesPerSecond()) * kJumpRateFactor);
    const float distance = Vector3::DistanceBetween(moveStart, moveTarget);
    if (!LandsAtOnce(this, moveRate, moveTarget))
    {
        bool landed = false;
        float lift = 0;
        while (moveProgress < 1.0f)
        {
            if (moveProgress > 0.4f && !landed)
            {
                landed = true;
                if (GetGroup() == 0)
                    StartCoroutine(view->MakeEffectRoutine(LandingAnimationName(), true, 12, false).Get());
            }
            const Vector3 at = body->GetLocalPosition();
            const float covered = Vector3::DistanceBetween(moveStart, Vector3(at.x, at.y - lift, at.z));
            const float share = distance > 0.0f ? covered / distance : 1.0f;
            lift = (1.0f - share) * share * 4.0f * kJumpHeight;
            moveProgress += moveRate * TessalyEngine::Time::GetDeltaTime();
            const Vector3 p = Vector3::Interpolate(moveStart, moveTarget, moveProgress);
            body->SetLocalPosition(Vector3(p.x, p.y + lift, 0));
            if (Object::IsAlive(shadow))
                shadow->GetTransform()->SetLocalPosition(Vector3(p.x, p.y, 0));
            co_yield nullptr;
        }
    }
    EffectSpawner::Instance()->SpawnAtTarget(LandingEffectName(), EffectAnchor::kCentre, this, false, 10,
                                             KitePivot::kCenter, nullptr, 0);
    if (order != nullptr)
        order->baseDepth = 500;
    if (Object::IsAlive(shadow))
        Object::Destroy(shadow);
}

pravix::Routine GridUnit::MakeDashRoutine(int32_t mode, float x, float y, float z, float speed)
{
    const Vector3 local = ToParentSpace(this, Vector3(x, y, z));
    moveProgress = 0;
    DepthByHeight* order = GetComponent<DepthByHeight>();
    if (order != nullptr)
        order->baseDepth = 700;
    moveStart = body->GetLocalPosition();
    moveTarget = local;
    if (mode == 0)
        FaceAlong(this, moveStart, moveTarget);
    pravix::Ref<TessalyEngine::GameObject> trail = EffectSpawner::Instance()->SpawnAtTarget(
        DashTrailName(), EffectAnchor::kUnderUnits, this, false, 0, KitePivot::kCenter, nullptr, -1);
    moveRate = speed * (static_cast<float>(view->GetFramesPerSecond()) * kJumpRateFactor);
    if (!LandsAtOnce(this, moveRate, moveTarget))
    {
        bool airborne = false;
        while (moveProgress < 1.0f)
        {
            if (moveProgress > 0.4f && !airborne)
            {
                airborne = true;
                if (GetGroup() == 0)
                    StartCoroutine(view->MakeEffectRoutine(LandingAnimationName(), true, 12, false).Get());
            }
            moveProgress += moveRate * TessalyEngine::Time::GetDeltaTime();
            const float t = moveProgress < 1.0f ? moveProgress : 1.0f;
            const Vector3 p = Vector3::Interpolate(moveStart, moveTarget, t);
            body->SetLocalPosition(Vector3(p.x, p.y + kDashHeight * t * (1.0f - t), p.z));
            co_yield nullptr;
        }
    }
    EffectSpawner::Instance()->SpawnAtTarget(LandingEffectName(), EffectAnchor::kCentre, this, false, 10,
                                             KitePivot::kBottom, nullptr, 0);
    if (order != nullptr)
        order->baseDepth = 500;
    if (Object::IsAlive(trail))
        Object::Destroy(trail);
}
} // namespace Game
