#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Lighting/LightPropertyBinding.h"
#include "Runtime/Core/Modules/IAnimation.h"
#include "Runtime/Files/CRC32.h"
#include "Runtime/Testing/RecordingAnimation.h"

using namespace objecttransfertests;

namespace
{
// The binding as the animation module receives it, and a light reset to its defaults.
class LightPropertyBindingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetAnimationInterface(&m_Animation);
        RegisterLightPropertyBinding();
        SetAnimationInterface(nullptr);
        ASSERT_EQ(m_Animation.registered.size(), 1u);
        m_Light = ProduceNew<Light>();
        m_Light->ResetToDefaults();
    }
    void TearDown() override
    {
        Object::DestroyAndFree(m_Light);
        UnregisterLightPropertyBinding();
    }
    const IAnimationBinding& Binding() const { return *m_Animation.registered[0].binding; }
    // Bound as the animation module binds a float curve: the attribute generated, then resolved.
    BoundCurve Bind(const char* attribute, int32_t& valueType) const
    {
        BoundCurve bound;
        bound.targetObject = m_Light;
        EXPECT_TRUE(Binding().GenerateBinding(attribute, false, bound)) << attribute;
        valueType = Binding().GetPPtrClassID(bound, bound.propertyIndex);
        return bound;
    }

    RecordingAnimation m_Animation;
    Light* m_Light = nullptr;
};

TEST_F(LightPropertyBindingTest, EachOfTheThirteenPropertiesReadsAndWritesTheLight)
{
    EXPECT_EQ(m_Animation.registered[0].classID, Light::kClassID);
    EXPECT_EQ(m_Animation.registered[0].kind, kLightPropertyBinding);
    const struct
    {
        const char* path;
        float value;
        float (*read)(const SharedLightData&);
        int32_t valueType;
    } cases[] = {
        {"m_Color.r", 0.25f, [](const SharedLightData& d) { return d.m_Color.r; }, 100002},
        {"m_Color.g", 0.5f, [](const SharedLightData& d) { return d.m_Color.g; }, 100002},
        {"m_Color.b", 0.75f, [](const SharedLightData& d) { return d.m_Color.b; }, 100002},
        {"m_Color.a", 0.125f, [](const SharedLightData& d) { return d.m_Color.a; }, 100002},
        {"m_CookieSize", 4.0f, [](const SharedLightData& d) { return d.m_CookieSize; }, 100002},
        {"m_DrawHalo", 1.0f, [](const SharedLightData& d) { return d.m_DrawHalo ? 1.0f : 0.0f; }, 100001},
        {"m_Intensity", 2.5f, [](const SharedLightData& d) { return d.m_Intensity; }, 100002},
        {"m_Range", 42.0f, [](const SharedLightData& d) { return d.m_Range; }, 100002},
        {"m_Shadows.m_Strength", 0.3f, [](const SharedLightData& d) { return d.m_Shadows.m_Strength; }, 100002},
        {"m_Shadows.m_Bias", 0.07f, [](const SharedLightData& d) { return d.m_Shadows.m_Bias; }, 100002},
        {"m_Shadows.m_NormalBias", 0.9f, [](const SharedLightData& d) { return d.m_Shadows.m_NormalBias; }, 100002},
        {"m_Shadows.m_NearPlane", 0.6f, [](const SharedLightData& d) { return d.m_Shadows.m_NearPlane; }, 100002},
        {"m_SpotAngle", 55.0f, [](const SharedLightData& d) { return d.m_SpotAngle; }, 100002},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        int32_t valueType = 0;
        const BoundCurve bound = Bind(c.path, valueType);
        EXPECT_EQ(valueType, c.valueType);
        EXPECT_EQ(static_cast<uint32_t>(bound.propertyIndex), ~UpdateCRC32(0xFFFFFFFFu, c.path, std::strlen(c.path)));
        EXPECT_NE(c.read(m_Light->GetSharedData()), c.value) << "the default differs from the value written";
        Binding().SetFloatValue(bound, c.value);
        EXPECT_FLOAT_EQ(c.read(m_Light->GetSharedData()), c.value);
        EXPECT_FLOAT_EQ(Binding().GetFloatValue(bound), c.value);
    }
}

TEST_F(LightPropertyBindingTest, OtherAttributesAndReferenceCurvesBindNothing)
{
    for (const char* attribute : {"m_Color", "m_Color.x", "m_Type", "m_Shadows.m_Type", ""})
    {
        BoundCurve bound;
        bound.targetObject = m_Light;
        EXPECT_FALSE(Binding().GenerateBinding(attribute, false, bound)) << attribute;
        int32_t hash = 0;
        EXPECT_EQ(Binding().GetPPtrClassID(bound, hash), -1) << attribute;
    }
    BoundCurve reference;
    reference.targetObject = m_Light;
    ASSERT_TRUE(Binding().GenerateBinding("m_Intensity", true, reference));
    reference.isObjectReferenceCurve = true;
    int32_t hash = 0;
    EXPECT_EQ(Binding().GetPPtrClassID(reference, hash), -1);
}

TEST_F(LightPropertyBindingTest, WritesGoThroughTheLightsOwnLimits)
{
    int32_t valueType = 0;
    const BoundCurve intensity = Bind("m_Intensity", valueType);
    Binding().SetFloatValue(intensity, 100.0f);
    EXPECT_EQ(m_Light->GetIntensity(), Light::kMaxIntensity);
    const BoundCurve range = Bind("m_Range", valueType);
    for (float stored : {-3.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        Binding().SetFloatValue(range, stored);
        EXPECT_EQ(m_Light->GetSharedData().m_Range, 0.0f) << stored;
    }
    // Strength is stored as it comes: only the light's own reading clamps it.
    const BoundCurve strength = Bind("m_Shadows.m_Strength", valueType);
    Binding().SetFloatValue(strength, 3.0f);
    EXPECT_EQ(m_Light->GetSharedData().m_Shadows.m_Strength, 3.0f);
    // An area light's range reads its area range.
    m_Light->GetWritableSharedData().m_Type = kLightArea;
    EXPECT_EQ(Binding().GetFloatValue(range), m_Light->GetSharedData().m_AreaRange);
}

TEST_F(LightPropertyBindingTest, AWriteLeavesARecordHeldElsewhereAsItWas)
{
    SharedLightData* held = m_Light->GetSharedDataPtr();
    held->AddReference();
    int32_t valueType = 0;
    Binding().SetFloatValue(Bind("m_Color.g", valueType), 0.0f);
    EXPECT_NE(m_Light->GetSharedDataPtr(), held);
    EXPECT_EQ(held->m_Color.g, 1.0f);
    EXPECT_EQ(m_Light->GetColor().g, 0.0f);
    held->Release();
}
} // namespace
