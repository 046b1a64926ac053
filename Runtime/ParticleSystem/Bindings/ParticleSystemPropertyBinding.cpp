#include "Runtime/ParticleSystem/Bindings/ParticleSystemPropertyBinding.h"

#include <algorithm>

#include "Runtime/Core/Modules/IAnimation.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"

namespace
{
ParticleSystemPropertyBinding* s_Binding = nullptr;

bool HashBefore(const ParticlePropertyBindingEntry& entry, uint32_t hash)
{
    return int32_t(entry.pathHash) < int32_t(hash);
}
} // namespace

ParticleSystemPropertyBinding::ParticleSystemPropertyBinding()
{
    IParticleSystemModulePropertyBindings* const order[] = {
        &m_ClampVelocity, &m_Collision,       &m_ColorBySpeed,    &m_Color,   &m_ExternalForces,
        &m_Emission,      &m_Force,           &m_InheritVelocity, &m_Initial, &m_Lights,
        &m_Noise,         &m_RotationBySpeed, &m_Rotation,        &m_Shape,   &m_SizeBySpeed,
        &m_Size,          &m_Trail,           &m_Trigger,         &m_UV,      &m_Velocity};
    for (IParticleSystemModulePropertyBindings* bindings : order)
        bindings->RegisterProperties(m_Table);
    std::stable_sort(m_Table.begin(), m_Table.end(),
                     [](const ParticlePropertyBindingEntry& a, const ParticlePropertyBindingEntry& b)
                     { return int32_t(a.pathHash) < int32_t(b.pathHash); });
}

const ParticlePropertyBindingEntry* ParticleSystemPropertyBinding::Find(uint32_t hash) const
{
    const ParticlePropertyBindingEntry* end = m_Table.data() + m_Table.size();
    const ParticlePropertyBindingEntry* found = std::lower_bound(m_Table.data(), end, hash, &HashBefore);
    return found != end && found->pathHash == hash ? found : nullptr;
}

float ParticleSystemPropertyBinding::ReadFloat(ParticleSystem& system, uint32_t hash) const
{
    const ParticlePropertyBindingEntry* entry = Find(hash);
    return entry != nullptr ? entry->bindings->ReadProperty(system, entry->propertyIndex) : 0.0f;
}

void ParticleSystemPropertyBinding::WriteFloat(ParticleSystem& system, uint32_t hash, float value) const
{
    if (const ParticlePropertyBindingEntry* entry = Find(hash))
        entry->bindings->WriteProperty(system, entry->propertyIndex, value);
}

bool ParticleSystemPropertyBinding::IsBound(const char* path, uint32_t& hash) const
{
    hash = ParticlePropertyPathHash(path);
    return Find(hash) != nullptr;
}

int32_t ParticleSystemPropertyBinding::GetTypeOfHash(uint32_t hash) const
{
    const ParticlePropertyBindingEntry* entry = Find(hash);
    return entry != nullptr ? int32_t(entry->typeId) : -1;
}

float ParticleSystemPropertyBinding::GetFloatValue(const BoundCurve& bound) const
{
    return ReadFloat(*static_cast<ParticleSystem*>(bound.targetObject), bound.attributeHash);
}

void ParticleSystemPropertyBinding::SetFloatValue(const BoundCurve& bound, float value) const
{
    WriteFloat(*static_cast<ParticleSystem*>(bound.targetObject), bound.attributeHash, value);
}

bool ParticleSystemPropertyBinding::GenerateBinding(const char* attribute, bool, BoundCurve& bound) const
{
    uint32_t hash = 0;
    const bool known = IsBound(attribute, hash);
    bound.attributeHash = hash;
    return known && GetTypeOfHash(hash) != -1;
}

int32_t ParticleSystemPropertyBinding::GetPPtrClassID(const BoundCurve& bound, int32_t& propertyIndex) const
{
    if (bound.isObjectReferenceCurve)
        return -1;
    propertyIndex = int32_t(bound.attributeHash);
    return GetTypeOfHash(bound.attributeHash);
}

void RegisterParticleSystemPropertyBinding()
{
    IAnimation* animation = GetAnimationInterface();
    if (animation == nullptr || s_Binding != nullptr)
        return;
    s_Binding = new ParticleSystemPropertyBinding;
    animation->RegisterAnimationBinding(ParticleSystem::kClassID, kParticleSystemPropertyBinding, s_Binding);
}

void UnregisterParticleSystemPropertyBinding()
{
    delete s_Binding;
    s_Binding = nullptr;
}
