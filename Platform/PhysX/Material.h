#pragma once
#include <cstdint>

namespace physx
{
class Physics;

// How two materials' coefficients meet at a contact. When the two shapes ask for different modes, the
// later mode in this list wins.
enum class CombineMode : uint8_t
{
    kAverage = 0,
    kMin = 1,
    kMultiply = 2,
    kMax = 3,
};

float CombineCoefficients(float a, CombineMode modeA, float b, CombineMode modeB);

// Surface coefficients shared by the shapes that name it. Made and released by Physics; the values are
// read at each step, so a change reaches every shape that uses the material.
class Material
{
public:
    Material(Physics& owner, float staticFriction, float dynamicFriction, float restitution)
        : m_Owner(owner), m_StaticFriction(staticFriction), m_DynamicFriction(dynamicFriction),
          m_Restitution(restitution)
    {
    }

    // Shapes that still name the material must be released first.
    void Release();

    float GetStaticFriction() const { return m_StaticFriction; }
    float GetDynamicFriction() const { return m_DynamicFriction; }
    float GetRestitution() const { return m_Restitution; }
    CombineMode GetFrictionCombineMode() const { return m_FrictionCombine; }
    CombineMode GetRestitutionCombineMode() const { return m_RestitutionCombine; }
    // Negative friction or restitution outside 0..1 is reported and ignored.
    void SetStaticFriction(float value);
    void SetDynamicFriction(float value);
    void SetRestitution(float value);
    void SetFrictionCombineMode(CombineMode mode) { m_FrictionCombine = mode; }
    void SetRestitutionCombineMode(CombineMode mode) { m_RestitutionCombine = mode; }

private:
    Physics& m_Owner;
    float m_StaticFriction;
    float m_DynamicFriction;
    float m_Restitution;
    CombineMode m_FrictionCombine = CombineMode::kAverage;
    CombineMode m_RestitutionCombine = CombineMode::kAverage;
};
} // namespace physx
