#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationBindingKeyTable.h"
#include "Runtime/Animation/AnimationBlend.h"
#include "Runtime/Animation/AnimationCurveBinding.h"
#include "Runtime/Animation/AnimationPropertyBindingCache.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/tests/AnimatedDial.h"
#include "Runtime/Animation/tests/AnimationClipTestSupport.h"
#include "Runtime/Animation/tests/CurveReference.h"
#include "Runtime/Transform/RendererMaterialWriter.h"
#include "Runtime/Transform/RendererVisibility.h"
#include "Runtime/Transform/tests/support/TransformTestSupport.h"

using namespace animationcliptests;
using namespace curvereference;

namespace
{
const Key kLevel[] = {{0, 0, 0, 2}, {1, 1, 0.5, -1}, {2, 0.25, 0, 0}};
const Key kLit[] = {{0, 0.0005, 0, 0}, {1, -0.002, 0, 0}, {2, 0.0005, 0, 0}};

FloatCurve Float(const char* path, int32_t classID, const char* attribute, AnimationCurve curve)
{
    FloatCurve result;
    result.curve = curve;
    result.path = path;
    result.classID = classID;
    result.attribute = attribute;
    return result;
}

class AnimationFieldBinding : public TransformTest
{
protected:
    void SetUp() override
    {
        TransformTest::SetUp();
        root = NewTransform("Root");
        arm = NewTransform("Arm");
        arm->SetParent(root, 0);
        dial = static_cast<AnimatedDial*>(
            Object::Produce(AnimatedDial::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        arm->GetGameObject().AttachComponent(*dial);
    }

    void PlayAndBind()
    {
        clip->AwakeAfterLoad(kDidLoadFromCode);
        state.Init("dial", clip.clip, AnimationState::kWrapLoop, false, 0);
        state.SetWeight(1);
        state.SetEnabled(true, 0);
        AnimationBindingKeyTable table;
        table.RegisterClipCurves(*clip);
        BindAnimationCurves(*root, table, bound);
        state.AssignCurves(table);
    }

    void SampleAt(double time)
    {
        state.SetTime(time);
        BlendAnimationStates(std::array<AnimationState*, 1>{&state}.data(), 1, bound);
    }

    Transform* root = nullptr;
    Transform* arm = nullptr;
    AnimatedDial* dial = nullptr;
    ProducedClip clip;
    AnimationState state;
    dynamic_array<AnimationBoundCurve> bound{kMemAnimation};
};

TEST_F(AnimationFieldBinding, FloatAndBoolFieldsOfAComponentFollowTheirCurves)
{
    const int32_t dialClass = AnimatedDial::GetStaticTypeRecord()->classID;
    clip->m_FloatCurves.push_back(Float("Arm", dialClass, "m_Level", Scalar(kLevel)));
    clip->m_FloatCurves.push_back(Float("Arm", dialClass, "m_Lit", Scalar(kLit)));
    clip->m_FloatCurves.push_back(Float("Arm", dialClass, "m_Missing", Scalar(kLevel)));
    clip->m_FloatCurves.push_back(Float("Arm", dialClass, "m_Reading", Scalar(kLevel)));
    clip->m_FloatCurves.push_back(Float("", 1, "m_IsActive", Scalar(kLit)));
    PlayAndBind();
    ASSERT_EQ(bound.size(), 2u)
        << "an unknown field, a stored field without a place in the object and the root's active state do not bind";
    EXPECT_EQ(bound[0].kind, kBoundCurveFloatField);
    EXPECT_EQ(bound[1].kind, kBoundCurveBoolField);

    for (auto [time, lit] :
         {std::pair{0.0, false}, std::pair{0.25, false}, std::pair{1.0, true}, std::pair{1.25, true}})
    {
        SCOPED_TRACE(time);
        const int noticesBefore = dial->animatedNotices;
        SampleAt(time);
        EXPECT_NEAR(dial->m_Level, Reference(kLevel, time), 1e-6);
        EXPECT_EQ(dial->m_Lit, lit);
        EXPECT_EQ(dial->animatedNotices, noticesBefore + 1) << "one notice for both fields";
    }
    EXPECT_TRUE(root->GetGameObject().IsActive());
}

TEST_F(AnimationFieldBinding, WritesReportAChangeOnlyWhenTheStoredValueChanges)
{
    BoundProperty level;
    ASSERT_EQ(GetAnimationPropertyBindingCache().BindInTable(*dial, AnimationBindingHash("m_Level"), level),
              kBoundValueFloat);
    EXPECT_TRUE(WriteFloatBinding(level, 0.5f));
    EXPECT_FALSE(WriteFloatBinding(level, 0.5f));
    EXPECT_EQ(ReadFloatBinding(level), 0.5f);

    BoundProperty lit;
    ASSERT_EQ(GetAnimationPropertyBindingCache().BindInTable(*dial, AnimationBindingHash("m_Lit"), lit),
              kBoundValueBool);
    const struct
    {
        float value;
        bool changed;
        bool stored;
    } writes[] = {{0.0005f, false, false}, {-0.002f, true, true}, {3, false, true}, {0, true, false}};
    for (const auto& write : writes)
    {
        SCOPED_TRACE(write.value);
        EXPECT_EQ(WriteFloatBinding(lit, write.value), write.changed);
        EXPECT_EQ(dial->m_Lit, write.stored);
    }

    BoundProperty active;
    EXPECT_EQ(
        GetAnimationPropertyBindingCache().BindGameObjectActive(0, AnimationBindingHash("m_IsActive"), *arm, active),
        -1);
    ASSERT_EQ(GetAnimationPropertyBindingCache().BindGameObjectActive(AnimationBindingHash("Arm"),
                                                                      AnimationBindingHash("m_IsActive"), *arm, active),
              kBoundValueBool);
    EXPECT_FALSE(WriteFloatBinding(active, 0));
    EXPECT_FALSE(arm->GetGameObject().IsActive());
}
// The bounds test renderers as renderers with two materials, whose property writes are recorded.
class RecordingMaterials : public RendererVisibility, public RendererMaterialWriter
{
public:
    const ClassTypeRecord* GetRendererType() override { return BoundsTestRenderer::GetStaticTypeRecord(); }
    bool IsVisible(Tessaly::Component&) override { return true; }
    int32_t GetPropertyID(const char* name) override { return name == std::string("_Color") ? 7 : 9; }
    int32_t GetMaterialCount(Tessaly::Component&) override { return 2; }
    void SetFloat(Tessaly::Component&, int32_t index, int32_t id, float value) override
    {
        Record("float", index, id, 0, value);
    }
    void SetVectorComponent(Tessaly::Component&, int32_t index, int32_t id, int32_t component, float value) override
    {
        Record("vector", index, id, component, value);
    }
    void SetScaleOffsetComponent(Tessaly::Component&, int32_t index, int32_t id, int32_t component,
                                 float value) override
    {
        Record("scale-offset", index, id, component, value);
    }
    std::vector<std::string> writes;

private:
    void Record(const char* what, int32_t index, int32_t id, int32_t component, float value)
    {
        writes.push_back(std::string(what) + " material " + std::to_string(index) + " property " + std::to_string(id) +
                         " component " + std::to_string(component) + " = " + std::to_string(value));
    }
};

TEST_F(AnimationFieldBinding, MaterialCurvesWriteTheNamedComponentOfTheFirstRenderersMaterial)
{
    RecordingMaterials materials;
    SetRendererVisibility(&materials);
    SetRendererMaterialWriter(&materials);
    auto* renderer = static_cast<BoundsTestRenderer*>(
        Object::Produce(BoundsTestRenderer::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    arm->GetGameObject().AttachComponent(*renderer);
    const Key flat[] = {{0, 0.5, 0, 0}, {2, 0.5, 0, 0}};
    for (const char* attribute : {"[1]._Color.a", "_MainTex.offset.y", "_Glow", "_Color.rgb", "[2]._Color.r"})
        clip->m_FloatCurves.push_back(Float("Arm", 21, attribute, Scalar(flat)));
    PlayAndBind();
    ASSERT_EQ(bound.size(), 4u) << "\"_Color.rgb\" names no one component";
    SampleAt(1);
    EXPECT_EQ(materials.writes, (std::vector<std::string>{"vector material 1 property 7 component 3 = 0.500000",
                                                          "scale-offset material 0 property 9 component 3 = 0.500000",
                                                          "float material 0 property 9 component 0 = 0.500000"}))
        << "the third material is not there";
    SetRendererMaterialWriter(nullptr);
    SetRendererVisibility(nullptr);
}

TEST_F(AnimationFieldBinding, APropertyAComponentsBindingObjectAnswersFollowsItsCurve)
{
    const int32_t dialClass = AnimatedDial::GetStaticTypeRecord()->classID;
    clip->m_FloatCurves.push_back(Float("Arm", dialClass, "reading", Scalar(kLevel)));
    clip->m_FloatCurves.push_back(Float("", dialClass, "reading", Scalar(kLevel)));
    PlayAndBind();
    ASSERT_EQ(bound.size(), 1u) << "the root has no dial to bind";
    EXPECT_EQ(bound[0].kind, kBoundCurveCustomBinding);
    EXPECT_EQ(bound[0].target, dial);
    for (double time : {0.0, 0.25, 1.5})
    {
        SCOPED_TRACE(time);
        SampleAt(time);
        EXPECT_NEAR(dial->m_Level, 2 * Reference(kLevel, time), 1e-6);
        EXPECT_NEAR(ReadFloatBinding(bound[0].custom), Reference(kLevel, time), 1e-6);
    }
    EXPECT_EQ(GetAnimatedDialBinding().lastProperty, AnimatedDialBinding::kReadingProperty);
}

// Curves given by texts take the custom type of the first registered binding that answers their class.
TEST(AnimationGenericBinding, MadeFromTextsTakeTheCustomTypeOfTheBindingThatAnswers)
{
    const AnimationPropertyBindingCache& cache = GetAnimationPropertyBindingCache();
    const int32_t dial = AnimatedDial::GetStaticTypeRecord()->classID;
    struct Case
    {
        int32_t classID;
        const char* attribute;
        bool objectReference;
        uint8_t customType;
        uint32_t attributeCode;
    } const cases[] = {
        {dial, "reading", false, AnimatedDialBinding::kCustomType, AnimatedDialBinding::kReadingCode},
        {dial, "m_Level", false, 0, AnimationBindingHash("m_Level")},
        {dial, "reading", true, 0, AnimationBindingHash("reading")},
        {4, "reading", false, 0, AnimationBindingHash("reading")},
        // The animator's own curves by their index among its curve names.
        {95, "MotionT.x", false, 8, 0},
        {95, "RightShoulderTDOF.z", false, 8, 154},
        {95, "Speed", false, 0, AnimationBindingHash("Speed")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.classID << " " << c.attribute << " " << c.objectReference);
        const GenericBinding binding =
            cache.MakeGenericBinding("Arm/Hand", c.classID, 0, c.attribute, c.objectReference);
        EXPECT_EQ(binding.path, AnimationBindingHash("Arm/Hand"));
        EXPECT_EQ(binding.classID, c.classID);
        EXPECT_EQ(binding.isPPtrCurve, c.objectReference ? 1 : 0);
        EXPECT_EQ(binding.customType, c.customType);
        EXPECT_EQ(binding.attribute, c.attributeCode);
    }
}
} // namespace
