#include <gtest/gtest.h>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/Shaders/ShaderPropertyLookup.h"
#include "Runtime/Shaders/tests/ShaderDeviceFixture.h"

namespace
{
int32_t Name(const char* name)
{
    return FastPropertyName::IdFromName(name);
}

int32_t BuiltinVector(const char* name)
{
    int32_t index = -1;
    EXPECT_TRUE(FindBuiltinVectorParam(name, &index));
    return int32_t(FastPropertyName::kBuiltinVectorTag | uint32_t(index));
}

int32_t BuiltinTexture(int32_t index)
{
    return int32_t(FastPropertyName::kBuiltinTextureTag | uint32_t(index));
}

class ShaderPropertyLookupTest : public ShaderDeviceTest
{
protected:
    BuiltinShaderParamValues& Builtins() { return device->GetBuiltinParamValues(); }
};

TEST_F(ShaderPropertyLookupTest, NumbersComeFromTheLocalSheetThenTheGlobalOneThenTheBuiltinsOrDefaults)
{
    ShaderPropertySheet local;
    ShaderPropertySheet global;
    local.SetFloatValue(Name("_Other"), 9.0f);
    local.SetFloatValue(Name("_Both"), 1.0f);
    global.SetFloatValue(Name("_Both"), 2.0f);
    global.SetFloatValue(Name("_GlobalOnly"), 3.0f);
    const int32_t time = BuiltinVector("_Time");
    Builtins().vectors[time & 0x3FFFFFFF] = Vector4f{4.0f, 5.0f, 6.0f, 7.0f};

    struct Case
    {
        int32_t name;
        float value;
        ShaderPropertySource source;
        uint32_t index;
    } const cases[] = {
        {Name("_Both"), 1.0f, kPropertyFromLocalSheet, 1},
        {Name("_GlobalOnly"), 3.0f, kPropertyFromGlobalSheet, 1},
        {time, 4.0f, kPropertyFromBuiltin, uint32_t(time & 0x3FFFFFFF)},
        {Name("_Missing"), 0.0f, kPropertyDefaulted, 0xFFFFFFFFu},
        {-1, 0.0f, kPropertyUnnamed, 0xFFFFFFFFu},
        // An id from a file may carry a built-in tag with an index past the table.
        {int32_t(FastPropertyName::kBuiltinVectorTag | 5000u), 0.0f, kPropertyDefaulted, 0xFFFFFFFFu},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ShaderPropertySourceCode source;
        const ShaderPropertyValue<float> found = ShaderPropertyLookup::Float(&local, &global, c.name, &source);
        EXPECT_EQ(*found.value, c.value);
        EXPECT_EQ(found.count, 1);
        EXPECT_EQ(source.Source(), c.source);
        EXPECT_EQ(source.Index(), c.index);
    }

    ShaderPropertySourceCode source;
    EXPECT_EQ(ShaderPropertyLookup::Vector(&local, &global, time, &source).value->w, 7.0f);
    const ShaderPropertyValue<Matrix4x4f> identity =
        ShaderPropertyLookup::Matrix(&local, &global, Name("_NoMatrix"), &source);
    EXPECT_EQ(identity.value, &Matrix4x4f::identity);
    const float values[12] = {};
    local.SetArrayValues(Name("_Array"), kShaderPropVector, values, 16, 3);
    EXPECT_EQ(ShaderPropertyLookup::Vector(&local, &global, Name("_Array"), &source).count, 3);
}

TEST_F(ShaderPropertyLookupTest, ATextureWithoutAMatchingValueFallsThroughToTheDimensionsDefault)
{
    const int32_t name = Name("_MainTex");
    Builtins().textures[3].words[0] = 77;
    Builtins().textures[3].words[1] = kTexDimCube;
    ShaderPropertySheet local;
    ShaderPropertySheet global;
    // Locally present without a texture; its stand-in built-in is a cube, not the 2D asked for.
    local.SetTexture(name, 0, kTexDim2D, BuiltinTexture(3));

    ShaderPropertySourceCode source;
    const ShaderPropertySheet::TextureEntry* entry =
        ShaderPropertyLookup::Texture(&local, &global, name, kTexDim2D, &source);
    EXPECT_EQ(source.Source(), kPropertyDefaulted);
    EXPECT_EQ(entry->words[0], 0) << "no default textures are registered here";
    EXPECT_EQ(entry->words[1], kTexDim2D);

    entry = ShaderPropertyLookup::Texture(&local, &global, name, kTexDimCube, &source);
    EXPECT_EQ(source.Source(), kPropertyFromBuiltin) << "the stand-in matches a cube request";
    EXPECT_EQ(entry->words[0], 77);

    global.SetTexture(name, 12, kTexDim2D);
    entry = ShaderPropertyLookup::Texture(&local, &global, name, 1, &source);
    EXPECT_EQ(source.Source(), kPropertyFromBuiltin) << "any dimension: the local stand-in is tried first";
    entry = ShaderPropertyLookup::Texture(&local, &global, name, kTexDim2D, &source);
    EXPECT_EQ(source.Source(), kPropertyFromGlobalSheet);
    EXPECT_EQ(entry->words[0], 12);
    EXPECT_EQ(source.Index(), global.ValueOffsetAt(kShaderPropTexture, 0));

    ShaderTextureBinding binding;
    EXPECT_EQ(BindShaderTexture(*entry, 1, 2, &binding), 12u);
    EXPECT_EQ(binding.second, 2);
}

TEST_F(ShaderPropertyLookupTest, ABufferStoredAsZeroCountsAsAbsent)
{
    ShaderPropertySheet local;
    ShaderPropertySheet global;
    local.SetBufferValue(Name("_Buffer"), 0);
    global.SetBufferValue(Name("_Buffer"), 42);
    ShaderPropertySourceCode source;
    EXPECT_EQ(*ShaderPropertyLookup::Buffer(&local, &global, Name("_Buffer"), &source), 42);
    EXPECT_EQ(source.Source(), kPropertyFromGlobalSheet);
    EXPECT_EQ(*ShaderPropertyLookup::Buffer(&local, nullptr, Name("_Buffer"), &source), 0);
    EXPECT_EQ(source.Source(), kPropertyDefaulted);
}

TEST_F(ShaderPropertyLookupTest, TimeValuesLimitTheDeltaTimes)
{
    struct Case
    {
        float deltaTime;
        Vector4f expected;
    } const cases[] = {{0.0f, {0.005f, 200.0f, 0.1f, 10.0f}}, {1.0f, {0.2f, 5.0f, 0.1f, 10.0f}}};
    for (const Case& c : cases)
    {
        SetBuiltinShaderTimeValues(2.0f, c.deltaTime, 0.1f);
        const Vector4f delta = Builtins().vectors[BuiltinVector("tessaly_DeltaTime") & 0x3FFFFFFF];
        EXPECT_FLOAT_EQ(delta.x, c.expected.x);
        EXPECT_FLOAT_EQ(delta.y, c.expected.y);
        EXPECT_FLOAT_EQ(delta.z, c.expected.z);
        EXPECT_FLOAT_EQ(delta.w, c.expected.w);
    }
    const Vector4f time = Builtins().vectors[BuiltinVector("_Time") & 0x3FFFFFFF];
    EXPECT_FLOAT_EQ(time.x, 0.1f);
    EXPECT_FLOAT_EQ(time.w, 6.0f);
    const Vector4f pi = Builtins().vectors[BuiltinVector("_PiTime") & 0x3FFFFFFF];
    EXPECT_FLOAT_EQ(pi.y, 4.0f - 3.1415927f);
}
} // namespace
