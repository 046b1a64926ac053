#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "Platform/Substance/SubstanceLinker.h"

namespace substancelinkertests
{
using Collision = std::tuple<int, uint32_t, uint32_t>;

void Record(void* userData, int kind, uint32_t oldUID, uint32_t newUID)
{
    static_cast<std::vector<Collision>*>(userData)->emplace_back(kind, oldUID, newUID);
}

TEST(SubstanceLinker, ATakenIdentifierIsRenumberedAndReported)
{
    substance::Linker linker;
    std::vector<Collision> collisions;
    linker.SetCollisionCallback(Record, &collisions);
    linker.DeclareOutput(1);
    linker.DeclareOutput(2);
    const substance::OutputHandle second = linker.DeclareOutput(1);
    linker.DeclareInput(2);
    linker.DeclareInput(9);

    ASSERT_EQ(collisions.size(), 2u);
    const auto [outputKind, outputOld, outputNew] = collisions[0];
    EXPECT_EQ(outputKind, substance::kCollisionOutput);
    EXPECT_EQ(outputOld, 1u);
    EXPECT_NE(outputNew, 1u);
    EXPECT_NE(outputNew, 2u);
    const auto [inputKind, inputOld, inputNew] = collisions[1];
    EXPECT_EQ(inputKind, substance::kCollisionInput);
    EXPECT_EQ(inputOld, 2u);
    EXPECT_NE(inputNew, outputNew);

    // The renumbered output is reachable under its new identifier.
    substance::ChannelMapping mapping;
    for (substance::ChannelSource& channel : mapping.channels)
        channel.sourceUID = outputNew;
    uint32_t formatted = 0;
    EXPECT_EQ(linker.SetOutputFormat(second, 0, 2, mapping, formatted), substance::kErrorNone);
}

TEST(SubstanceLinker, SetOutputFormat_DerivesAFreshOutputOrRefusesBadRequests)
{
    substance::Linker linker;
    const substance::OutputHandle handle = linker.DeclareOutput(5);
    substance::ChannelMapping valid;
    for (int i = 0; i < 4; ++i)
        valid.channels[i] = {5, i, 0.0f, 1.0f};
    valid.levelsApplied = 1;

    uint32_t uid = 0;
    ASSERT_EQ(linker.SetOutputFormat(handle, 17, 2, valid, uid), substance::kErrorNone);
    EXPECT_NE(uid, 5u);
    const substance::Linker::Output* output = linker.FindOutput(uid);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->formatCode, 17);
    EXPECT_EQ(output->mipmapMode, 2);
    EXPECT_EQ(output->mapping.channels[3].component, 3);
    EXPECT_EQ(output->mapping.levelsApplied, 1u);

    substance::ChannelMapping unknownSource = valid;
    unknownSource.channels[2].sourceUID = 77;
    substance::ChannelMapping badComponent = valid;
    badComponent.channels[1].component = 4;
    const struct
    {
        substance::OutputHandle handle;
        int format;
        const substance::ChannelMapping& mapping;
        substance::Error expected;
    } refused[] = {
        {handle + 9, 0, valid, substance::kErrorInvalidHandle},
        {handle, 3, valid, substance::kErrorUnsupportedFormat},
        {handle, 0, unknownSource, substance::kErrorInvalidMapping},
        {handle, 0, badComponent, substance::kErrorInvalidMapping},
    };
    for (const auto& c : refused)
    {
        uint32_t untouched = 1234;
        EXPECT_EQ(linker.SetOutputFormat(c.handle, c.format, 2, c.mapping, untouched), c.expected);
        EXPECT_EQ(untouched, 1234u);
    }
}
} // namespace substancelinkertests
