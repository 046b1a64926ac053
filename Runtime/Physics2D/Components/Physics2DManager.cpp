#include "Runtime/Physics2D/Components/Physics2DManager.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Physics2D/Components/BoxCollider2D.h"
#include "Runtime/Physics2D/Components/Collider2D.h"
#include "Runtime/Physics2D/Components/CollisionListener2D.h"
#include "Runtime/Physics2D/Components/Physics2DQueries.h"
#include "Runtime/Physics2D/Components/Physics2DSettings.h"
#include "Runtime/Physics2D/Components/Physics2DWorldState.h"
#include "Runtime/Physics2D/Components/Rigidbody2D.h"
#include "Runtime/Physics2D/Dynamics/b2PhysicsWorld.h"
#include "Runtime/Time/TimeManager.h"
#include "Runtime/Transform/Transform.h"

namespace physics2dmanagerdetail
{
constexpr float kRadiansToDegrees = 57.29578f;
// Slower turns than this, in degrees per second, extrapolate no rotation.
constexpr float kLeastTurnDegrees = 0.000001f;

template <class T> T* As(Object& object)
{
    return object.IsDerivedFrom(*T::GetStaticTypeRecord()) ? static_cast<T*>(&object) : nullptr;
}
} // namespace physics2dmanagerdetail

namespace p2m = physics2dmanagerdetail;

Physics2DManager& GetPhysics2DManager()
{
    static Physics2DManager manager;
    return manager;
}

int Physics2DManager::DepthListOf(Rigidbody2D& body) const
{
    const Transform* transform = static_cast<const Transform*>(body.GetGameObject().FindTransform());
    const uint32_t depth = transform != nullptr ? transform->GetDepth() : 0;
    return static_cast<int>(std::min<uint32_t>(depth, kDepthListCount - 1));
}

void Physics2DManager::RegisterBodyByDepth(Rigidbody2D& body)
{
    m_BodiesByDepth[DepthListOf(body)].PushFront(body.GetDepthLink());
    m_DepthListsChanged = true;
}

void Physics2DManager::UnregisterBody(Rigidbody2D& body)
{
    body.GetDepthLink().Unlink();
    body.GetMotionState().link.Unlink();
    m_DepthListsChanged = true;
}

void Physics2DManager::SimulateFixedStep()
{
    // The iteration counts are the settings' own, so a process without them does not step.
    b2PhysicsWorld* world = GetWorld2D();
    const TimeManager* time = GetTimeManager();
    const Physics2DSettings* settings = GetPhysics2DSettingsPtr();
    if (world == nullptr || time == nullptr || settings == nullptr)
        return;
    for (auto* link = m_InterpolatedBodies.First(); link != nullptr; link = m_InterpolatedBodies.Next(*link))
    {
        Rigidbody2DMotionState& state = *link->GetOwner();
        if (!state.owner->GetSimulated())
            continue;
        state.previousPoseValid = state.owner->GetInterpolation() != kRigidbodyInterpolation2DNone;
        if (state.previousPoseValid)
            state.previousPose = state.latestPose;
    }
    world->StepSimulation(settings->GetVelocityIterations(), settings->GetPositionIterations(),
                          time->GetFixedDeltaTime());

    SetTransformMessagesEnabled(false);
    if (m_DepthListsChanged)
        m_InterpolatedBodies.Clear();
    for (int depth = 0; depth < kDepthListCount; depth++)
    {
        IntrusiveList2D<Rigidbody2D>& list = m_BodiesByDepth[depth];
        for (auto* link = list.First(); link != nullptr;)
        {
            Rigidbody2D& body = *link->GetOwner();
            link = list.Next(*link);
            if (!body.GetSimulated())
                continue;
            body.RestoreAfterMovePosition();
            body.RestoreAfterMoveRotation();
            if (m_DepthListsChanged && body.GetInterpolation() != kRigidbodyInterpolation2DNone)
                m_InterpolatedBodies.PushFront(body.GetMotionState().link);
            // A static body below the root follows its body back when its parent moved it.
            const b2RigidBody* solverBody = body.GetBody();
            if (solverBody != nullptr && (solverBody->IsAwake() || (depth >= 1 && body.IsStaticType())))
                WriteBackBody(body);
        }
    }
    m_DepthListsChanged = false;
    SetTransformMessagesEnabled(true);

    if (CollisionListener2D* listener = GetCollisionListener2D())
    {
        const int32_t guard = SetObjectCallbackGuard(kCallbackGuardDisallowDestruction);
        listener->ReportCollisionCallbacks();
        SetObjectCallbackGuard(guard);
    }
}

void Physics2DManager::WriteBackBody(Rigidbody2D& body)
{
    auto* transform = static_cast<Transform*>(body.GetGameObject().FindTransform());
    if (transform == nullptr)
        return;
    const b2RigidBody* solverBody = body.GetBody();
    if (!std::isfinite(solverBody->transform.position.x) || !std::isfinite(solverBody->transform.position.y) ||
        !std::isfinite(solverBody->sweep.a))
        body.ResetBodyAfterInvalidPose();
    Vector3f current;
    Quaternionf rotation;
    transform->GetPositionAndRotation(current, rotation);
    const Vector3f position(solverBody->transform.position.x, solverBody->transform.position.y, current.z);
    // Only the turn about z follows the body; a tilt about x or y stays.
    if (rotation.w < 0.0f)
        rotation = -rotation;
    const float halfTurn = 0.5f * (solverBody->sweep.a - 2.0f * std::atan2(rotation.z, rotation.w));
    rotation = Quaternionf(0.0f, 0.0f, std::sin(halfTurn), std::cos(halfTurn)) * rotation;

    Rigidbody2DMotionState& state = body.GetMotionState();
    state.writingTransform = true;
    transform->SetPositionAndRotation(position, rotation);
    state.latestPose.position = state.writtenPose.position = position;
    state.latestPose.rotation = state.writtenPose.rotation = rotation;
    state.writingTransform = false;
}

void Physics2DManager::InterpolateBodies()
{
    const TimeManager* time = GetTimeManager();
    if (m_InterpolatedBodies.IsEmpty() || time == nullptr)
        return;
    SetTransformMessagesEnabled(false);
    // In double: after hours of play the two times no longer differ by a step in float.
    const float elapsed = static_cast<float>(time->GetCurrentTime() - time->GetFixedTime());
    const float fixedDelta = time->GetFixedDeltaTime();
    const float t = std::clamp(fixedDelta > 0.0f ? elapsed / fixedDelta : 1.0f, 0.0f, 1.0f);
    for (auto* link = m_InterpolatedBodies.First(); link != nullptr; link = m_InterpolatedBodies.Next(*link))
    {
        Rigidbody2DMotionState& state = *link->GetOwner();
        Rigidbody2D& body = *state.owner;
        const b2RigidBody* solverBody = body.GetBody();
        const int32_t mode = body.GetInterpolation();
        if (!body.GetSimulated() || mode == kRigidbodyInterpolation2DNone || !state.previousPoseValid ||
            (solverBody != nullptr && !solverBody->IsAwake()))
            continue;
        auto* transform = static_cast<Transform*>(body.GetGameObject().FindTransform());
        if (transform == nullptr)
            continue;
        Vector3f position;
        Quaternionf rotation;
        if (mode == kRigidbodyInterpolation2DInterpolate)
        {
            position = state.latestPose.position * t + state.previousPose.position * (1.0f - t);
            rotation = Slerp(state.previousPose.rotation, state.latestPose.rotation, t);
        }
        else
        {
            const bool moving = solverBody != nullptr && !body.IsStaticType();
            Vector2f velocity(0.0f, 0.0f);
            float omega = 0.0f;
            if (moving)
            {
                velocity = state.movePositionPending
                               ? state.savedLinearVelocity
                               : Vector2f(solverBody->linearVelocity.x, solverBody->linearVelocity.y);
                omega = state.moveRotationPending ? state.savedAngularVelocity : solverBody->angularVelocity;
            }
            position = state.latestPose.position + Vector3f(velocity.x, velocity.y, 0.0f) * elapsed;
            rotation = state.latestPose.rotation;
            if (std::fabs(omega * p2m::kRadiansToDegrees) > p2m::kLeastTurnDegrees)
            {
                const float half = 0.5f * omega * elapsed;
                rotation = Normalize(Quaternionf(0.0f, 0.0f, std::sin(half), std::cos(half)) * rotation);
            }
        }
        position.z = transform->GetPosition().z;
        state.writingTransform = true;
        transform->SetPositionAndRotation(position, rotation);
        state.writtenPose.position = position;
        state.writtenPose.rotation = rotation;
        state.writingTransform = false;
    }
    SetTransformMessagesEnabled(true);
}

bool Physics2DManager::RaycastFirstCollider(const Ray& ray, int32_t layerMask, RaycastHit2D& hit, float maxDistance)
{
    dynamic_array<RaycastHit2D> hits(kMemTempAlloc);
    if (GetRayIntersection2D(ray.origin, ray.direction, layerMask, nullptr, hits, maxDistance) == 0)
        return false;
    hit = hits[0];
    return true;
}

GameObject* Physics2DManager::GetHitGameObject(const RaycastHit2D& hit)
{
    if (hit.collider == nullptr)
        return nullptr;
    auto* collider = static_cast<Collider2D*>(hit.collider);
    if (Rigidbody2D* body = collider->GetAttachedRigidbody(false))
        return body->GetGameObjectPtr();
    return collider->GetGameObjectPtr();
}

Vector2f Physics2DManager::GetBodyVelocity(Object& rigidbody2D)
{
    const Rigidbody2D* body = p2m::As<Rigidbody2D>(rigidbody2D);
    return body != nullptr ? body->GetBodyLinearVelocity() : Vector2f(0.0f, 0.0f);
}

bool Physics2DManager::IsBodyKinematic(Object& rigidbody2D)
{
    const Rigidbody2D* body = p2m::As<Rigidbody2D>(rigidbody2D);
    return body != nullptr && body->GetBodyType() == kRigidbodyType2DKinematic;
}

int32_t Physics2DManager::Raycast(const Vector2f& origin, const Vector2f& direction, float distance, int32_t layerMask,
                                  float minDepth, float maxDepth, RaycastHit2D* results, int32_t capacity)
{
    return Raycast2D(origin, direction, layerMask, nullptr, false, results, capacity, distance, minDepth, maxDepth);
}

int32_t Physics2DManager::GetRayIntersectionAll(const Vector3f& origin, const Vector3f& direction, float distance,
                                                int32_t layerMask, dynamic_array<RaycastHit2D>& hits)
{
    return GetRayIntersection2D(origin, direction, layerMask, nullptr, hits, distance);
}

Object* Physics2DManager::OverlapPoint(const Vector2f& point, int32_t layerMask, float minDepth, float maxDepth)
{
    return OverlapPoint2D(point, layerMask, nullptr, minDepth, maxDepth);
}

void Physics2DManager::OverlapPointAll(const Vector2f& point, int32_t layerMask, float minDepth, float maxDepth,
                                       dynamic_array<Object*>& colliders)
{
    dynamic_array<Collider2D*> found(kMemTempAlloc);
    OverlapPointAll2D(point, layerMask, nullptr, found, minDepth, maxDepth);
    for (Collider2D* collider : found)
        colliders.push_back(collider);
}

void Physics2DManager::SetBodyType(Object& rigidbody2D, int32_t bodyType)
{
    if (Rigidbody2D* body = p2m::As<Rigidbody2D>(rigidbody2D))
        body->SetBodyType(bodyType, false);
}

void Physics2DManager::SetIsTrigger(Object& collider2D, bool isTrigger)
{
    if (Collider2D* collider = p2m::As<Collider2D>(collider2D))
        collider->SetIsTrigger(isTrigger);
}

void Physics2DManager::SetOffset(Object& collider2D, const Vector2f& offset)
{
    if (Collider2D* collider = p2m::As<Collider2D>(collider2D))
        collider->SetOffset(offset);
}

void Physics2DManager::SetSize(Object& boxCollider2D, const Vector2f& size)
{
    if (BoxCollider2D* box = p2m::As<BoxCollider2D>(boxCollider2D))
        box->SetSize(size);
}
