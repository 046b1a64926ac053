#include "Runtime/ParticleSystem/Modules/InheritVelocityModule.h"

#include <algorithm>

InheritVelocityModule::InheritVelocityModule() : ParticleSystemModule(false)
{
    ResetToDefaults();
}

void InheritVelocityModule::ResetToDefaults()
{
    enabled = false;
    m_Mode = kInheritVelocityInitial;
    m_Curve.scalar = 0;
    m_Curve.BuildOptimized();
}

void InheritVelocityModule::Validate()
{
    m_Curve.scalar = std::clamp(m_Curve.scalar, -100000.0f, 100000.0f);
    m_Curve.BuildOptimized();
}

void InheritVelocityModule::UpgradeFromLegacyFactor(float factor)
{
    if (!(factor > 0))
        return;
    enabled = true;
    m_Curve.minMaxState = kMinMaxCurveConstant;
    m_Curve.scalar = factor;
    m_Curve.BuildOptimized();
}
