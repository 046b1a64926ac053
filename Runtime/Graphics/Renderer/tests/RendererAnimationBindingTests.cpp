#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/Modules/IAnimation.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/Renderer/RendererAnimationBindings.h"
#include "Runtime/Graphics/Renderer/SpriteRenderer.h"
#include "Runtime/Graphics/Renderer/tests/FakeGlobalIllumination.h"
#include "Runtime/Graphics/Renderer/tests/TestRenderer.h"
#include "Runtime/Testing/RecordingAnimation.h"

namespace
{
// Binds a curve and resolves its value as the animation module does; false when it does not bind.
bool Bind(const IAnimationBinding& binding, const char* attribute, bool objectReference, Object* target,
          BoundCurve& bound, int32_t* valueType = nullptr)
{
    bound = BoundCurve{};
    bound.isObjectReferenceCurve = objectReference;
    bound.targetObject = target;
    if (!binding.GenerateBinding(attribute, objectReference, bound))
        return false;
    const int32_t type = binding.GetPPtrClassID(bound, bound.propertyIndex);
    if (valueType != nullptr)
        *valueType = type;
    return true;
}

// The bindings as the animation module receives them, and a renderer "Lamp" with three material slots
// holding 11, 22 and 33.
class RendererAnimationBindingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The module started without an animation interface, so it registered nothing yet.
        SetAnimationInterface(&m_Animation);
        RegisterRendererAnimationBindings();
        SetAnimationInterface(nullptr);
        ASSERT_EQ(m_Animation.registered.size(), 4u);
        m_GameObject = NewGameObject("Lamp");
        m_Renderer = AddTestComponent<TestRenderer>(*m_GameObject);
        m_Renderer->SetMaterialCount(3);
        for (int i = 0; i < 3; ++i)
            m_Renderer->SetMaterialID(11 * (i + 1), i);
    }
    void TearDown() override
    {
        DestroyGameObject(m_GameObject);
        UnregisterRendererAnimationBindings();
    }
    const IAnimationBinding& Slots() const { return *m_Animation.registered[0].binding; }
    const IAnimationBinding& Properties() const { return *m_Animation.registered[1].binding; }
    const IAnimationBinding& ReceiveShadows() const { return *m_Animation.registered[2].binding; }
    const IAnimationBinding& SpriteCurve() const { return *m_Animation.registered[3].binding; }

    RecordingAnimation m_Animation;
    GameObject* m_GameObject = nullptr;
    TestRenderer* m_Renderer = nullptr;
};

TEST_F(RendererAnimationBindingTest, MaterialPropertyNamesGiveTheirComponentAndColourFlag)
{
    const IAnimationBinding& binding = Properties();
    struct Case
    {
        const char* attribute;
        bool binds;
        uint32_t flags; // bits 28-31 of the bound value
    };
    const Case cases[] = {
        {"material._Color.a", true, 0x70000000u},
        {"material._Color.w", true, 0x30000000u},
        {"material._Color.r", true, 0x40000000u},
        {"material._Color.y", true, 0x10000000u},
        {"material._Glossiness", true, 0x80000000u},
        {"material._Color.ab", false, 0},
        {"material._Color.q", false, 0},
        {"material._Color.", false, 0},
        {"_Color.a", false, 0},
    };
    for (const Case& c : cases)
    {
        BoundCurve bound;
        SCOPED_TRACE(c.attribute);
        ASSERT_EQ(binding.GenerateBinding(c.attribute, false, bound), c.binds);
        if (!c.binds)
            continue;
        EXPECT_EQ(bound.attributeHash & 0xF0000000u, c.flags);
        const std::string property = std::string(c.attribute + 9).substr(0, std::string(c.attribute + 9).find('.'));
        EXPECT_EQ(bound.attributeHash & 0x0FFFFFFFu, ShaderPropertyNameHash(property.c_str()));
        // The name is registered, so the hash resolves to its id.
        int32_t resolved = 0;
        EXPECT_EQ(binding.GetPPtrClassID(bound, resolved), 100002);
        EXPECT_EQ(uint32_t(resolved) & 0x0FFFFFFFu, uint32_t(FastPropertyName::IdFromName(property.c_str())));
    }
    BoundCurve bound;
    EXPECT_FALSE(binding.GenerateBinding("material._Color.a", true, bound));
}

TEST_F(RendererAnimationBindingTest, ComponentsGoIntoTheRenderersBlockAndEmissionBlueReachesGlobalIllumination)
{
    const IAnimationBinding& binding = Properties();
    FakeGlobalIllumination gi;
    m_Renderer->m_RendererData.dynamicLightmapIndex = 2;
    BoundCurve green;
    BoundCurve red;
    BoundCurve blue;
    ASSERT_TRUE(Bind(binding, "material._EmissionColor.g", false, m_Renderer, green));
    ASSERT_TRUE(Bind(binding, "material._EmissionColor.r", false, m_Renderer, red));
    ASSERT_TRUE(Bind(binding, "material._EmissionColor.b", false, m_Renderer, blue));
    binding.SetFloatValue(green, 0.5f);
    binding.SetFloatValue(red, 0.25f);
    EXPECT_TRUE(gi.updates.empty());
    EXPECT_FLOAT_EQ(binding.GetFloatValue(green), 0.5f);
    binding.SetFloatValue(blue, 1.0f);
    ASSERT_EQ(gi.updates.size(), 1u);
    EXPECT_EQ(gi.updates[0].first, m_Renderer);
    EXPECT_FLOAT_EQ(gi.updates[0].second.r, 0.25f);
    EXPECT_FLOAT_EQ(gi.updates[0].second.g, 0.5f);
    EXPECT_FLOAT_EQ(gi.updates[0].second.b, 1.0f);

    // Without a dynamic lightmap the module is not told.
    m_Renderer->m_RendererData.dynamicLightmapIndex = 0xFFFE;
    binding.SetFloatValue(blue, 0.0f);
    EXPECT_EQ(gi.updates.size(), 1u);
}

TEST_F(RendererAnimationBindingTest, MaterialSlotsBindByUnsignedNumberAndSlotsPastTheListDoNothing)
{
    const IAnimationBinding& binding = Slots();
    BoundCurve bound;
    int32_t type = 0;
    ASSERT_TRUE(Bind(binding, "m_Materials.Array.data[1]", true, m_Renderer, bound, &type));
    EXPECT_EQ(type, 21);
    EXPECT_EQ(binding.GetPPtrValue(bound), 22);
    binding.SetPPtrValue(bound, 44);
    EXPECT_EQ(m_Renderer->GetMaterialID(1), 44);

    for (const char* refused :
         {"m_Materials.Array.data[-1]", "m_Materials.Array.data[-2]", "m_Materials.Array.data[]",
          "m_Materials.Array.data[1", "m_Materials.data[1]", "m_Materials.Array.data[99999999999]"})
        EXPECT_FALSE(Bind(binding, refused, true, m_Renderer, bound)) << refused;
    EXPECT_FALSE(Bind(binding, "m_Materials.Array.data[1]", false, m_Renderer, bound));

    ASSERT_TRUE(Bind(binding, "m_Materials.Array.data[5]", true, m_Renderer, bound));
    binding.SetPPtrValue(bound, 55);
    EXPECT_EQ(binding.GetPPtrValue(bound), 0);
    EXPECT_EQ(m_Renderer->GetMaterialCount(), 3);
    EXPECT_EQ(m_Renderer->GetMaterialID(0), 11);
    EXPECT_EQ(m_Renderer->GetMaterialID(2), 33);
}

TEST_F(RendererAnimationBindingTest, ReceiveShadowsSwitchOnlyFurtherThanAThousandthFromZero)
{
    BoundCurve bound;
    ASSERT_TRUE(Bind(ReceiveShadows(), "m_ReceiveShadows", false, m_Renderer, bound));
    for (const auto& [value, receives] :
         std::vector<std::pair<float, bool>>{{0.0005f, false}, {0.5f, true}, {-0.0005f, false}, {-0.002f, true}})
    {
        ReceiveShadows().SetFloatValue(bound, value);
        EXPECT_EQ(ReceiveShadows().GetFloatValue(bound), receives ? 1.0f : 0.0f) << value;
        EXPECT_EQ((m_Renderer->m_RendererData.rendererFlags & RendererData::kReceiveShadows) != 0, receives);
    }
}

TEST_F(RendererAnimationBindingTest, RenderersAndSpriteRenderersRegisterTheirKinds)
{
    const std::vector<std::pair<int32_t, AnimationBindingKind>> expected = {{25, kRendererMaterialSlotBinding},
                                                                            {25, kRendererMaterialPropertyBinding},
                                                                            {25, kRendererReceiveShadowsBinding},
                                                                            {212, kSpriteRendererSpriteBinding}};
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(m_Animation.registered[i].classID, expected[i].first);
        EXPECT_EQ(m_Animation.registered[i].kind, expected[i].second);
    }
}

TEST_F(RendererAnimationBindingTest, TheSpriteCurveSetsTheSpriteRenderersSprite)
{
    GameObject* holder = NewGameObject("Sprites");
    SpriteRenderer* sprites = AddTestComponent<SpriteRenderer>(*holder);
    BoundCurve bound;
    EXPECT_FALSE(Bind(SpriteCurve(), "m_Sprite", false, sprites, bound));
    EXPECT_FALSE(Bind(SpriteCurve(), "m_Color", true, sprites, bound));
    int32_t type = 0;
    ASSERT_TRUE(Bind(SpriteCurve(), "m_Sprite", true, sprites, bound, &type));
    EXPECT_EQ(type, 213);
    SpriteCurve().SetPPtrValue(bound, 77);
    EXPECT_EQ(SpriteCurve().GetPPtrValue(bound), 77);
    EXPECT_EQ(sprites->GetSpriteID(), 77);
    DestroyGameObject(holder);
}
} // namespace
