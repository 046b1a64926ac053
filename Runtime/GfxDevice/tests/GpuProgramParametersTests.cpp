#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"

#include "Runtime/Core/Allocator/AllocatorRegistry.h"

namespace
{
int32_t Name(const char* text)
{
    FastPropertyName name;
    name.AssignFromName(text);
    return name.index;
}

uint32_t F(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

std::vector<uint32_t> Words(const dynamic_array<uint8_t>& bytes)
{
    std::vector<uint32_t> words(bytes.size() / 4);
    std::memcpy(words.data(), bytes.data(), words.size() * 4);
    return words;
}

constexpr uint32_t kEnd = 0x0000FFFF;
constexpr uint32_t kNoBuffer = 0xFFFFFFFF;

class GpuProgramParametersTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CreateBuiltinParamNames();
        defaults.textureForDimension[2] = 502;
        defaults.textureForDimension[3] = 503;
        RegisterShaderDefaultResources(&defaults);
    }
    void TearDown() override { RegisterShaderDefaultResources(nullptr); }
    ShaderDefaultResources defaults;
};

struct Example
{
    const char* what;
    std::function<void(GpuProgramParameters&, ShaderPropertySheet&)> build;
    std::vector<uint32_t> prepared;   // PrepareValues with the sheet as the material's
    std::vector<uint32_t> overriding; // PrepareOverridingValues of the sheet
};

// Each example's full buffer with its sheet as the material's, and the overriding values of the sheet.
void ExpectExamples(const std::vector<Example>& examples)
{
    for (const Example& example : examples)
    {
        SCOPED_TRACE(example.what);
        GpuProgramParameters parameters;
        ShaderPropertySheet sheet;
        example.build(parameters, sheet);
        parameters.MakeReady();

        dynamic_array<uint8_t> prepared;
        parameters.PrepareValues(&sheet, nullptr, prepared, 0, nullptr, nullptr);
        EXPECT_EQ(Words(prepared), example.prepared);
        EXPECT_EQ(prepared.size() % 4, 0u);
        EXPECT_LE(prepared.size(), size_t(parameters.GetValueBufferSize()));

        dynamic_array<uint8_t> overriding;
        parameters.PrepareOverridingValues(sheet, overriding);
        EXPECT_EQ(Words(overriding), example.overriding);
    }
}
} // namespace

TEST_F(GpuProgramParametersTest, ValueBlocksAreByteExact)
{
    const float three[3] = {1.5f, 2.5f, 3.5f};
    const float color[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    float matrix[16];
    for (int i = 0; i < 16; ++i)
        matrix[i] = float(i);
    std::vector<uint32_t> matrixWords;
    for (float value : matrix)
        matrixWords.push_back(F(value));

    const std::vector<Example> examples = {
        {"no parameters",
         [](GpuProgramParameters&, ShaderPropertySheet&) {},
         {kEnd, 0, kNoBuffer},
         {kEnd, 0, kNoBuffer}},
        {"a float array longer than its property",
         [&](GpuProgramParameters& p, ShaderPropertySheet& s)
         {
             p.AddVectorParam("_Weights", 0, 8, 0, 1, -1, nullptr);
             s.SetArrayValues(Name("_Weights"), kShaderPropFloat, three,
                              ShaderPropertySheet::ElementBytes(kShaderPropFloat), 3);
         },
         {8u << 16, F(1.5f), F(2.5f), F(3.5f), 0, 0, 0, 0, 0, kEnd, 0, kNoBuffer},
         {3u << 16, F(1.5f), F(2.5f), F(3.5f), kEnd, 0, kNoBuffer}},
        {"values in type order, a missing one zero-filled in the full buffer only",
         [&](GpuProgramParameters& p, ShaderPropertySheet& s)
         {
             p.AddMatrixParam("_Frame", 0, 0, 0, 4, 4, -1, nullptr);
             p.AddVectorParam("_Tint", 16, 0, 0, 4, -1, nullptr);
             p.AddVectorParam("_Missing", 32, 0, 0, 1, -1, nullptr);
             s.SetVectorValue(Name("_Tint"), color);
             s.SetMatrixValue(Name("_Frame"), matrix);
         },
         [&]
         {
             std::vector<uint32_t> w = {1u << 16 | 0, 0,       1u << 16 | 1, F(0.1f),
                                        F(0.2f),      F(0.3f), F(0.4f),      1u << 16 | 2};
             w.insert(w.end(), matrixWords.begin(), matrixWords.end());
             w.insert(w.end(), {kEnd, 0, kNoBuffer});
             return w;
         }(),
         [&]
         {
             std::vector<uint32_t> w = {1u << 16 | 1, F(0.1f), F(0.2f), F(0.3f), F(0.4f), 1u << 16 | 2};
             w.insert(w.end(), matrixWords.begin(), matrixWords.end());
             w.insert(w.end(), {kEnd, 0, kNoBuffer});
             return w;
         }()},
        {"an instancing buffer is filled only from per-draw sheets, a device buffer never",
         [&](GpuProgramParameters& p, ShaderPropertySheet& s)
         {
             const int32_t instancing = p.AddConstantBuffer("TessalyInstancing_Props", 64);
             p.AddVectorParam("_InstanceTint", 0, 2, 0, 4, instancing, nullptr);
             const int32_t device = p.AddConstantBuffer("DeviceGlobals", 16);
             p.GetConstantBuffers()[size_t(device)].kind = kConstantBufferDeviceSupplied;
             p.AddVectorParam("_DeviceValue", 0, 0, 0, 4, device, nullptr);
             s.SetArrayValues(Name("_InstanceTint"), kShaderPropVector, color,
                              ShaderPropertySheet::ElementBytes(kShaderPropVector), 1);
             s.SetVectorValue(Name("_DeviceValue"), color);
         },
         {kEnd, kEnd, kEnd, 0, kNoBuffer},
         {kEnd, 1u << 16, F(0.1f), F(0.2f), F(0.3f), F(0.4f), kEnd, kEnd, 0, kNoBuffer}},
    };

    ExpectExamples(examples);
}

TEST_F(GpuProgramParametersTest, TextureAndBufferEntriesAreByteExact)
{
    ExpectExamples({
        {"a 3D texture offered to a 2D and an any-dimension parameter",
         [&](GpuProgramParameters& p, ShaderPropertySheet& s)
         {
             p.AddTextureParam("_Volume2D", 0, -1, kTexDim2D, nullptr);
             p.AddTextureParam("_VolumeAny", 1, 3, 1, nullptr);
             s.SetTexture(Name("_Volume2D"), 77, kTexDim3D);
             s.SetTexture(Name("_VolumeAny"), 78, kTexDim3D);
         },
         {kEnd, 2, 0, uint32_t(-1), 502, 1, 3, 78, kNoBuffer},
         {kEnd, 1, 1, 3, 78, kNoBuffer}},
        {"buffers by their position in the program's list",
         [&](GpuProgramParameters& p, ShaderPropertySheet& s)
         {
             p.AddBufferParam("_Unbound", 0, -1, -1, nullptr);
             p.AddBufferParam("_Particles", 3, -1, -1, nullptr);
             s.SetBufferValue(Name("_Particles"), 4242);
         },
         {kEnd, 0, 0, 0, 1, 4242, kNoBuffer},
         {kEnd, 0, 1, 4242, kNoBuffer}},
    });
}

TEST_F(GpuProgramParametersTest, MakeReadyCountsAndSizesEveryBlock)
{
    GpuProgramParameters parameters;
    parameters.AddMatrixParam("_M", 0, 2, 0, 4, 4, -1, nullptr);
    parameters.AddVectorParam("_V", 0, 0, 0, 3, -1, nullptr);
    parameters.AddVectorParam("_S", 0, 0, 1, 1, -1, nullptr);
    const int32_t buffer = parameters.AddConstantBuffer("Globals", 32);
    parameters.AddVectorParam("_B", 0, 4, 0, 1, buffer, nullptr);
    parameters.AddTextureParam("_T", 0, -1, 2, nullptr);
    parameters.AddBufferParam("_Buf", 0, -1, -1, nullptr);
    parameters.MakeReady();

    EXPECT_EQ(parameters.GetFloatCount(), 1);
    EXPECT_EQ(parameters.GetVectorCount(), 1);
    EXPECT_EQ(parameters.GetMatrixCount(), 1);
    const auto& loose = parameters.GetValueParams();
    EXPECT_EQ(loose[0].name, Name("_S"));
    EXPECT_EQ(loose[1].name, Name("_V"));
    EXPECT_EQ(loose[2].name, Name("_M"));
    EXPECT_EQ(parameters.GetConstantBuffers()[0].floatCount, 1);
    EXPECT_EQ(parameters.GetConstantBuffers()[0].kind, kConstantBufferOrdinary);
    // Loose: 4 + (4+4) + (4+16) + (4+128); buffer: 4 + (4+16); 12 per texture, 20 per buffer, 8.
    EXPECT_EQ(parameters.GetValueBufferSize(), 164 + 24 + 12 + 20 + 8);

    // Growing into the reserved room does not move what the caller already wrote.
    dynamic_array<uint8_t> out;
    out.push_back(0xAB);
    parameters.PrepareValues(nullptr, nullptr, out, 0, nullptr, nullptr);
    EXPECT_EQ(out[0], 0xAB);
    EXPECT_LE(out.size(), 1u + size_t(parameters.GetValueBufferSize()));
}

TEST_F(GpuProgramParametersTest, BuildersKeepUsedNamesSortedAndLeaveBuiltinsOut)
{
    GpuProgramParameters parameters;
    GpuProgramParameters::UsedNames used;
    parameters.AddVectorParam("_Zeta", 0, 0, 0, 4, -1, &used);
    parameters.AddVectorParam("_Alpha", 1, 0, 0, 4, -1, &used);
    parameters.AddTextureParam("_Zeta", 0, -1, 2, &used);
    parameters.AddMatrixParam("glstate_matrix_mvp", 64, 0, 0, 4, 4, 2, kValueParamMatrix | kValueParamColumnVectors,
                              &used);
    parameters.AddTextureParam("white", 1, -1, 2, &used);

    const std::vector<int32_t> expected = []
    {
        std::vector<int32_t> names = {Name("_Zeta"), Name("_Alpha")};
        std::sort(names.begin(), names.end());
        return names;
    }();
    EXPECT_EQ(std::vector<int32_t>(used.begin(), used.end()), expected);
    EXPECT_EQ(parameters.GetValueParams().size(), 2u);
    const BuiltinMatrixParam& mvp = parameters.GetBuiltinMatrixParams().entries[0];
    EXPECT_EQ(mvp.index, 64);
    EXPECT_EQ(mvp.rowCount, 4);
    EXPECT_TRUE(mvp.packedAsVectors);
    EXPECT_TRUE(IsBuiltinPropertyName(parameters.GetTextureParams()[1].name));
}

TEST_F(GpuProgramParametersTest, PatchesRecordWhatCameFromTheSecondSheetAndDefaults)
{
    GpuProgramParameters parameters;
    parameters.AddVectorParam("_FromMaterial", 0, 0, 0, 4, -1, nullptr);
    parameters.AddVectorParam("_FromGlobals", 1, 3, 0, 4, -1, nullptr);
    parameters.AddVectorParam("_Nowhere", 2, 0, 0, 1, -1, nullptr);
    parameters.AddTextureParam("_GlobalTex", 4, 2, kTexDim2D, nullptr);
    parameters.AddTextureParam("_NoTex", 5, -1, kTexDim3D, nullptr);
    parameters.AddBufferParam("_NoBuffer", 7, -1, -1, nullptr);
    parameters.MakeReady();

    const float value[4] = {1, 2, 3, 4};
    ShaderPropertySheet material;
    material.SetVectorValue(Name("_FromMaterial"), value);
    material.SetVectorValue(Name("_FromGlobals"), value); // the material wins over the globals
    ShaderPropertySheet globals;
    globals.SetFloatValue(Name("_Unrelated"), 9.0f);
    globals.SetVectorValue(Name("_FromGlobals"), value);
    globals.SetTexture(Name("_GlobalTex"), 31, kTexDim2D);

    dynamic_array<uint8_t> out;
    ParameterPatchInfo patches;
    bool usedDefault = false;
    parameters.PrepareValues(nullptr, &globals, out, 1000, &patches, &usedDefault);
    EXPECT_TRUE(usedDefault);
    // Scalars first: _Nowhere (default, position 0); then the vectors _FromMaterial (missing), _FromGlobals.
    ASSERT_EQ(patches.patches[kPatchFloats].size(), 1u);
    EXPECT_EQ(patches.patches[kPatchFloats][0].sourceIndex, -1);
    EXPECT_EQ(patches.patches[kPatchFloats][0].offset, 1000 + 4);
    ASSERT_EQ(patches.patches[kPatchVectors].size(), 2u);
    const ParameterPatch& fromGlobals = patches.patches[kPatchVectors][1];
    EXPECT_EQ(fromGlobals.name, Name("_FromGlobals"));
    EXPECT_EQ(fromGlobals.sourceIndex, 0);
    EXPECT_EQ(fromGlobals.elementCount, 3);
    EXPECT_EQ(fromGlobals.offset, 1000 + 8 + 20 + 4);
    EXPECT_EQ(patches.counts[kPatchVectors], 1 + 3);
    ASSERT_EQ(patches.patches[kPatchTextures].size(), 1u);
    const ParameterPatch& texture = patches.patches[kPatchTextures][0];
    EXPECT_EQ(texture.unitIndex, 4);
    EXPECT_EQ(texture.samplerIndex, 2);
    EXPECT_EQ(texture.elementCount, 1);
    EXPECT_EQ(texture.sourceIndex, int32_t(globals.ValueOffsetAt(kShaderPropTexture, 0)));
    ASSERT_EQ(patches.patches[kPatchBuffers].size(), 1u);
    EXPECT_EQ(patches.patches[kPatchBuffers][0].sourceIndex, -1);

    // Values the material supplies are not patched.
    ParameterPatchInfo materialPatches;
    out.clear();
    parameters.PrepareValues(&material, &globals, out, 0, &materialPatches, nullptr);
    ASSERT_EQ(materialPatches.patches[kPatchVectors].size(), 0u);
}

TEST_F(GpuProgramParametersTest, NamesAreStableAndBuiltinsTagged)
{
    EXPECT_EQ(Name("<noninit>"), -1);
    EXPECT_EQ(Name("_SomeColor"), Name("_SomeColor"));
    EXPECT_NE(Name("_SomeColor"), Name("_OtherColor"));
    EXPECT_FALSE(IsBuiltinPropertyName(Name("_SomeColor")));
    FastPropertyName white;
    white.AssignFromName("white");
    EXPECT_EQ(white.BuiltinTag(), FastPropertyName::kBuiltinTextureTag);
    EXPECT_STREQ(white.GetName(), "white");
    FastPropertyName color;
    color.AssignFromName("_SomeColor");
    EXPECT_STREQ(color.GetName(), "_SomeColor");
}

TEST_F(GpuProgramParametersTest, PreparingIntoAReusedArrayAllocatesNothing)
{
    GpuProgramParameters parameters;
    parameters.AddVectorParam("_A", 0, 16, 0, 4, -1, nullptr);
    parameters.AddMatrixParam("_B", 0, 4, 0, 4, 4, -1, nullptr);
    parameters.AddTextureParam("_C", 0, -1, kTexDim2D, nullptr);
    parameters.AddBufferParam("_D", 0, -1, -1, nullptr);
    parameters.MakeReady();
    ShaderPropertySheet sheet;
    const float values[64] = {};
    sheet.SetArrayValues(Name("_A"), kShaderPropVector, values, ShaderPropertySheet::ElementBytes(kShaderPropVector),
                         16);
    sheet.SetTexture(Name("_C"), 5, kTexDim2D);

    dynamic_array<uint8_t> out;
    ParameterPatchInfo patches;
    for (auto& list : patches.patches)
        list.reserve(8);
    // The first draw grows the arrays to what one draw needs.
    parameters.PrepareValues(&sheet, &sheet, out, 0, &patches, nullptr);
    parameters.PrepareOverridingValues(sheet, out);
    const uint64_t before = AllocatorRegistryInstance().GetTotalAllocationCount();
    for (int draw = 0; draw < 100; ++draw)
    {
        out.clear();
        for (auto& list : patches.patches)
            list.clear();
        parameters.PrepareValues(nullptr, &sheet, out, 0, &patches, nullptr);
        parameters.PrepareOverridingValues(sheet, out);
    }
    EXPECT_EQ(AllocatorRegistryInstance().GetTotalAllocationCount(), before);
}

// A material property declared with a default ("white") and given no texture binds that built-in when
// it has the parameter's dimension; a built-in of another dimension leaves the search to the globals,
// then to the dimension's default.
TEST_F(GpuProgramParametersTest, ADeclaredPropertyWithoutItsTextureBindsItsNamedBuiltin)
{
    SelectRenderingAPIForTest(kRenderingAPIOpenGLES3);
    RegisterGfxDeviceFactory(kGfxRendererOpenGLES3x,
                             [](GfxDeviceRenderer r) -> GfxDevice* { return new TestGfxDevice(r); });
    ASSERT_NE(CreateGfxDevice(0), nullptr);
    BuiltinShaderParamValues& builtins = static_cast<GfxDeviceBase*>(GfxDeviceInstance())->GetBuiltinParamValues();
    FastPropertyName white;
    white.AssignFromName("white");
    FastPropertyName blackCube;
    blackCube.AssignFromName("blackCube");
    builtins.textures[white.BuiltinIndex()].words[0] = 900;
    builtins.textures[white.BuiltinIndex()].words[1] = kTexDim2D;
    builtins.textures[blackCube.BuiltinIndex()].words[0] = 901;
    builtins.textures[blackCube.BuiltinIndex()].words[1] = kTexDimCube;

    GpuProgramParameters parameters;
    parameters.AddTextureParam("_MainTex", 0, -1, kTexDim2D, nullptr);
    parameters.AddTextureParam("_Ramp", 1, -1, kTexDim2D, nullptr);
    parameters.AddTextureParam("_Plain", 2, -1, kTexDim2D, nullptr);
    parameters.MakeReady();
    ShaderPropertySheet material;
    const ShaderTextureDeclaration whiteDefault{kTexDim2D, "white"};
    const ShaderTextureDeclaration cubeDefault{kTexDim2D, "blackCube"};
    const ShaderTextureDeclaration noDefault{kTexDim2D, ""};
    material.AddTextureProperty(Name("_MainTex"), &whiteDefault);
    material.AddTextureProperty(Name("_Ramp"), &cubeDefault);
    material.AddTextureProperty(Name("_Plain"), &noDefault);
    ShaderPropertySheet globals;
    globals.SetTexture(Name("_Ramp"), 31, kTexDim2D);

    dynamic_array<uint8_t> out;
    parameters.PrepareValues(&material, &globals, out, 0, nullptr, nullptr);
    EXPECT_EQ(Words(out), (std::vector<uint32_t>{kEnd, 3, 0, uint32_t(-1), 900, 1, uint32_t(-1), 31, 2, uint32_t(-1),
                                                 502, kNoBuffer}));

    DestroyGfxDevice();
    RegisterGfxDeviceFactory(kGfxRendererOpenGLES3x, nullptr);
    SelectRenderingAPIForTest(kRenderingAPINone);
}
