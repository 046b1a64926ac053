#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Shaders/Glintwork/Program.h"
#include "Runtime/Shaders/Serialized/SerializedPass.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/ShaderTagRegistry.h"
#include "Runtime/Shaders/UsePassName.h"
#include "Runtime/Shaders/tests/ShaderDeviceFixture.h"
#include "Runtime/Shaders/tests/ShaderVariantFixture.h"
#include "Runtime/Testing/LogCapture.h"

using namespace Glintwork;
using namespace shadervariantfixture;

namespace
{
void Tag(SerializedTagMap& tags, const char* name, const char* value)
{
    tags.AddStoredPairs({SerializedTagMap::StringPair{name, value}});
}

class ShaderPassTest : public ShaderDeviceTest
{
protected:
    void TearDown() override
    {
        for (ShaderPass* pass : m_Passes)
            pass->Release();
        m_Passes.clear();
        ShaderDeviceTest::TearDown();
    }

    // A pass with a vertex and a fragment program, their variants as given.
    static SerializedPass Serialized(const std::vector<VariantSpec>& vertex, const std::vector<VariantSpec>& fragment)
    {
        SerializedPass serialized;
        serialized.m_State.m_Name = "MAIN";
        serialized.m_ProgramMask = (1u << kShaderStageVertex) | (1u << kShaderStageFragment);
        serialized.m_Programs[kShaderStageVertex] = SerializedVariants(vertex, kGLESProgramType);
        serialized.m_Programs[kShaderStageFragment] = SerializedVariants(fragment, kGLESProgramType);
        return serialized;
    }
    static SerializedPass Simple() { return Serialized({{Keys({}), "ok"}}, {{Keys({}), "ok"}}); }

    ShaderPass& Normal(const SerializedPass& serialized)
    {
        ShaderPass* pass = ShaderPass::CreateNormal(serialized, nullptr);
        EXPECT_NE(pass, nullptr);
        m_Passes.push_back(pass);
        return *pass;
    }

    std::vector<ShaderPass*> m_Passes;
};

TEST_F(ShaderPassTest, ApplyingBindsTheChosenVariantsAndTheCachedState)
{
    const KeywordBitSet fog = Keys({"FOG_LINEAR"});
    SerializedPass serialized = Serialized({{Keys({}), "ok"}, {fog, "bad"}}, {{Keys({}), "ok"}});
    serialized.m_State.culling.name.index = FastPropertyName::IdFromName("_PassCull");
    serialized.m_State.stencilRef.val = 5.0f;
    ShaderPass& pass = Normal(serialized);
    EXPECT_EQ(pass.GetState().GetDeviceStates().size(), 1u) << "the default entry is made with the pass";

    ShaderPropertySheet material;
    material.SetFloatValue(FastPropertyName::IdFromName("_PassCull"), 1.0f);
    EXPECT_TRUE(pass.EnsureStateEntry(7, &material, &Global().properties));
    EXPECT_FALSE(pass.EnsureStateEntry(7, &material, &Global().properties));

    Global().keywords = fog;
    SubProgram* chosen[kShaderStageCount];
    const SubProgram* vertex = pass.Apply(7, &material, Global(), nullptr, nullptr, chosen);
    ASSERT_NE(vertex, nullptr);
    EXPECT_EQ(vertex, chosen[kShaderStageVertex]);
    EXPECT_TRUE(vertex->GetKeywords().IsEmpty()) << "the fog variant does not run: the next best draws";
    EXPECT_EQ(pass.GetState().GetProgram(kShaderStageVertex)->GetSubProgramCount(), 1u);
    EXPECT_EQ(device->boundPrograms[kShaderStageVertex], vertex->GetGpuProgram());
    EXPECT_EQ(device->boundPrograms[kShaderStageFragment], chosen[kShaderStageFragment]->GetGpuProgram());
    EXPECT_EQ(PassRecordingDevice::DescOf<RasterStateDesc>(device->raster).cullMode, 1);
    EXPECT_EQ(device->stencilReference, 5);

    const uint32_t fogHash = ShaderPass::HashProgramInputs(pass.GetState(), fog, &material, nullptr);
    EXPECT_EQ(fogHash, ShaderPass::HashProgramInputs(pass.GetState(), fog, &material, nullptr));
    EXPECT_NE(fogHash, ShaderPass::HashProgramInputs(pass.GetState(), KeywordBitSet(), &material, nullptr));

    pass.Apply(99, &material, Global(), nullptr, nullptr, nullptr);
    EXPECT_EQ(PassRecordingDevice::DescOf<RasterStateDesc>(device->raster).cullMode, 0)
        << "an unknown key takes the default entry, resolved without the material";
}

TEST_F(ShaderPassTest, StateBoundToUndeclaredPropertiesResolvesAtEveryApplication)
{
    SerializedPass serialized = Simple();
    serialized.m_State.culling.name.index = FastPropertyName::IdFromName("_UndeclaredCull");
    ShaderPass& pass = Normal(serialized);
    ShaderPropertySheet declared;
    dynamic_array<int32_t> shaderIds;
    pass.CollectStateProperties(&declared, shaderIds);
    EXPECT_TRUE(pass.GetState().DependsOnUndeclaredProperties());
    ASSERT_EQ(shaderIds.size(), 1u);

    ShaderPropertySheet material;
    for (float cull : {2.0f, 1.0f})
    {
        material.SetFloatValue(FastPropertyName::IdFromName("_UndeclaredCull"), cull);
        pass.Apply(0, &material, Global(), nullptr, nullptr, nullptr);
        EXPECT_EQ(PassRecordingDevice::DescOf<RasterStateDesc>(device->raster).cullMode, int32_t(cull));
    }
    EXPECT_NE(ShaderPass::HashStateValues(pass.GetState().GetStatePropertyIds(), &material, nullptr),
              ShaderPass::HashStateValues(pass.GetState().GetStatePropertyIds(), nullptr, nullptr));
    EXPECT_EQ(ShaderPass::HashStateValues(dynamic_array<int32_t>(), &material, nullptr), 0u);
}

TEST_F(ShaderPassTest, ASteadyPassApplicationAllocatesNothing)
{
    ShaderPass& pass = Normal(Simple());
    ShaderPropertySheet material;
    material.SetFloatValue(FastPropertyName::IdFromName("_Anything"), 1.0f);
    // The first application makes the programs and grows the value scratch.
    pass.Apply(0, &material, Global(), nullptr, nullptr, nullptr);
    const uint64_t before = AllocatorRegistryInstance().GetTotalAllocationCount();
    for (int draw = 0; draw < 100; ++draw)
        pass.Apply(0, &material, Global(), nullptr, nullptr, nullptr);
    EXPECT_EQ(AllocatorRegistryInstance().GetTotalAllocationCount(), before);
}

struct LightModeCase
{
    const char* lightMode;
    const char* requireOptions;
    int32_t expected;
    uint32_t flags;
    const char* error;
};

TEST_F(ShaderPassTest, LightModesAndTheirFlagsParseFromTheTags)
{
    const LightModeCase cases[] = {
        {"forwardadd", nullptr, kLightModeForwardAdd, 0, nullptr},
        {"Forward", nullptr, kLightModeAlways, 0, "Invalid lightMode: Forward"},
        {"ShadowCaster", "SoftVegetation", kLightModeShadowCaster, kLightModeFlagSoftVegetation, nullptr},
        {nullptr, "NoSoftVegetationHere", kLightModeAlways, kLightModeFlagSoftVegetation, nullptr},
    };
    for (const LightModeCase& c : cases)
    {
        SCOPED_TRACE(c.lightMode != nullptr ? c.lightMode : "none");
        SerializedPass serialized = Simple();
        if (c.lightMode != nullptr)
            Tag(serialized.m_State.m_Tags, "LightMode", c.lightMode);
        if (c.requireOptions != nullptr)
            Tag(serialized.m_State.m_Tags, "RequireOptions", c.requireOptions);
        ShaderPass& pass = Normal(serialized);
        LogCapture log;
        pass.ParseLightMode();
        EXPECT_EQ(pass.GetState().lightMode, c.expected);
        EXPECT_EQ(pass.GetState().lightModeFlags, c.flags);
        EXPECT_EQ(log.Entries().size(), c.error != nullptr ? 1u : 0u);
        if (c.error != nullptr)
        {
            EXPECT_EQ(log.Count(c.error), 1);
        }
    }
}

TEST_F(ShaderPassTest, BuildingAdjustsShadowCasterOffsetsAndLitPassesWithoutTags)
{
    struct Case
    {
        float factor;
        float units;
        float expectedFactor;
        float expectedUnits;
    } const cases[] = {{1, 1, 0, 0}, {1, 2, 1, 2}};
    for (const Case& c : cases)
    {
        SerializedPass serialized = Simple();
        Tag(serialized.m_State.m_Tags, "LightMode", "ShadowCaster");
        serialized.m_State.offsetFactor.val = c.factor;
        serialized.m_State.offsetUnits.val = c.units;
        const RenderStateValues& values = Normal(serialized).GetState().GetRenderState();
        EXPECT_EQ(values.slopeScaledDepthBias.value, c.expectedFactor);
        EXPECT_EQ(values.depthBias.value, c.expectedUnits);
    }

    SerializedPass deferred = Simple();
    Tag(deferred.m_State.m_Tags, "LightMode", "deferred");
    EXPECT_EQ(ShaderPass::CreateNormal(deferred, nullptr), nullptr) << "no device here shades deferred";

    SerializedPass lit = Simple();
    lit.m_State.lighting = true;
    ShaderPass& pass = Normal(lit);
    ASSERT_EQ(pass.GetTags().count(kShaderTagLightMode), 1u);
    EXPECT_EQ(pass.GetTags().at(kShaderTagLightMode), kShaderTagVertex);
}

TEST_F(ShaderPassTest, SupportNeedsBothStagesAndBlendingTheDeviceHas)
{
    GraphicsCaps& caps = *GraphicsCapsInstance();
    caps.hasSeparateAlphaBlend = true;
    caps.hasBlendSubtract = false;
    caps.hasBlendMinMax = true;
    EXPECT_TRUE(Normal(Simple()).IsSupported("Tiny"));

    SerializedPass noFragment = Simple();
    noFragment.m_ProgramMask = 1u << kShaderStageVertex;
    LogCapture log;
    EXPECT_FALSE(Normal(noFragment).IsSupported("Tiny"));

    struct BlendCase
    {
        float operation;
        bool supported;
    } const cases[] = {{1, false}, {3, true}, {7, false}, {21, false}};
    for (const BlendCase& c : cases)
    {
        SCOPED_TRACE(c.operation);
        SerializedPass serialized = Simple();
        serialized.m_State.rtBlend[0].blendOp.val = c.operation;
        serialized.m_State.rtBlend[0].blendOpAlpha.val = c.operation;
        EXPECT_EQ(Normal(serialized).IsSupported("Tiny"), c.supported);
    }
}

TEST(UsePassName, TheLastSlashSplitsTheShaderFromThePass)
{
    UsePassName name;
    ASSERT_TRUE(UsePassName::Split("Nature/Leaves/BASE", name));
    EXPECT_EQ(name.shaderName, "Nature/Leaves");
    EXPECT_EQ(name.passName, "BASE");
    EXPECT_FALSE(UsePassName::Split("NoSlash", name));
    EXPECT_FALSE(UsePassName::Split("/BASE", name));

    const EngineString longest(UsePassName::kMaxShaderNameLength, 'S');
    EXPECT_TRUE(UsePassName::Split(longest + "/P", name));
    EXPECT_EQ(name.shaderName.size(), UsePassName::kMaxShaderNameLength);
    EXPECT_FALSE(UsePassName::Split(longest + "S/P", name)) << "a longer shader name names no shader";
}
} // namespace
