#pragma once
#include <type_traits>

#include "Runtime/BaseClasses/ComponentTransfer.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/ParticleSystemMainSettingsTransfer.h"

// The system is stored as its component fields, the main settings and its 21 modules, each under its
// class name. Version 1 kept the inherited share of the emitter velocity in the initial module.
template <class TransferFunction> void ParticleSystem::Transfer(TransferFunction& transfer)
{
    transfer.SetFieldVersion(kVersion);
    Tessaly::Component::Transfer(transfer);
    TransferModuleList(transfer);
}

template <class TransferFunction> void ParticleSystem::TransferModuleList(TransferFunction& transfer)
{
    bool legacyInheritVelocity = false;
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
        legacyInheritVelocity = transfer.IsStoredVersionAtMost(1);

    TransferParticleSystemMainSettings(m_Settings, transfer);
    InitialModule& initial = m_Shared->initial;
    initial.inheritVelocity = 0;
    transfer.Transfer(initial, "InitialModule");
    initial.Validate();
    transfer.Transfer(shape, "ShapeModule");
    shape.CheckConsistency();
    transfer.Transfer(emission, "EmissionModule");
    emission.Validate();
    transfer.Transfer(m_Shared->size, "SizeModule");
    transfer.Transfer(m_Shared->rotation, "RotationModule");
    transfer.Transfer(m_Shared->color, "ColorModule");
    transfer.Transfer(m_Shared->uv, "UVModule");
    m_Shared->uv.CheckConsistency();
    transfer.Transfer(velocity, "VelocityModule");
    transfer.Transfer(inheritVelocity, "InheritVelocityModule");
    inheritVelocity.Validate();
    transfer.Transfer(force, "ForceModule");
    transfer.Transfer(externalForces, "ExternalForcesModule");
    transfer.Transfer(clampVelocity, "ClampVelocityModule");
    clampVelocity.Validate();
    transfer.Transfer(noise, "NoiseModule");
    noise.CheckConsistency();
    transfer.Transfer(m_Shared->sizeBySpeed, "SizeBySpeedModule");
    m_Shared->sizeBySpeed.CheckConsistency();
    transfer.Transfer(m_Shared->rotationBySpeed, "RotationBySpeedModule");
    m_Shared->rotationBySpeed.CheckConsistency();
    transfer.Transfer(m_Shared->colorBySpeed, "ColorBySpeedModule");
    m_Shared->colorBySpeed.Validate();
    transfer.Transfer(collision, "CollisionModule");
    collision.Validate();
    transfer.Transfer(trigger, "TriggerModule");
    trigger.CheckConsistency();
    transfer.Transfer(sub, "SubModule");
    transfer.Transfer(lights, "LightsModule");
    lights.CheckConsistency();
    transfer.Transfer(m_Shared->trail, "TrailModule");
    m_Shared->trail.CheckConsistency();

    if (legacyInheritVelocity)
        inheritVelocity.UpgradeFromLegacyFactor(initial.inheritVelocity);
    if constexpr (kIsReadingTransfer<TransferFunction>)
        m_State.needsRestart = true;
}
