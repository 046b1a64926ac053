#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Core/Modules/IAnimation.h"
#include "Runtime/Files/CRC32.h"
#include "Runtime/Graphics/Renderer/RectTransformAnimationBinding.h"
#include "Runtime/Graphics/Renderer/tests/TestRenderer.h"
#include "Runtime/Testing/RecordingAnimation.h"
#include "Runtime/Transform/RectTransform.h"

namespace
{
// The binding as the animation module receives it, and a game object "Panel" whose transform is a rect
// transform of 100 x 100 centred on its pivot.
class RectTransformAnimationBindingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetAnimationInterface(&m_Animation);
        RegisterRectTransformAnimationBinding();
        SetAnimationInterface(nullptr);
        ASSERT_EQ(m_Animation.registered.size(), 1u);
        m_GameObject = NewTestObject<GameObject>();
        m_GameObject->ResetToDefaults();
        m_GameObject->SetName("Panel");
        m_Rect = NewTestObject<UI::RectTransform>();
        m_Rect->ResetToDefaults();
        m_GameObject->AttachComponent(*m_Rect);
        m_GameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        m_GameObject->Activate();
        m_Rect->SetSizeDelta(Vector2f(100.0f, 100.0f));
    }
    void TearDown() override
    {
        DestroyGameObject(m_GameObject);
        UnregisterRectTransformAnimationBinding();
    }
    const IAnimationBinding& Binding() const { return *m_Animation.registered[0].binding; }
    BoundCurve BoundTo(Object* target) const
    {
        BoundCurve bound;
        bound.targetObject = target;
        EXPECT_TRUE(Binding().GenerateBinding("m_LocalPosition.z", false, bound));
        return bound;
    }

    RecordingAnimation m_Animation;
    GameObject* m_GameObject = nullptr;
    UI::RectTransform* m_Rect = nullptr;
};

TEST_F(RectTransformAnimationBindingTest, OnlyTheFloatCurveOnLocalZBinds)
{
    EXPECT_EQ(m_Animation.registered[0].classID, UI::RectTransform::kClassID);
    EXPECT_EQ(m_Animation.registered[0].kind, kRectTransformPositionBinding);
    struct Case
    {
        const char* attribute;
        bool objectReference;
        bool binds;
    };
    const Case cases[] = {
        {"m_LocalPosition.z", false, true}, {"m_LocalPosition.x", false, false}, {"m_LocalPosition.y", false, false},
        {"m_LocalPosition.z", true, false}, {"m_LocalPosition", false, false},   {"m_LocalPosition.zz", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attribute);
        BoundCurve bound;
        bound.attributeHash = 7;
        ASSERT_EQ(Binding().GenerateBinding(c.attribute, c.objectReference, bound), c.binds);
        int32_t index = 0;
        if (c.binds)
        {
            const char* path = "m_LocalPosition.z";
            EXPECT_EQ(bound.attributeHash, ~UpdateCRC32(0xFFFFFFFFu, path, std::strlen(path)));
            EXPECT_EQ(Binding().GetPPtrClassID(bound, index), 100002);
        }
        else
        {
            // A refused curve leaves the record alone, and a foreign record has no type here.
            EXPECT_EQ(bound.attributeHash, 7u);
            EXPECT_EQ(Binding().GetPPtrClassID(bound, index), -1);
        }
    }
}

TEST_F(RectTransformAnimationBindingTest, ZIsReadAndWrittenAndTheSameZUpdatesOnce)
{
    const BoundCurve bound = BoundTo(m_Rect);
    m_Rect->SetLocalPositionNoNotify(Vector3f(0.0f, 0.0f, 2.5f));
    EXPECT_FLOAT_EQ(Binding().GetFloatValue(bound), 2.5f);

    // An x that the layout does not account for shows whether the rect update ran: it puts x back.
    m_Rect->SetLocalPositionNoNotify(Vector3f(9.0f, 0.0f, 2.5f));
    Binding().SetFloatValue(bound, 4.0f);
    EXPECT_FLOAT_EQ(m_Rect->GetLocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(m_Rect->GetLocalPosition().z, 4.0f);

    m_Rect->SetLocalPositionNoNotify(Vector3f(9.0f, 0.0f, 4.0f));
    Binding().SetFloatValue(bound, 4.0f);
    EXPECT_FLOAT_EQ(m_Rect->GetLocalPosition().x, 9.0f);

    EXPECT_EQ(Binding().GetPPtrValue(bound), 0);
}

TEST_F(RectTransformAnimationBindingTest, TargetsThatAreNotRectTransformsReadZeroAndIgnoreWrites)
{
    GameObject* plain = NewGameObject("Plain");
    Transform* transform = static_cast<Transform*>(&plain->GetComponentAtIndex(0));
    transform->SetLocalPositionNoNotify(Vector3f(1.0f, 2.0f, 3.0f));
    const BoundCurve bound = BoundTo(transform);
    EXPECT_EQ(Binding().GetFloatValue(bound), 0.0f);
    Binding().SetFloatValue(bound, 8.0f);
    EXPECT_FLOAT_EQ(transform->GetLocalPosition().z, 3.0f);
    EXPECT_EQ(Binding().GetFloatValue(BoundTo(nullptr)), 0.0f);
    DestroyGameObject(plain);
}
} // namespace
