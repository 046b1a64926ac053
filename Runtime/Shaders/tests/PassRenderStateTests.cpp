#include <gtest/gtest.h>

#include <algorithm>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/Shaders/Glintwork/PassRenderState.h"
#include "Runtime/Shaders/tests/ShaderDeviceFixture.h"

using namespace Glintwork;

namespace
{
int32_t Name(const char* name)
{
    return FastPropertyName::IdFromName(name);
}

ValueOrProperty Bound(const char* name)
{
    return ValueOrProperty{0.0f, Name(name)};
}

ValueOrProperty Literal(float value)
{
    return ValueOrProperty{value, -1};
}

struct CullCase
{
    float value;
    int32_t cullMode;
};

TEST(PassRenderState, PropertyBoundNumbersAreTruncatedAndClamped)
{
    const CullCase cases[] = {{7.9f, 2}, {-1.0f, 0}, {1.9f, 1}, {0.5f, 0}};
    for (const CullCase& c : cases)
    {
        SCOPED_TRACE(c.value);
        ShaderPropertySheet local;
        local.SetFloatValue(Name("_Cull"), c.value);
        RenderStateValues values;
        values.cullMode = Bound("_Cull");
        EXPECT_EQ(ResolveRenderState(values, &local, nullptr).raster.cullMode, c.cullMode);
    }
}

TEST(PassRenderState, LiteralBlendValuesAreClampedAndUnusedTargetsKeepTheDefault)
{
    RenderStateValues values;
    for (BlendTargetValues& target : values.blend)
        target =
            BlendTargetValues{Literal(11), Literal(3), Literal(2), Literal(4), Literal(40), Literal(1), Literal(16)};
    values.depthCompare = Literal(9);
    values.depthWrite = Literal(0.5f);

    const ResolvedRenderState state = ResolveRenderState(values, nullptr, nullptr);
    const BlendTargetDesc& first = state.blend.targets[0];
    EXPECT_EQ(first.sourceColor, 10);
    EXPECT_EQ(first.writeMask, 15);
    EXPECT_EQ(first.colorOperation, 35);
    EXPECT_EQ(first.destinationColor, 3);
    EXPECT_EQ(state.blend.flags, 0u);
    for (int i = 1; i < kBlendTargetCount; ++i)
    {
        const BlendTargetDesc& t = state.blend.targets[i];
        const uint8_t seen[] = {t.writeMask,        t.sourceColor,    t.destinationColor, t.sourceAlpha,
                                t.destinationAlpha, t.colorOperation, t.alphaOperation};
        const uint8_t expected[] = {15, 1, 0, 1, 0, 0, 0};
        EXPECT_TRUE(std::equal(std::begin(seen), std::end(seen), std::begin(expected))) << "target " << i;
    }
    EXPECT_EQ(state.depth.function, 8);
    EXPECT_EQ(state.depth.write, 1) << "any value but 0 writes";

    values.separateBlend = 1;
    values.alphaToMask = Literal(1);
    const ResolvedRenderState separate = ResolveRenderState(values, nullptr, nullptr);
    EXPECT_EQ(separate.blend.targets[7].sourceColor, 10);
    EXPECT_EQ(separate.blend.flags, uint32_t(kBlendPerTarget | kBlendAlphaToCoverage));
}

struct StencilCase
{
    const char* what;
    bool bothSet;
    bool frontSet;
    bool backSet;
    float cull;
    bool enabled;
    uint8_t frontFunction;
    uint8_t backFunction;
};

TEST(PassRenderState, StencilFacesComeFromTheGroupsAndTheCullMode)
{
    // Both faces compare 3, front 4, back 5 when set; 8 is the untouched face.
    const StencilCase cases[] = {
        {"both alone, culling off", true, false, false, 0, true, 3, 3},
        {"both, culling front", true, true, true, 1, true, 4, 3},
        {"both, culling back", true, true, true, 2, true, 3, 5},
        {"front and back without both", false, true, true, 0, true, 4, 5},
        {"no group set", false, false, false, 0, false, 8, 8},
    };
    for (const StencilCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        RenderStateValues values;
        values.cullMode = Literal(c.cull);
        values.stencilReadMask = Literal(7);
        values.stencilWriteMask = Literal(9);
        if (c.bothSet)
            values.stencilBothFaces.compare = Literal(3);
        if (c.frontSet)
            values.stencilFront.compare = Literal(4);
        if (c.backSet)
            values.stencilBack.compare = Literal(5);
        const StencilStateDesc stencil = ResolveRenderState(values, nullptr, nullptr).stencil;
        EXPECT_EQ(stencil.enabled, c.enabled ? 1 : 0);
        EXPECT_EQ(stencil.front.function, c.frontFunction);
        EXPECT_EQ(stencil.back.function, c.backFunction);
        EXPECT_EQ(stencil.readMask, 7);
        EXPECT_EQ(stencil.writeMask, 9);
    }
}

TEST(PassRenderState, CollectingSkipsBuiltinsAndLiteralsAndReportsUndeclaredProperties)
{
    int32_t builtin = -1;
    ASSERT_TRUE(FindBuiltinVectorParam("_Time", &builtin));
    ShaderPropertySheet declared;
    declared.SetFloatValue(Name("_ZWrite"), 1.0f);
    dynamic_array<int32_t> ids;

    EXPECT_FALSE(CollectStateProperty(&declared, ids,
                                      ValueOrProperty{0, int32_t(FastPropertyName::kBuiltinVectorTag) | builtin}));
    EXPECT_FALSE(CollectStateProperty(&declared, ids, Literal(1)));
    EXPECT_TRUE(ids.empty());
    EXPECT_FALSE(CollectStateProperty(&declared, ids, Bound("_ZWrite")));
    EXPECT_TRUE(CollectStateProperty(&declared, ids, Bound("_Undeclared")));
    EXPECT_TRUE(CollectStateProperty(&declared, ids, Bound("_Undeclared")));
    ASSERT_EQ(ids.size(), 2u) << "no duplicates";
    EXPECT_EQ(ids[0], Name("_ZWrite"));
}

using PassRenderStateApply = ShaderDeviceTest;

TEST_F(PassRenderStateApply, TheStencilStateIsSetOnlyWhileTheContextAsksForIt)
{
    RenderStateValues values;
    values.cullMode = Bound("_Cull");
    values.stencilReference = Bound("_Ref");
    Global().properties.SetFloatValue(Name("_Cull"), 1.0f);
    Global().properties.SetFloatValue(Name("_Ref"), 6.7f);
    const DeviceStateEntry entry = MakeDeviceStateEntry(*device, values, nullptr, &Global().properties);
    EXPECT_EQ(PassRecordingDevice::DescOf<RasterStateDesc>(entry.raster).cullMode, 1);
    EXPECT_EQ(entry.blend, MakeDeviceStateEntry(*device, values, nullptr, &Global().properties).blend)
        << "the device caches states by description";

    ApplyDeviceStateEntry(*device, Global(), nullptr, entry, values.stencilReference);
    EXPECT_EQ(device->raster, entry.raster);
    EXPECT_EQ(device->blend, entry.blend);
    EXPECT_EQ(device->depth, entry.depth);
    EXPECT_EQ(device->stencil, entry.stencil);
    EXPECT_EQ(device->stencilReference, 6);

    Global().renderLoopFlag = 0;
    ShaderPropertySheet local;
    local.SetFloatValue(Name("_Ref"), 3.0f);
    ApplyDeviceStateEntry(*device, Global(), &local, entry, values.stencilReference);
    EXPECT_EQ(device->stencilStateSets, 1);
    EXPECT_EQ(device->storedStencilReference, 3) << "the local sheet wins";
}
} // namespace
