// The fixed step: the world advanced by the fixed time step, the poses written back parent before
// child, the reports delivered; and the bodies blended between steps once per frame.
#include <atomic>
#include <cmath>
#include <string>
#include <thread>

#include "Platform/PhysX/LightCpuTask.h"
#include "Platform/PhysX/Scene.h"
#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Files/ReportMessageOnce.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/EngineMath.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Transform/Transform.h"

namespace physicssimulationdetail
{
constexpr uint32_t kWarningMode = 512;
constexpr uint32_t kErrorMode = 256;
constexpr uint32_t kPositionAndRotationChanged = 0x3;
constexpr int32_t kHandlesVelocityChange = 0x20;
constexpr float kSmallAngularSpeed = 1e-5f;

// Says when the step's tasks have all run; the main thread polls it while it helps with jobs. The flag is
// set by the release, the worker's last touch of the task, so the next step may prepare it again at once.
class CompletionTask final : public physx::PxLightCpuTask
{
public:
    void Run() override {}
    void Release() override
    {
        physx::PxLightCpuTask::Release();
        done.store(true, std::memory_order_release);
    }
    const char* GetName() const override { return "PhysicsCompletion"; }
    std::atomic<bool> done{false};
};

CompletionTask s_Completion;

Vector3f RotatePhysics(const physx::Quat& q, const Vector3f& v)
{
    return FromPhysics(q.Rotate(ToPhysics(v)));
}
} // namespace physicssimulationdetail

namespace psd = physicssimulationdetail;

void PhysicsManager::SetRigidbodyDepth(uint32_t depth, IntrusiveLink<Rigidbody>& link)
{
    if (depth >= kDepthBucketCount - 1)
    {
        ErrorString("Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange");
        depth = kDepthBucketCount - 1;
    }
    m_DepthBuckets[depth].PushBack(link);
}

void PhysicsManager::LinkInterpolationRecord(RigidbodyInterpolationRecord& record)
{
    if (!record.link.IsLinked())
        m_InterpolatedBodies.PushBack(record.link);
}

void PhysicsManager::SetColliderTransformMessages(bool on)
{
    m_ColliderTransformMessages = on;
}

void PhysicsManager::ResetInterpolatedPoses()
{
    m_InterpolatedBodies.ForEach(
        [](RigidbodyInterpolationRecord& record)
        {
            physx::RigidDynamic* actor = record.owner->GetActor();
            if (actor == nullptr || actor->IsSleeping())
                return;
            const physx::Transform& pose = actor->GetGlobalPose();
            record.owner->GetTransform().SetPositionAndRotationSilently(FromPhysics(pose.p), FromPhysics(pose.q));
        });
}

void PhysicsManager::PrintPendingWarnings()
{
    for (const PendingWarning* record = m_PendingWarnings.First(); record != nullptr;
         record = m_PendingWarnings.Next(*record))
    {
        const std::string text = std::string(record->message) + " " + FormatHierarchyPathForMessage(record->object);
        ReportMessageOnce(text.c_str(), record->isWarning != 0 ? psd::kWarningMode : psd::kErrorMode,
                          record->object != nullptr ? record->object->GetInstanceID() : 0);
    }
    m_PendingWarnings.UnlinkAll();
}

void PhysicsManager::Simulate(float fixedDeltaTime)
{
    PrintPendingWarnings();
    physx::Scene* scene = GetScene();
    if (scene == nullptr)
        return;
    m_InterpolatedBodies.ForEach(
        [](RigidbodyInterpolationRecord& record)
        {
            record.reset = 0;
            physx::RigidDynamic* actor = record.owner->GetActor();
            if (record.owner->GetInterpolation() == kInterpolate && actor != nullptr)
            {
                record.previousPosition = FromPhysics(actor->GetGlobalPose().p);
                record.previousRotation = FromPhysics(actor->GetGlobalPose().q);
            }
        });
    physx::SimulationStatistics statistics;
    scene->GetSimulationStatistics(statistics);
    if (statistics.nbDynamicBodies == 0)
        return;

    scene->SetSimulationEventCallback(&m_Reports.GetEngineCallback());
    psd::s_Completion.done.store(false, std::memory_order_relaxed);
    psd::s_Completion.SetContinuation(scene->GetTaskManager(), nullptr);
    const bool started = scene->Simulate(fixedDeltaTime, &psd::s_Completion);
    // Dropping the reference runs the task at once when no step holds it: it is waited for either way.
    psd::s_Completion.RemoveReference();
    while (!psd::s_Completion.done.load(std::memory_order_acquire))
    {
        if (!ExecuteOneJobIfAvailable())
            std::this_thread::yield();
    }
    if (!started)
        return;
    scene->FetchResults(true);

    SetColliderTransformMessages(false);
    WriteBack();
    SetColliderTransformMessages(true);
    m_Reports.ProcessReports();
    m_Reports.EraseRemovedTriggerPairs();
}

void PhysicsManager::WriteBack()
{
    const ClassTypeRecord* vectorType = FindTypeByName("Vector3f");
    for (IntrusiveList<Rigidbody>& bucket : m_DepthBuckets)
    {
        bucket.ForEach(
            [this, vectorType](Rigidbody& body)
            {
                physx::RigidDynamic* actor = body.GetActor();
                if (actor == nullptr || actor->IsSleeping())
                    return;
                if (body.GetConstraints() != 0)
                    ApplyConstraints(body);
                if ((body.GetStateBits() & Rigidbody::kTargetFromTransform) != 0)
                    return;
                const physx::Transform pose = actor->GetGlobalPose();
                Transform& transform = body.GetTransform();
                if (body.GetInterpolation() != kInterpolateNone)
                {
                    transform.SetPositionAndRotationSilently(FromPhysics(pose.p), FromPhysics(pose.q));
                    transform.MarkChangedAndQueue(psd::kPositionAndRotationChanged);
                }
                else
                {
                    transform.SetPositionAndRotation(FromPhysics(pose.p), FromPhysics(pose.q));
                }
                GameObject& gameObject = body.GetGameObject();
                if ((gameObject.GetSupportedMessages() & psd::kHandlesVelocityChange) != 0)
                {
                    Vector3f velocity = FromPhysics(actor->GetLinearVelocity());
                    MessageData data;
                    data.type = vectorType;
                    data.value = reinterpret_cast<intptr_t>(&velocity);
                    gameObject.SendMessageToComponents(kOnDidVelocityChange, &data);
                }
            });
    }
}

void PhysicsManager::ApplyConstraints(Rigidbody& body)
{
    physx::RigidDynamic* actor = body.GetActor();
    if (actor == nullptr)
        return;
    const int32_t c = body.GetConstraints();
    const physx::Transform massPose = actor->GetCMassLocalPose();
    const physx::Transform global = actor->GetGlobalPose();
    Vector3f transformPosition;
    Quaternionf transformRotation;
    body.GetTransform().GetPositionAndRotation(transformPosition, transformRotation);
    const Vector3f p = FromPhysics(massPose.p);
    const Vector3f fromTransform = transformPosition + psd::RotatePhysics(ToPhysics(transformRotation), p);
    const Vector3f fromActor = FromPhysics(global.p) + psd::RotatePhysics(global.q, p);
    Vector3f center = fromActor;
    Vector3f velocity = FromPhysics(actor->GetLinearVelocity());
    for (int axis = 0; axis < 3; axis++)
    {
        if ((c & (kFreezePositionX << axis)) != 0)
        {
            center[axis] = fromTransform[axis];
            velocity[axis] = 0.0f;
        }
    }
    const bool kinematic = actor->IsKinematic();
    if (!kinematic)
        actor->SetLinearVelocity(ToPhysics(velocity), false);

    const physx::Quat massFrame = global.q * massPose.q;
    if ((c & kFreezeRotation) != 0)
    {
        physx::Vec3 omega = massFrame.RotateInv(actor->GetAngularVelocity());
        physx::Vec3 inertia = actor->GetMassSpaceInertiaTensor();
        bool changed = false;
        for (int axis = 0; axis < 3; axis++)
        {
            if ((c & (kFreezeRotationX << axis)) != 0 && inertia[axis] > 0.0f)
            {
                inertia[axis] = 0.0f;
                omega[axis] = 0.0f;
                changed = true;
            }
        }
        if (changed)
        {
            actor->SetMassSpaceInertiaTensor(inertia);
            if (!kinematic)
                actor->SetAngularVelocity(massFrame.Rotate(omega), true);
        }
    }
    const physx::Quat rotation = (massFrame * massPose.q.GetConjugate()).GetNormalized();
    const Vector3f position = center - FromPhysics(rotation.Rotate(massPose.p));
    actor->SetGlobalPose(physx::Transform(ToPhysics(position), rotation), false);
}

void PhysicsManager::InterpolateBodies(float sinceFixedStep, float fixedDeltaTime)
{
    m_InterpolatingBodies = true;
    const float fraction =
        fixedDeltaTime > 0.0f ? std::fmin(std::fmax(sinceFixedStep / fixedDeltaTime, 0.0f), 1.0f) : 1.0f;
    m_InterpolatedBodies.ForEach(
        [sinceFixedStep, fraction](RigidbodyInterpolationRecord& record)
        {
            physx::RigidDynamic* actor = record.owner->GetActor();
            if (record.reset != 0 || actor == nullptr || actor->IsSleeping())
                return;
            const physx::Transform pose = actor->GetGlobalPose();
            Transform& transform = record.owner->GetTransform();
            if (record.owner->GetInterpolation() == kExtrapolate)
            {
                const Vector3f position = FromPhysics(pose.p + actor->GetLinearVelocity() * sinceFixedStep);
                const physx::Vec3 omega = actor->GetAngularVelocity();
                const float speed = omega.Magnitude();
                physx::Quat rotation = pose.q;
                if (speed > psd::kSmallAngularSpeed)
                {
                    const float half = sinceFixedStep * speed * 0.5f;
                    const physx::Vec3 axis = omega * (std::sin(half) / speed);
                    physx::Quat turn(axis.x, axis.y, axis.z, std::cos(half));
                    turn = std::sqrt(turn.MagnitudeSquared()) < psd::kSmallAngularSpeed ? physx::Quat()
                                                                                        : turn.GetNormalized();
                    rotation = turn * pose.q;
                }
                transform.SetPositionAndRotation(position, FromPhysics(rotation));
                return;
            }
            const Vector3f position = FromPhysics(pose.p) * fraction + record.previousPosition * (1.0f - fraction);
            const Quaternionf rotation = Slerp(record.previousRotation, FromPhysics(pose.q), fraction);
            transform.SetPositionAndRotation(position, rotation);
        });
    m_InterpolatingBodies = false;
}
