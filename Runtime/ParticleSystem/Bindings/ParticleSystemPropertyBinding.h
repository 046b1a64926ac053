#pragma once
#include <cstdint>

#include "Runtime/Core/Modules/IAnimationBinding.h"
#include "Runtime/ParticleSystem/Bindings/ParticleModulePropertyBindings.h"

// How animation reads and writes particle module settings: every module's bindings registered in one
// table, sorted by the signed value of each path's CRC-32, searched by hash. Built once; main thread.
class ParticleSystemPropertyBinding final : public IAnimationBinding
{
public:
    ParticleSystemPropertyBinding();

    // The entry with exactly this hash, or null.
    const ParticlePropertyBindingEntry* Find(uint32_t hash) const;
    // 0 when the hash is not bound.
    float ReadFloat(ParticleSystem& system, uint32_t hash) const;
    void WriteFloat(ParticleSystem& system, uint32_t hash, float value) const;
    // Whether the path is bound; the hash comes back either way.
    bool IsBound(const char* path, uint32_t& hash) const;
    // The entry's type id, or −1 for a hash that is not bound.
    int32_t GetTypeOfHash(uint32_t hash) const;
    const dynamic_array<ParticlePropertyBindingEntry>& GetTable() const { return m_Table; }

    float GetFloatValue(const BoundCurve& bound) const override;
    void SetFloatValue(const BoundCurve& bound, float value) const override;
    // Particles bind no object references.
    void SetPPtrValue(const BoundCurve&, int32_t) const override {}
    int32_t GetPPtrValue(const BoundCurve&) const override { return 0; }
    bool GenerateBinding(const char* attribute, bool isObjectReferenceCurve, BoundCurve& bound) const override;
    int32_t GetPPtrClassID(const BoundCurve& bound, int32_t& propertyIndex) const override;

private:
    dynamic_array<ParticlePropertyBindingEntry> m_Table{kMemParticles};
    ClampVelocityModulePropertyBindings m_ClampVelocity;
    CollisionModulePropertyBindings m_Collision;
    ColorBySpeedModulePropertyBindings m_ColorBySpeed;
    ColorModulePropertyBindings m_Color;
    ExternalForcesModulePropertyBindings m_ExternalForces;
    EmissionModulePropertyBindings m_Emission;
    ForceModulePropertyBindings m_Force;
    InheritVelocityModulePropertyBindings m_InheritVelocity;
    InitialModulePropertyBindings m_Initial;
    LightsModulePropertyBindings m_Lights;
    NoiseModulePropertyBindings m_Noise;
    RotationBySpeedModulePropertyBindings m_RotationBySpeed;
    RotationModulePropertyBindings m_Rotation;
    ShapeModulePropertyBindings m_Shape;
    SizeBySpeedModulePropertyBindings m_SizeBySpeed;
    SizeModulePropertyBindings m_Size;
    TrailModulePropertyBindings m_Trail;
    TriggerModulePropertyBindings m_Trigger;
    UVModulePropertyBindings m_UV;
    VelocityModulePropertyBindings m_Velocity;
};

// Builds the binding and hands it to the animation module, when there is one.
void RegisterParticleSystemPropertyBinding();
void UnregisterParticleSystemPropertyBinding();
