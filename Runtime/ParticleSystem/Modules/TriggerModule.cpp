#include "Runtime/ParticleSystem/Modules/TriggerModule.h"

#include <algorithm>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Modules/IPhysics2D.h"
#include "Runtime/Core/Modules/IRaycast.h"
#include "Runtime/Core/Modules/ParticlePhysicsQueries.h"
#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"
#include "Runtime/ParticleSystem/ParticleSystemMainSettings.h"
#include "Runtime/ParticleSystem/ParticleSystemState.h"

namespace
{
// The colliders of the listed shapes' game objects, when the 3D physics is there.
int32_t Find3DColliders(const int32_t (&ids)[TriggerModule::kMaxShapes],
                        Object* (&colliders)[TriggerModule::kMaxShapes])
{
    int32_t found = 0;
    IRaycast* raycast = RaycastInterfaceInstance();
    const ClassTypeRecord* colliderType = raycast != nullptr ? FindTypeByName("Collider") : nullptr;
    if (colliderType == nullptr)
        return 0;
    for (int32_t id : ids)
    {
        Object* object = id != 0 ? InstanceIDToObjectThreadSafe(id, 0) : nullptr;
        if (object == nullptr || !object->IsDerivedFrom(*Tessaly::Component::GetStaticTypeRecord()))
            continue;
        GameObject* gameObject = static_cast<Tessaly::Component*>(object)->GetGameObjectPtr();
        if (Tessaly::Component* collider =
                gameObject != nullptr ? gameObject->GetComponentOfType(*colliderType) : nullptr)
            colliders[found++] = collider;
    }
    return found;
}

// The particles from first in groups of four, each with its step's swept segment (in world space when the
// system simulates locally) and its radius.
void FillQueryGroups(const ParticleBuffer& particles, size_t first, const float steps[4], bool toWorld,
                     const Matrix4x4f& localToWorld, float radiusScale,
                     dynamic_array<ParticleTriggerQueryGroup>& groups)
{
    const size_t count = particles.GetParticleCount();
    const Matrix3x3f rotation(localToWorld);
    const Vector3f translation = localToWorld.GetPosition();
    for (size_t g = 0; g < groups.size(); ++g)
    {
        ParticleTriggerQueryGroup& group = groups[g];
        for (size_t lane = 0; lane < 4; ++lane)
        {
            const size_t slot = first + g * 4 + lane;
            // Lanes past the last particle repeat the group's first and carry the count as their index.
            const size_t i = slot < count ? slot : first + g * 4;
            const Vector3f v(particles.velocity.x[i] + particles.animatedVelocity.x[i],
                             particles.velocity.y[i] + particles.animatedVelocity.y[i],
                             particles.velocity.z[i] + particles.animatedVelocity.z[i]);
            Vector3f current(particles.position.x[i], particles.position.y[i], particles.position.z[i]);
            Vector3f previous = current - v * steps[lane];
            if (toWorld)
            {
                current = rotation * current + translation;
                previous = rotation * previous + translation;
            }
            const float size = particles.has3DSize
                                   ? std::max({particles.size.x[i], particles.size.y[i], particles.size.z[i]})
                                   : particles.size.x[i];
            group.index[lane] = int32_t(slot < count ? slot : count);
            group.previousX[lane] = previous.x;
            group.previousY[lane] = previous.y;
            group.previousZ[lane] = previous.z;
            group.currentX[lane] = current.x;
            group.currentY[lane] = current.y;
            group.currentZ[lane] = current.z;
            group.radius[lane] = radiusScale * 0.5f * size;
            group.result[lane] = 0;
        }
    }
}
} // namespace

void TriggerModule::ResetToDefaults()
{
    enabled = false;
    inside = kTriggerActionKill;
    outside = kTriggerActionIgnore;
    enter = kTriggerActionIgnore;
    exit = kTriggerActionIgnore;
    radiusScale = 1;
}

void TriggerModule::CheckConsistency()
{
    radiusScale = std::max(radiusScale, 0.01f);
}

void TriggerModule::Update(const ParticleSystemMainSettings& settings, const ParticleSystemState& state,
                           ParticleBuffer& particles, size_t first, const float steps[4]) const
{
    particles.triggerEventLists[kParticleTriggerInside].clear();
    particles.triggerEventLists[kParticleTriggerOutside].clear();
    const size_t count = particles.GetParticleCount();
    if (first >= count || (inside == kTriggerActionIgnore && outside == kTriggerActionIgnore &&
                           enter == kTriggerActionIgnore && exit == kTriggerActionIgnore))
        return;
    particles.SetTriggerFlags(enter == kTriggerActionCallback || exit != kTriggerActionIgnore);
    ParticleBitSet& wasInside = particles.triggerFlags;
    const bool holdsBits = particles.hasTriggerFlags;

    int32_t ids[kMaxShapes];
    for (int k = 0; k < kMaxShapes; ++k)
        ids[k] = collisionShapes[k].GetInstanceID();
    Object* colliders3D[kMaxShapes];
    const int32_t count3D = Find3DColliders(ids, colliders3D);
    Object* colliders2D[kMaxShapes];
    IPhysics2D* physics2D = Physics2DInterfaceInstance();
    const int32_t count2D = physics2D != nullptr ? physics2D->ResolveColliderIds(ids, colliders2D, kMaxShapes) : 0;

    dynamic_array<uint32_t>& exitList = particles.triggerEventLists[kParticleTriggerExit];
    if (count3D == 0 && count2D == 0)
    {
        // No collider left: whoever was inside has left.
        if (holdsBits)
        {
            for (size_t i = 0; i < count && i < wasInside.bitCount(); ++i)
            {
                if (!wasInside.Get(i))
                    continue;
                if (exit == kTriggerActionCallback)
                    exitList.push_back(uint32_t(i));
                else if (exit == kTriggerActionKill)
                    particles.agePercent[i] = 100;
            }
            wasInside.ClearAll();
        }
        return;
    }

    const size_t real = count - first;
    const size_t groupCount = (real + 3) / 4;
    dynamic_array<ParticleTriggerQueryGroup> groups(kMemTempAlloc);
    groups.resize(groupCount);
    FillQueryGroups(particles, first, steps, settings.moveWithTransform != kParticleSimulationWorld, state.localToWorld,
                    radiusScale, groups);
    if (count3D > 0)
        RaycastInterfaceInstance()->TestParticleGroupsInColliders(groups.data(), int32_t(real), colliders3D, count3D);
    if (count2D > 0)
        physics2D->TestParticleGroupsInColliders(groups.data(), int32_t(groupCount), colliders2D, count2D);

    dynamic_array<uint32_t>* lists = particles.triggerEventLists;
    const auto isInside = [&](size_t i)
    {
        const size_t k = i - first;
        return (groups[k / 4].result[k % 4] & 1) != 0;
    };
    const auto was = [&](size_t i) { return holdsBits && i < wasInside.bitCount() && wasInside.Get(i); };
    for (size_t i = first; i < count; ++i)
    {
        const bool in = isInside(i);
        if (in && inside == kTriggerActionCallback)
            lists[kParticleTriggerInside].push_back(uint32_t(i));
        if (!in && outside == kTriggerActionCallback)
            lists[kParticleTriggerOutside].push_back(uint32_t(i));
        if (in && enter == kTriggerActionCallback && !was(i))
            lists[kParticleTriggerEnter].push_back(uint32_t(i));
        if (!in && exit == kTriggerActionCallback && was(i))
            lists[kParticleTriggerExit].push_back(uint32_t(i));
        if (!in && exit == kTriggerActionKill && was(i))
            particles.agePercent[i] = 100;
        if (holdsBits && i < wasInside.bitCount())
            wasInside.Set(i, in);
        if (in && (inside == kTriggerActionKill || enter == kTriggerActionKill))
            particles.agePercent[i] = 100;
        if (!in && outside == kTriggerActionKill)
            particles.agePercent[i] = 100;
    }
}
