#include <gtest/gtest.h>

#include <algorithm>

#include "Platform/Substance/SubstanceKitLog.h"
#include "Runtime/Graphics/Procedural/tests/SubstanceFixture.h"
#include "Runtime/Testing/LogCapture.h"

using namespace substancefixture;
using substance::Operation;

namespace
{
class SubstanceLinkingTest : public SubstanceFixture
{
protected:
    void SetUp() override
    {
        SubstanceFixture::SetUp();
        RunUntilIdle();
        substance::ResetKitLog();
    }
    void TearDown() override
    {
        substance::ResetKitLog();
        SubstanceFixture::TearDown();
    }
    static int Calls(const std::vector<Operation>& log, Operation operation)
    {
        return static_cast<int>(std::count(log.begin(), log.end(), operation));
    }
};

TEST_F(SubstanceLinkingTest, EachKitFailureIsReportedBreaksTheJobsAndReleasesTheLinker)
{
    struct Case
    {
        Operation operation;
        substance::Error error;
        int skip;
        const char* message;
        bool linkerMade;
    };
    const Case kCases[] = {
        {substance::kOpLinkerContextCreate, substance::kErrorOutOfMemory, 0, "Failed to initialize substance linker",
         false},
        {substance::kOpLinkerContextSetCallback, substance::kErrorInvalidArgument, 0,
         "Failed to initialize substance linker", true},
        {substance::kOpLinkerHandleCreate, substance::kErrorOutOfMemory, 0, "Failed to initialize substance linker",
         true},
        {substance::kOpPushAssembly, substance::kErrorBadPackage, 0,
         "Failed to pack substance (substanceLinkerHandlePushAssemblyMemory)", true},
        {substance::kOpShuffleOutput, substance::kErrorUnsupportedFormat, 0,
         "Failed to pack substance (ShuffleOutputs, 3)", true},
        {substance::kOpSelectOutputs, substance::kErrorInvalidArgument, 0,
         "Failed to pack substances (substanceLinkerHandleSelectOutputs)", true},
        {substance::kOpSelectOutputs, substance::kErrorUnknownUID, 1,
         "Failed to pack substance (Substance_Linker_Select_Select, 4)", true},
        {substance::kOpLink, substance::kErrorOutOfMemory, 0, "Failed to pack substances (substanceLinkerHandleLink)",
         true},
        {substance::kOpHandleInit, substance::kErrorBadLinkedData, 0, "Failed to pack substances (substanceHandleInit)",
         true},
        {substance::kOpGetInputDesc, substance::kErrorInvalidArgument, 0,
         "Failed to pack substances (SubstanceInputDesc)", true},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.message);
        substance::ResetKitLog();
        substance::InjectFailure(c.operation, c.error, c.skip);
        LogCapture log;
        SubstanceArchive& package = Package();
        ProceduralTexture& solid = Output(10);
        ProceduralMaterial& material = Material(&package, {&solid}, PackageInputs());
        RunUntilIdle();
        EXPECT_EQ(log.Count(c.message), 1);
        EXPECT_TRUE(material.GetData().IsBroken());
        EXPECT_EQ(material.GetData().linkedData, nullptr);
        EXPECT_FALSE(solid.HasContent());
        const std::vector<Operation> calls = substance::TakeCallLog();
        EXPECT_EQ(Calls(calls, substance::kOpLinkerContextCreate),
                  Calls(calls, substance::kOpReleaseLinkerContext) + (c.linkerMade ? 0 : 1));
        EXPECT_EQ(Calls(calls, substance::kOpLinkerHandleCreate) -
                      (c.operation == substance::kOpLinkerHandleCreate ? 1 : 0),
                  Calls(calls, substance::kOpReleaseLinkerHandle));
        EXPECT_EQ(Calls(calls, substance::kOpHandleInit) - (c.operation == substance::kOpHandleInit ? 1 : 0),
                  Calls(calls, substance::kOpReleaseHandle));
    }
}

TEST_F(SubstanceLinkingTest, TwoMaterialsOfOnePrototypePushTwiceAndGetTheirOwnUIDs)
{
    SubstanceArchive& package = Package();
    ProceduralTexture& first = Output(10);
    ProceduralTexture& second = Output(10);
    std::vector<SubstanceInput> inputs = PackageInputs();
    ProceduralMaterial& a = Material(&package, {&first}, inputs);
    ProceduralMaterial& b = Material(&package, {&second}, inputs);
    RunUntilIdle();
    const std::vector<Operation> calls = substance::TakeCallLog();
    EXPECT_EQ(Calls(calls, substance::kOpPushAssembly), 2);
    EXPECT_EQ(Calls(calls, substance::kOpLink), 1);
    ASSERT_FALSE(a.GetData().IsBroken());
    ASSERT_FALSE(b.GetData().IsBroken());
    EXPECT_EQ(a.GetData().linkedData, b.GetData().linkedData);
    EXPECT_NE(a.GetData().outputs[0].sourceUID, b.GetData().outputs[0].sourceUID);
    EXPECT_NE(a.GetData().outputs[0].outputUID.linked, b.GetData().outputs[0].outputUID.linked);
    for (size_t i = 0; i < inputs.size(); ++i)
        EXPECT_NE(a.GetData().inputs[i].linkedUID, b.GetData().inputs[i].linkedUID) << i;
    EXPECT_TRUE(first.HasContent());
    EXPECT_TRUE(second.HasContent());
}

TEST_F(SubstanceLinkingTest, LinkedDataKeptInThePackageIsReusedWithoutLinking)
{
    SubstanceArchive& package = Package();
    ProceduralTexture& solid = Output(10);
    ProceduralMaterial& material = Material(&package, {&solid}, PackageInputs(), 1, 0x1000 | 0x80);
    RunUntilIdle();
    ASSERT_NE(material.GetData().linkedData, nullptr);
    EXPECT_TRUE(material.GetData().linkedData->dataNotOwned);
    EXPECT_EQ(Calls(substance::TakeCallLog(), substance::kOpLink), 1);

    material.ReleaseLinkedData();
    material.ResolveReferences();
    material.RequestRebuild();
    RunUntilIdle();
    ASSERT_NE(material.GetData().linkedData, nullptr);
    EXPECT_TRUE(material.GetData().linkedData->dataNotOwned);
    const std::vector<Operation> calls = substance::TakeCallLog();
    EXPECT_EQ(Calls(calls, substance::kOpLink), 0);
    EXPECT_EQ(Calls(calls, substance::kOpHandleInit), 1);
    EXPECT_TRUE(solid.HasContent());
}

TEST_F(SubstanceLinkingTest, ABakedMaterialIsNeverLinked)
{
    ProceduralTexture& solid = Output(10);
    ProceduralMaterial& material = Material(nullptr, {&solid}, PackageInputs(), 3);
    EXPECT_FALSE(material.GetData().IsBroken());
    SubstanceSystemInstance()->QueueForLinking(material);
    RunUntilIdle();
    EXPECT_EQ(Calls(substance::TakeCallLog(), substance::kOpPushAssembly), 0);
    EXPECT_FALSE(material.GetData().IsBroken());
    EXPECT_EQ(material.GetData().linkedData, nullptr);
}
} // namespace
