#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Archive/Procedural/ProceduralLinkerSetup.h"

namespace procedurallinkersetuptests
{
struct Expected
{
    uint32_t uid;
    int component;
    float levelMin, levelMax;
};

void ExpectChannels(const substance::ChannelMapping& mapping, const Expected (&expected)[4], uint32_t levelsApplied)
{
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(mapping.channels[i].sourceUID, expected[i].uid);
        EXPECT_EQ(mapping.channels[i].component, expected[i].component);
        EXPECT_EQ(mapping.channels[i].levelMin, expected[i].levelMin);
        EXPECT_EQ(mapping.channels[i].levelMax, expected[i].levelMax);
    }
    EXPECT_EQ(mapping.levelsApplied, levelsApplied);
}

ProceduralOutputDescriptor Descriptor(uint32_t uid, int kind, int textureFormat)
{
    ProceduralOutputDescriptor output;
    output.uid = {uid, uid};
    output.kind = kind;
    output.textureFormat = textureFormat;
    return output;
}

TEST(ProceduralLinkerSetup, SubstanceFormatCode_MapsTheCompressedFormats)
{
    const int cases[][2] = {{10, 1}, {12, 17}, {32, 7}, {33, 7}, {34, 11}, {4, 0}, {5, 0}, {31, 0}, {35, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(SubstanceFormatCode(c[0]), c[1]) << c[0];
}

TEST(ProceduralLinkerSetup, BuildChannelMapping_FollowsTheOutputKind)
{
    ExpectChannels(BuildChannelMapping(Descriptor(7, 3, 4)), {{7, 1, 1, 0}, {7, 1, 1, 0}, {7, 1, 1, 0}, {7, 0, 0, 1}},
                   1);
    ExpectChannels(BuildChannelMapping(Descriptor(7, 4, 4)), {{7, 0, 0, 1}, {7, 1, 1, 0}, {7, 2, 0, 1}, {7, 3, 0, 1}},
                   1);
    // Format 5 stores alpha first.
    ExpectChannels(BuildChannelMapping(Descriptor(7, 4, 5)), {{7, 3, 0, 1}, {7, 0, 0, 1}, {7, 1, 1, 0}, {7, 2, 0, 1}},
                   1);

    ProceduralOutputDescriptor plain = Descriptor(7, 0, 4);
    ExpectChannels(BuildChannelMapping(plain), {{7, 0, 0, 0}, {7, 1, 0, 0}, {7, 2, 0, 0}, {7, 3, 0, 0}}, 0);
    // An alpha source of UID 0 counts as none.
    plain.hasAlphaSource = true;
    ExpectChannels(BuildChannelMapping(plain), {{7, 0, 0, 0}, {7, 1, 0, 0}, {7, 2, 0, 0}, {7, 3, 0, 0}}, 0);
    plain.alphaSource = {8, 9};
    plain.alphaFlags[0] = 1;
    ExpectChannels(BuildChannelMapping(plain), {{7, 0, 0, 0}, {7, 1, 0, 0}, {7, 2, 0, 0}, {9, 0, 0, 0}}, 0);
    plain.alphaFlags[1] = 1;
    ExpectChannels(BuildChannelMapping(plain), {{7, 0, 0, 1}, {7, 1, 0, 1}, {7, 2, 0, 1}, {9, 0, 1, 0}}, 1);
}

TEST(ProceduralLinkerSetup, SetUpFormatsRenumbersOutputsAndSharesAlphaSourcesWithMaterials)
{
    substance::Linker linker;
    std::vector<ProceduralOutputDescriptor> outputs = {Descriptor(10, 0, 10), Descriptor(20, 0, 12)};
    outputs[0].handle = linker.DeclareOutput(10);
    outputs[1].handle = linker.DeclareOutput(20);
    outputs[1].hasAlphaSource = true;
    outputs[1].alphaSource = {10, 10};
    std::vector<ProceduralUIDSet> materials = {{10}, {20}};

    ASSERT_EQ(SetUpProceduralOutputFormats(linker, outputs, materials), substance::kErrorNone);
    EXPECT_EQ(outputs[0].previousUID, 10u);
    EXPECT_EQ(outputs[1].previousUID, 20u);
    const substance::Linker::Output* first = linker.FindOutput(outputs[0].uid.currentUID);
    const substance::Linker::Output* second = linker.FindOutput(outputs[1].uid.currentUID);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->formatCode, 1);
    EXPECT_EQ(second->formatCode, 17);
    EXPECT_EQ(second->mipmapMode, 2);
    EXPECT_EQ(second->mapping.channels[3].sourceUID, 10u);
    EXPECT_EQ(materials[0], (ProceduralUIDSet{10, outputs[1].uid.currentUID}));
    EXPECT_EQ(materials[1], (ProceduralUIDSet{20}));
}

TEST(ProceduralLinkerSetup, TheFirstLinkerErrorEndsTheSetUp)
{
    substance::Linker linker;
    std::vector<ProceduralOutputDescriptor> outputs = {Descriptor(10, 0, 4), Descriptor(20, 0, 4),
                                                       Descriptor(30, 0, 4)};
    outputs[0].handle = linker.DeclareOutput(10);
    outputs[1].handle = 99;
    outputs[2].handle = linker.DeclareOutput(30);
    EXPECT_EQ(SetUpProceduralOutputFormats(linker, outputs, {}), substance::kErrorInvalidHandle);
    EXPECT_NE(outputs[0].uid.currentUID, 10u);
    EXPECT_EQ(outputs[1].uid.currentUID, 20u);
    EXPECT_EQ(outputs[2].uid.currentUID, 30u);
    EXPECT_EQ(outputs[2].previousUID, 0u);
}

TEST(ProceduralLinkerSetup, CollisionsRenumberTheDescriptorsThroughTheLinker)
{
    std::vector<ProceduralOutputDescriptor> outputs = {Descriptor(1, 0, 4), Descriptor(1, 0, 4), Descriptor(2, 0, 4)};
    outputs[2].alphaSource = {1, 1};
    std::vector<ProceduralUIDPair> inputs = {{3, 3}, {3, 3}};
    ProceduralLinkerUIDs uids{outputs, inputs};

    substance::Linker linker;
    linker.SetCollisionCallback(OnProceduralUIDCollision, &uids);
    linker.DeclareOutput(1);
    linker.DeclareOutput(2);
    linker.DeclareOutput(1);
    linker.DeclareInput(3);

    // Every pair declared with the old UID follows it; the first input with it takes the new one.
    const uint32_t renumbered = outputs[0].uid.currentUID;
    EXPECT_NE(renumbered, 1u);
    EXPECT_EQ(outputs[1].uid.currentUID, renumbered);
    EXPECT_EQ(outputs[2].alphaSource.currentUID, renumbered);
    EXPECT_EQ(outputs[2].uid.currentUID, 2u);
    EXPECT_NE(inputs[0].currentUID, 3u);
    EXPECT_EQ(inputs[1].currentUID, 3u);

    OnProceduralUIDCollision(&uids, 2, 2, 50);
    EXPECT_EQ(outputs[2].uid.currentUID, 2u);
}
} // namespace procedurallinkersetuptests
