#include "Platform/PhysX/Material.h"

#include <algorithm>
#include <cmath>

#include "Platform/PhysX/Allocator.h"
#include "Platform/PhysX/Physics.h"

namespace physx
{
float CombineCoefficients(float a, CombineMode modeA, float b, CombineMode modeB)
{
    switch (std::max(modeA, modeB))
    {
    case CombineMode::kAverage:
        return 0.5f * (a + b);
    case CombineMode::kMin:
        return std::min(a, b);
    case CombineMode::kMultiply:
        return a * b;
    case CombineMode::kMax:
        return std::max(a, b);
    }
    return 0.5f * (a + b);
}

void Material::Release()
{
    m_Owner.ForgetMaterial(*this);
    Delete(this);
}

void Material::SetStaticFriction(float value)
{
    if (!(value >= 0.0f) || !std::isfinite(value))
    {
        PHYSX_REPORT(kInvalidParameter, "Material::SetStaticFriction: the friction must not be negative");
        return;
    }
    m_StaticFriction = value;
}

void Material::SetDynamicFriction(float value)
{
    if (!(value >= 0.0f) || !std::isfinite(value))
    {
        PHYSX_REPORT(kInvalidParameter, "Material::SetDynamicFriction: the friction must not be negative");
        return;
    }
    m_DynamicFriction = value;
}

void Material::SetRestitution(float value)
{
    if (!(value >= 0.0f && value <= 1.0f))
    {
        PHYSX_REPORT(kInvalidParameter, "Material::SetRestitution: the restitution must lie in 0..1");
        return;
    }
    m_Restitution = value;
}
} // namespace physx
