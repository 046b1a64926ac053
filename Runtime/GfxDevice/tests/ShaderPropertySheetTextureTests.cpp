#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
int32_t Name(const char* text)
{
    FastPropertyName name;
    name.AssignFromName(text);
    return name.index;
}

// The texture classes sit above the sheets; this fake answers for stand-in texture pointers, which it
// never reads, and records the id mode each was asked in.
class FakeTextures : public TextureObjectService
{
public:
    FakeTextures() { SetTextureObjectService(this); }
    ~FakeTextures() override { SetTextureObjectService(nullptr); }
    void SetAnisotropicFilteringMode(int32_t) override {}
    void SetMasterTextureLimit(int32_t, bool) override {}
    ShaderTextureInfo DescribeForShader(const Texture& texture, SheetTextureIdMode mode) override
    {
        modes.push_back(mode);
        ShaderTextureInfo info = infos.at(&texture);
        if (mode == SheetTextureIdMode::kDeviceId)
            info.textureId += 1000;
        return info;
    }
    const Texture* Add(const ShaderTextureInfo& info)
    {
        const Texture* texture = reinterpret_cast<const Texture*>(&m_Storage[infos.size()]);
        infos[texture] = info;
        return texture;
    }
    std::map<const Texture*, ShaderTextureInfo> infos;
    std::vector<SheetTextureIdMode> modes;

private:
    char m_Storage[8] = {};
};

ShaderTextureInfo Info(TextureID id, int32_t dimension, int32_t vrUsage = 0)
{
    ShaderTextureInfo info;
    info.textureId = id;
    info.dimension = dimension;
    info.vrUsage = vrUsage;
    const float texel[4] = {1.0f / 64, 1.0f / 32, 64, 32};
    const float hdr[4] = {5, 1, 0, 1};
    std::copy(texel, texel + 4, info.texelSize);
    std::copy(hdr, hdr + 4, info.hdrDecode);
    return info;
}

std::vector<float> VectorOf(const ShaderPropertySheet& sheet, const char* name)
{
    const int32_t position = sheet.FindPropertyIndex(Name(name), kShaderPropVector);
    if (position < 0)
        return {};
    const Vector4f value = sheet.GetVector(position);
    return {value.x, value.y, value.z, value.w};
}

std::vector<std::string> VectorNames(const ShaderPropertySheet& sheet)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < sheet.Count(kShaderPropVector); ++i)
        names.push_back(FastPropertyName::NameOf(sheet.NameAt(kShaderPropVector, i)));
    return names;
}

TEST(ShaderPropertySheetTextures, ATextureOnANewNameAddsItThenItsThreeDerivedVectorsInOrder)
{
    FakeTextures textures;
    const Texture* albedo = textures.Add(Info(41, kTexDim2D, 3));
    ShaderPropertySheet sheet;
    sheet.SetTextureValue(Name("_Albedo"), albedo);

    ASSERT_EQ(sheet.Count(kShaderPropTexture), 1);
    const std::vector<std::string> expectedNames = {"_Albedo_ST", "_Albedo_TexelSize", "_Albedo_HDR"};
    EXPECT_EQ(VectorNames(sheet), expectedNames);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_NE(sheet.DescriptorAt(sheet.RangeBegin(kShaderPropVector) + i) & ShaderPropertySheet::kDerivedFlag, 0u);
    EXPECT_EQ(VectorOf(sheet, "_Albedo_ST"), (std::vector<float>{1, 1, 0, 0}));
    EXPECT_EQ(VectorOf(sheet, "_Albedo_TexelSize"), (std::vector<float>{1.0f / 64, 1.0f / 32, 64, 32}));
    EXPECT_EQ(VectorOf(sheet, "_Albedo_HDR"), (std::vector<float>{5, 1, 0, 1}));
    const ShaderPropertySheet::TexturePropertyEntry& entry = sheet.TexturePropertyAt(0);
    EXPECT_EQ(entry.binding.words[0], 41);
    EXPECT_EQ(entry.binding.words[1], kTexDim2D);
    EXPECT_EQ(entry.binding.words[2], 1);
    EXPECT_EQ(entry.binding.words[3], 3);
    EXPECT_EQ(entry.binding.words[4], -1);
    EXPECT_EQ(entry.derived[0], 0);
    EXPECT_EQ(entry.derived[1], 1);
    EXPECT_EQ(entry.derived[2], 2);
    EXPECT_EQ(textures.modes, (std::vector<SheetTextureIdMode>{SheetTextureIdMode::kOwnId}));

    // A vector added before them moves the range; the stored positions still find the same vectors.
    const float tint[4] = {0.5f, 0.5f, 0.5f, 1};
    sheet.SetVectorValue(Name("_Tint"), tint);
    sheet.SetFloatValue(Name("_Gloss"), 0.25f);
    sheet.SetDeviceTextureValueScaleOffset(Name("_Albedo"), nullptr, tint, tint);
    EXPECT_EQ(sheet.Count(kShaderPropVector), 4);
    EXPECT_EQ(sheet.TexturePropertyAt(0).binding.words[0], 0);
    EXPECT_EQ(VectorOf(sheet, "_Albedo_TexelSize"), (std::vector<float>{1, 1, 1, 1}));
    EXPECT_EQ(VectorOf(sheet, "_Albedo_HDR"), (std::vector<float>{1, 1, 0, 0}));
    EXPECT_EQ(VectorOf(sheet, "_Albedo_ST"), (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(VectorOf(sheet, "_Tint"), (std::vector<float>{0.5f, 0.5f, 0.5f, 1}));

    sheet.SetDeviceTextureValueScaleOffset(Name("_Albedo"), albedo, tint, tint);
    EXPECT_EQ(sheet.TexturePropertyAt(0).binding.words[0], 1041);
    EXPECT_EQ(textures.modes.back(), SheetTextureIdMode::kDeviceId);
}

TEST(ShaderPropertySheetTextures, ScaleAndOffsetWithinAMillionthOfNoneSnapToIt)
{
    struct Case
    {
        float scale[2], offset[2];
        std::vector<float> stored;
    };
    const Case cases[] = {
        {{1.0000005f, 1}, {0, 0.0000005f}, {1, 1, 0, 0}},
        {{1.0000005f, 2}, {0, 0}, {1.0000005f, 2, 0, 0}},
        {{0.9999995f, 1.000001f}, {-0.000001f, 0.000001f}, {1, 1, 0, 0}},
        {{1, 1}, {0.0000005f, 0.25f}, {1, 1, 0.0000005f, 0.25f}},
        {{1.00001f, 1}, {0, 0}, {1.00001f, 1, 0, 0}},
    };
    for (const Case& c : cases)
    {
        ShaderPropertySheet sheet;
        sheet.SetTextureScaleOffset(Name("_Detail"), c.scale, c.offset);
        EXPECT_EQ(VectorOf(sheet, "_Detail_ST"), c.stored) << c.scale[0] << " " << c.offset[1];
    }

    ShaderPropertySheet sheet;
    sheet.SetTextureIdValue(Name("_Mask"), 7, kTexDim2D, 0);
    EXPECT_TRUE(VectorNames(sheet).empty());
    sheet.SetTextureScaleOffsetComponent(Name("_Mask"), 2, 0.5f);
    EXPECT_EQ(VectorOf(sheet, "_Mask_ST"), (std::vector<float>{1, 1, 0.5f, 0}));
    sheet.SetTextureScaleOffsetComponent(Name("_Mask"), 1, 3.0f);
    EXPECT_EQ(VectorOf(sheet, "_Mask_ST"), (std::vector<float>{1, 3, 0.5f, 0}));
}

TEST(ShaderPropertySheetTextures, ATextureOfAnotherDimensionIsReportedAndBoundAllTheSame)
{
    FakeTextures textures;
    const Texture* cube = textures.Add(Info(12, kTexDimCube));
    ShaderPropertySheet sheet;
    const ShaderTextureDeclaration declaration = {kTexDim2D, "white"};
    const int32_t offset = sheet.AddTextureProperty(Name("_Ramp"), &declaration);
    EXPECT_EQ(offset, sheet.IndexOfTexture(Name("_Ramp")));
    EXPECT_EQ(sheet.TexturePropertyAt(0).binding.words[2], kTexDim2D);
    EXPECT_EQ(sheet.TexturePropertyAt(0).binding.words[4], Name("white"));
    EXPECT_EQ(sheet.Count(kShaderPropVector), 3);
    const ShaderTextureDeclaration unnamed = {1, ""}; // any dimension
    sheet.AddTextureProperty(Name("_Plain"), &unnamed);
    EXPECT_EQ(sheet.TexturePropertyAt(1).binding.words[4], Name(""));
    EXPECT_NE(Name(""), -1);

    LogCapture log;
    sheet.SetTextureValue(Name("_Ramp"), nullptr);
    sheet.SetTextureIdValue(Name("_Ramp"), 0, 0, 0);
    EXPECT_TRUE(log.Entries().empty());
    sheet.SetTextureValue(Name("_Ramp"), cube);
    EXPECT_EQ(log.Count("Error assigning cubemap texture to 2D texture property '_Ramp': Dimensions must match"), 1);
    EXPECT_EQ(sheet.TexturePropertyAt(0).binding.words[0], 12);
    EXPECT_EQ(sheet.TexturePropertyAt(0).binding.words[1], kTexDimCube);
    sheet.SetTextureWithSize(Name("_Ramp"), 9, 256, 4, 1.0f / 256, 0.25f);
    EXPECT_EQ(VectorOf(sheet, "_Ramp_TexelSize"), (std::vector<float>{1.0f / 256, 0.25f, 256, 4}));
    EXPECT_EQ(sheet.TexturePropertyAt(0).binding.words[1], kTexDim2D);
    EXPECT_EQ(log.Entries().size(), 1u);

    sheet.SetTextureValue(Name("_AnyTex"), cube);
    ShaderTextureInfo volume = Info(30, kTexDim3D);
    sheet.SetTextureFromInfo(Name("_AnyTex"), &volume);
    EXPECT_EQ(log.Entries().size(), 1u);
    const int32_t any = sheet.Find(kShaderPropTexture, Name("_AnyTex"));
    EXPECT_EQ(sheet.TexturePropertyAt(any).binding.words[0], 30);
    volume.textureId = 0;
    sheet.SetTextureFromInfo(Name("_AnyTex"), &volume);
    EXPECT_EQ(sheet.TexturePropertyAt(any).binding.words[1], 0);
    EXPECT_EQ(VectorOf(sheet, "_AnyTex_HDR"), (std::vector<float>{1, 1, 0, 0}));
}

TEST(ShaderPropertySheetTextures, CopiedAndEarlierVectorsAreAdoptedByNameInsteadOfAddedAgain)
{
    FakeTextures textures;
    const Texture* first = textures.Add(Info(3, kTexDim2D));
    ShaderPropertySheet source;
    source.SetTextureValue(Name("_Grab"), first);
    const float scale[2] = {2, 2}, offset[2] = {0.5f, 0};
    source.SetTextureScaleOffset(Name("_Grab"), scale, offset);

    ShaderPropertySheet copy;
    const float earlier[4] = {9, 9, 9, 9};
    copy.SetVectorValue(Name("_Other"), earlier);
    copy.CopyTextureProperty(Name("_Grab"), source);
    EXPECT_EQ(copy.TexturePropertyAt(0).binding.words[0], 3);
    EXPECT_EQ(copy.TexturePropertyAt(0).derived[0], -1);
    EXPECT_EQ(VectorOf(copy, "_Grab_ST"), (std::vector<float>{2, 2, 0.5f, 0}));
    const size_t vectors = VectorNames(copy).size();
    copy.SetTextureValue(Name("_Grab"), nullptr);
    EXPECT_EQ(VectorNames(copy).size(), vectors);
    EXPECT_EQ(VectorOf(copy, "_Grab_TexelSize"), (std::vector<float>{1, 1, 1, 1}));
    EXPECT_EQ(VectorOf(copy, "_Other"), (std::vector<float>{9, 9, 9, 9}));

    // A vector a caller set under a derived name becomes the texture's.
    ShaderPropertySheet sheet;
    sheet.SetVectorValue(Name("_Bump_ST"), earlier);
    sheet.SetTextureValue(Name("_Bump"), first);
    EXPECT_EQ(VectorNames(sheet), (std::vector<std::string>{"_Bump_ST", "_Bump_TexelSize", "_Bump_HDR"}));
    EXPECT_NE(sheet.DescriptorAt(sheet.FindPropertyIndex(Name("_Bump_ST"), kShaderPropVector)) &
                  ShaderPropertySheet::kDerivedFlag,
              0u);
    EXPECT_EQ(VectorOf(sheet, "_Bump_ST"), (std::vector<float>{1, 1, 0, 0}));
}

TEST(ShaderPropertySheetTextures, AnEntryHandedInWithPositionsPastTheVectorsFindsThemByName)
{
    ShaderPropertySheet sheet;
    ShaderPropertySheet::TexturePropertyEntry entry;
    entry.binding.words[0] = 5;
    entry.derived[0] = 400;
    entry.derived[1] = -7;
    sheet.SetTextureEntry(Name("_Noise"), entry);
    EXPECT_EQ(sheet.TexturePropertyAt(0).derived[0], 400);
    const float scale[2] = {3, 3}, offset[2] = {0, 0};
    sheet.SetTextureScaleOffset(Name("_Noise"), scale, offset);
    EXPECT_EQ(VectorOf(sheet, "_Noise_ST"), (std::vector<float>{3, 3, 0, 0}));
    EXPECT_EQ(sheet.TexturePropertyAt(0).derived[0], 0);
    EXPECT_EQ(sheet.Count(kShaderPropVector), 3);
}
} // namespace
