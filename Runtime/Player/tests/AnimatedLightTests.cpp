#include <gtest/gtest.h>

#include "Runtime/Animation/AnimationPropertyBindingCache.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Transform/Transform.h"

namespace
{
// A clip's curves on a light reach it through the animation module's binding cache: the light module
// registered its binding at the engine's start-up, after the animation module's interface came up.
TEST(AnimatedLight, CurvesOnColourIntensityAndRangeWriteTheLight)
{
    GameObject* gameObject = CreateGameObjectWithComponents("Lamp", "Transform", "Light", nullptr);
    ASSERT_NE(gameObject, nullptr);
    auto& light = *static_cast<Light*>(gameObject->GetComponentOfType(*Light::GetStaticTypeRecord()));
    auto& transform = *static_cast<Transform*>(gameObject->FindTransform());
    AnimationPropertyBindingCache& cache = GetAnimationPropertyBindingCache();
    const struct
    {
        const char* attribute;
        float value;
        float (*read)(const Light&);
    } curves[] = {
        {"m_Color.b", 0.25f, [](const Light& l) { return l.GetColor().b; }},
        {"m_Intensity", 3.5f, [](const Light& l) { return l.GetIntensity(); }},
        {"m_Range", 18.0f, [](const Light& l) { return l.GetSharedData().m_Range; }},
    };
    for (const auto& curve : curves)
    {
        SCOPED_TRACE(curve.attribute);
        const GenericBinding binding = cache.MakeGenericBinding("", Light::kClassID, 0, curve.attribute, false);
        EXPECT_NE(binding.customType, 0);
        BoundProperty bound;
        EXPECT_EQ(cache.BindFloatCurve(binding, transform, bound), 100002);
        WriteFloatBinding(bound, curve.value);
        EXPECT_FLOAT_EQ(curve.read(light), curve.value);
        EXPECT_FLOAT_EQ(ReadFloatBinding(bound), curve.value);
    }
    DestroyGameObjectHierarchy(*gameObject);
}
} // namespace
