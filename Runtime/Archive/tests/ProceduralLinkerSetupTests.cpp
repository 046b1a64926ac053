#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Archive/Procedural/ProceduralLinkerSetup.h"

namespace procedurallinkersetuptests
{
struct Expected
{
    uint32_t uid;
    uint32_t channel;
    float low, high;
};

void ExpectChannels(const substance::ChannelShuffle& shuffle, const Expected (&expected)[4], uint32_t levelsEnabled)
{
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(shuffle.channels[i].sourceUID, expected[i].uid);
        EXPECT_EQ(shuffle.channels[i].sourceChannel, expected[i].channel);
        EXPECT_EQ(shuffle.channels[i].levelLow, expected[i].low);
        EXPECT_EQ(shuffle.channels[i].levelHigh, expected[i].high);
    }
    EXPECT_EQ(shuffle.levelsEnabled, levelsEnabled);
}

ProceduralLinkerOutput Output(uint32_t uid, int usage, int requestedFormat)
{
    ProceduralLinkerOutput output;
    output.outputUID = {uid, uid};
    output.usage = usage;
    output.requestedTextureFormat = requestedFormat;
    return output;
}

TEST(ProceduralLinkerSetup, SubstanceFormatCode_MapsTheCompressedFormats)
{
    const int cases[][2] = {{10, 1}, {12, 17}, {32, 7}, {33, 7}, {34, 11}, {4, 0}, {5, 0}, {31, 0}, {35, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(SubstanceFormatCode(c[0]), c[1]) << c[0];
}

TEST(ProceduralLinkerSetup, BuildChannelShuffle_FollowsTheUsageAndAlphaSource)
{
    ExpectChannels(BuildChannelShuffle(Output(7, 3, 4)), {{7, 1, 1, 0}, {7, 1, 1, 0}, {7, 1, 1, 0}, {7, 0, 0, 1}}, 1);
    ExpectChannels(BuildChannelShuffle(Output(7, 4, 4)), {{7, 0, 0, 1}, {7, 1, 1, 0}, {7, 2, 0, 1}, {7, 3, 0, 1}}, 1);
    // Format 5 lies alpha first.
    ExpectChannels(BuildChannelShuffle(Output(7, 4, 5)), {{7, 3, 0, 1}, {7, 0, 0, 1}, {7, 1, 1, 0}, {7, 2, 0, 1}}, 1);

    ProceduralLinkerOutput plain = Output(7, 0, 4);
    plain.alphaSourceIsGrayscale = false;
    ExpectChannels(BuildChannelShuffle(plain), {{7, 0, 0, 0}, {7, 1, 0, 0}, {7, 2, 0, 0}, {7, 3, 0, 0}}, 0);
    // An alpha source whose linked UID is 0 takes alpha from the output itself.
    plain.alphaSource = 2;
    ExpectChannels(BuildChannelShuffle(plain), {{7, 0, 0, 0}, {7, 1, 0, 0}, {7, 2, 0, 0}, {7, 3, 0, 0}}, 0);
    plain.alphaSourceUID = {9, 8};
    plain.alphaSourceIsGrayscale = true;
    ExpectChannels(BuildChannelShuffle(plain), {{7, 0, 0, 0}, {7, 1, 0, 0}, {7, 2, 0, 0}, {9, 0, 0, 0}}, 0);
    plain.alphaSourceIsInverted = true;
    ExpectChannels(BuildChannelShuffle(plain), {{7, 0, 0, 1}, {7, 1, 0, 1}, {7, 2, 0, 1}, {9, 0, 1, 0}}, 1);
}

const char kPackage[] = "substance-package 1\n"
                        "graph Crate\n"
                        "input 3 tint 3 1 1 1 1\n"
                        "output 10 solid tint\n"
                        "output 20 gradient tint #000000ff\n"
                        "end\n";

class ProceduralLinking : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(substance::LinkerContextCreate(substance::kContextVersion, substance::kLinkerTarget, &m_Context), 0);
        ASSERT_EQ(substance::LinkerContextSetCallback(m_Context, substance::kCallbackUidCollision, OnLinkerUidCollision,
                                                      &m_UserValue),
                  0);
        ASSERT_EQ(substance::LinkerHandleCreate(m_Context, &m_Linker), 0);
    }
    void TearDown() override
    {
        SetCurrentLinkerJob(nullptr);
        substance::LinkerHandleRelease(m_Linker);
        substance::LinkerContextRelease(m_Context);
    }
    int Push() { return substance::substanceLinkerHandlePushAssemblyMemory(m_Linker, kPackage, std::strlen(kPackage)); }

    substance::LinkerContext* m_Context = nullptr;
    substance::LinkerHandle* m_Linker = nullptr;
    int m_UserValue = 0;
};

TEST_F(ProceduralLinking, ShuffleOutputsRenumbersAndSharesAlphaSourcesWithInputs)
{
    ASSERT_EQ(Push(), 0);
    std::vector<ProceduralLinkerOutput> outputs = {Output(10, 0, 4), Output(20, 0, 4)};
    outputs[1].alphaSource = 1;
    outputs[1].alphaSourceUID = {10, 10};
    ProceduralUIDSet altersFirst = {10};
    ProceduralUIDSet altersOther = {30};
    ProceduralUIDSet* const inputs[] = {&altersFirst, &altersOther};

    ASSERT_EQ(ShuffleOutputs(m_Linker, outputs, inputs), 0);
    EXPECT_EQ(outputs[0].sourceUID, 10u);
    EXPECT_EQ(outputs[1].sourceUID, 20u);
    EXPECT_NE(outputs[0].outputUID.linked, 10u);
    EXPECT_NE(outputs[1].outputUID.linked, outputs[0].outputUID.linked);
    EXPECT_EQ(outputs[1].outputUID.package, 20u);
    EXPECT_EQ(altersFirst, (ProceduralUIDSet{10, 20}));
    EXPECT_EQ(altersOther, (ProceduralUIDSet{30}));
    EXPECT_EQ(
        substance::substanceLinkerHandleSelectOutputs(m_Linker, substance::kSelectAdd, outputs[1].outputUID.linked), 0);
}

TEST_F(ProceduralLinking, TheFirstKitErrorEndsTheShuffles)
{
    ASSERT_EQ(Push(), 0);
    // The kit makes no compressed format.
    std::vector<ProceduralLinkerOutput> outputs = {Output(10, 0, 4), Output(20, 0, 10), Output(10, 0, 4)};
    EXPECT_EQ(ShuffleOutputs(m_Linker, outputs, {}), substance::kErrorUnsupportedFormat);
    EXPECT_NE(outputs[0].outputUID.linked, 10u);
    EXPECT_EQ(outputs[1].outputUID.linked, 20u);
    EXPECT_EQ(outputs[2].outputUID.linked, 10u);
    EXPECT_EQ(outputs[2].sourceUID, 0u);
}

TEST_F(ProceduralLinking, CollisionsRenumberTheCurrentJob)
{
    ASSERT_EQ(Push(), 0);
    std::vector<ProceduralLinkerOutput> outputs = {Output(10, 0, 4), Output(20, 0, 4)};
    outputs[1].alphaSourceUID = {10, 10};
    std::vector<ProceduralUIDPair> inputs = {{3, 3}, {3, 3}};
    ProceduralLinkerJob job{outputs, inputs};
    SetCurrentLinkerJob(&job);
    ASSERT_EQ(Push(), 0);

    EXPECT_NE(outputs[0].outputUID.linked, 10u);
    EXPECT_NE(outputs[1].outputUID.linked, 20u);
    EXPECT_EQ(outputs[1].alphaSourceUID.linked, outputs[0].outputUID.linked);
    EXPECT_EQ(outputs[0].outputUID.package, 10u);
    // Only the first input declared with the old UID takes the new one.
    EXPECT_NE(inputs[0].linked, 3u);
    EXPECT_EQ(inputs[1].linked, 3u);

    EXPECT_EQ(OnLinkerUidCollision(&m_UserValue, 2, 20, 50), &m_UserValue);
    EXPECT_NE(outputs[1].outputUID.linked, 50u);
}
} // namespace procedurallinkersetuptests
