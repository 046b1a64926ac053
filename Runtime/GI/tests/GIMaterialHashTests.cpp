#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "Runtime/GI/GIHash.h"
#include "Runtime/GI/GIMaterialHash.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Shaders/TessalyPropertySheet.h"

namespace
{
int32_t NameID(const char* name)
{
    FastPropertyName property;
    property.AssignFromName(name);
    return property.index;
}

class GIMaterialHashTest : public ::testing::Test
{
protected:
    GIMaterialHashTest()
    {
        m_Saved.m_TexEnvs[NameID("_GITestMainTex")] = TessalyTexEnv{{2.0f, 1.0f}, {0.5f, 0.0f}, 17};
        m_Saved.m_Floats[NameID("_GITestGloss")] = 0.25f;
        m_Saved.m_Colors[NameID("_GITestColor")] = ColorRGBAf(1.0f, 0.5f, 0.25f, 1.0f);
    }

    Hash128 Hash() const { return ComputeMaterialHash(m_Saved, 2, "_EMISSION"); }

    TessalyPropertySheet m_Saved;
};

TEST_F(GIMaterialHashTest, IsTheSortedPropertyHashesThenFlagsAndKeywords)
{
    ASSERT_STREQ(FastPropertyName::NameOf(m_Saved.m_Floats.begin()->first), "_GITestGloss");
    const auto property = [](const char* name, std::initializer_list<std::vector<float>> values)
    {
        GIHashChain chain;
        chain.Add(name, std::strlen(name));
        for (const std::vector<float>& value : values)
            chain.Add(value.data(), value.size() * sizeof(float));
        return chain.Get();
    };
    // A texture's scale and offset are two steps of the chain.
    Hash128 properties[3] = {property("_GITestMainTex", {{2.0f, 1.0f}, {0.5f, 0.0f}}),
                             property("_GITestGloss", {{0.25f}}),
                             property("_GITestColor", {{1.0f, 0.5f, 0.25f, 1.0f}})};
    std::sort(std::begin(properties), std::end(properties), HashLess);
    GIHashChain expected;
    expected.Add(properties, sizeof(properties));
    expected.Add(uint32_t(2));
    expected.Add("_EMISSION", 9);
    EXPECT_EQ(Hash(), expected.Get());
}

TEST_F(GIMaterialHashTest, TexturesDoNotCountButEveryValueDoes)
{
    const Hash128 original = Hash();
    m_Saved.m_TexEnvs.begin()->second.m_Texture = 99;
    EXPECT_EQ(Hash(), original) << "a swapped texture keeps the hash";

    const struct
    {
        const char* name;
        void (*change)(TessalyPropertySheet&);
    } changes[] = {
        {"scale", [](TessalyPropertySheet& s) { s.m_TexEnvs.begin()->second.m_Scale.x = 3.0f; }},
        {"offset", [](TessalyPropertySheet& s) { s.m_TexEnvs.begin()->second.m_Offset.y = 0.1f; }},
        {"float", [](TessalyPropertySheet& s) { s.m_Floats.begin()->second = 0.3f; }},
        {"colour", [](TessalyPropertySheet& s) { s.m_Colors.begin()->second.a = 0.5f; }},
    };
    for (const auto& c : changes)
    {
        TessalyPropertySheet changed = m_Saved;
        c.change(changed);
        EXPECT_NE(ComputeMaterialHash(changed, 2, "_EMISSION"), original) << c.name;
    }
    EXPECT_NE(ComputeMaterialHash(m_Saved, 6, "_EMISSION"), original) << "flags";
    EXPECT_NE(ComputeMaterialHash(m_Saved, 2, ""), original) << "keywords";
    EXPECT_EQ(ComputeMaterialHash(nullptr), Hash128());
}

TEST_F(GIMaterialHashTest, PropertyOrderDoesNotCount)
{
    // The same properties, saved in the other order.
    TessalyPropertySheet reversed;
    reversed.m_Colors = m_Saved.m_Colors;
    reversed.m_Floats = m_Saved.m_Floats;
    reversed.m_TexEnvs = m_Saved.m_TexEnvs;
    EXPECT_EQ(ComputeMaterialHash(reversed, 2, "_EMISSION"), Hash());
}
} // namespace
