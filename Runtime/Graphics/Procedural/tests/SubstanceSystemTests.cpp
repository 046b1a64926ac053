#include <gtest/gtest.h>

#include <thread>

#include "Platform/Substance/SubstanceKitLog.h"
#include "Runtime/Core/Services/SystemInfoService.h"
#include "Runtime/Graphics/Procedural/tests/SubstanceFixture.h"
#include "Runtime/Graphics/SubstanceSystemService.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Testing/LogCapture.h"

using namespace substancefixture;

namespace
{
class SubstanceSystemTest : public SubstanceFixture
{
};

TEST_F(SubstanceSystemTest, AMaterialIsLinkedComputedAndItsTexturesFilled)
{
    SubstanceArchive& package = Package();
    ProceduralTexture& solid = Output(10);
    ProceduralTexture& gradient = Output(11);
    ProceduralMaterial& material = Material(&package, {&solid, &gradient}, PackageInputs());
    EXPECT_EQ(material.GetPendingGenerations(), 1);
    EXPECT_TRUE(SubstanceSystemInstance()->IsBusy());
    RunUntilIdle();

    EXPECT_FALSE(material.GetData().IsBroken());
    EXPECT_NE(material.GetData().linkedData, nullptr);
    EXPECT_EQ(material.GetPendingGenerations(), 0);
    EXPECT_TRUE(solid.HasContent());
    EXPECT_EQ(solid.GetWidth(), 1);
    EXPECT_EQ(solid.GetOutputDesc().uploadState, kProceduralUploadGenerated);
    EXPECT_EQ(FirstPixel(solid), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(FirstPixel(gradient), (std::vector<uint8_t>{255, 0, 0, 255}));
}

TEST_F(SubstanceSystemTest, MemoryBudgetsGiveCoresTheirCodesAndLevelsTheirBytes)
{
    SubstanceArchive& package = Package();
    ProceduralMaterial& material = Material(&package, {&Output(10)}, PackageInputs());
    RunUntilIdle();
    ASSERT_NE(material.GetData().linkedData, nullptr);
    SubstanceLinkedData& linked = *material.GetData().linkedData;
    SubstanceSystem& system = *SubstanceSystemInstance();
    struct Case
    {
        int processors;
        SubstanceSystem::ProcessorUsage usage;
        int fullCores;
    };
    const Case kCases[] = {{6, SubstanceSystem::kProcessorUsageHalfCores, 3},
                           {1, SubstanceSystem::kProcessorUsageHalfCores, 1},
                           {6, SubstanceSystem::kProcessorUsageOneCore, 1},
                           {6, SubstanceSystem::kProcessorUsageAllCores, 32}};
    static int s_Processors = 0;
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << c.processors << " " << c.usage);
        s_Processors = c.processors;
        SetSystemProcessorCountProvider([] { return s_Processors; });
        system.SetProcessorUsage(c.usage);
        system.ApplyMemoryBudget(linked, true, false);
        const substance::MemoryBudget budget = substance::LastMemoryBudget();
        for (int core = 0; core < 32; ++core)
            EXPECT_EQ(budget.coreUsage[core], core < c.fullCores ? 9 : 1) << core;
        EXPECT_EQ(budget.bytes, 0x4000000u);
    }
    SetSystemProcessorCountProvider(nullptr);
    system.SetProcessorUsage(SubstanceSystem::kProcessorUsageAllCores);
    // The idle level starts beyond the table: one byte.
    system.ApplyMemoryBudget(linked, false, false);
    EXPECT_EQ(substance::LastMemoryBudget().bytes, 1u);
    // Raised past the table, the active budget stays the smallest.
    for (uint64_t expected : {0x8000000ull, 0x10000000ull, 0ull, 0x4000000ull})
    {
        system.ApplyMemoryBudget(linked, true, true);
        EXPECT_EQ(substance::LastMemoryBudget().bytes, expected);
    }
}

// The callers outside the module reach the system through the service the module's unit fills.
TEST_F(SubstanceSystemTest, WithoutASystemTheOutsideCallersDoNothing)
{
    SubstanceSystemService* service = GetSubstanceSystemService();
    ASSERT_NE(service, nullptr);
    DestroySubstanceSystem();
    service->Update(false);
    service->WaitForCompletion();
    service->ReloadProceduralMaterials(true, true);
    Texture::ReloadAll(true, true, false);
    EXPECT_FALSE(service->IsBusy());
    EXPECT_EQ(SubstanceSystemInstance(), nullptr);
    CreateSubstanceSystem();
}

TEST_F(SubstanceSystemTest, TwoRebuildsInAFrameMakeOneComputation)
{
    SubstanceArchive& package = Package();
    ProceduralTexture& solid = Output(10);
    ProceduralMaterial& material = Material(&package, {&solid}, PackageInputs());
    RunUntilIdle();
    const float green[4] = {0, 1, 0, 1};
    material.SetInputValue("tint", green);
    material.RequestRebuild();
    material.RequestRebuild();
    int computeJobs = 0;
    for (const SubstanceCommand& command : SubstanceSystemInstance()->GetPendingWorkerList())
        computeJobs += command.kind == kSubstanceComputeJob ? 1 : 0;
    EXPECT_EQ(computeJobs, 1);
    EXPECT_EQ(material.GetPendingGenerations(), 1);
    RunUntilIdle();
    EXPECT_EQ(material.GetPendingGenerations(), 0);
    EXPECT_EQ(FirstPixel(solid), (std::vector<uint8_t>{0, 255, 0, 255}));
}

TEST_F(SubstanceSystemTest, NothingChangedAnswersJobEmptyWithoutComputing)
{
    SubstanceArchive& package = Package();
    ProceduralTexture& solid = Output(10);
    ProceduralMaterial& material = Material(&package, {&solid}, PackageInputs(), 1, 0);
    RunUntilIdle();
    substance::TakeCallLog();
    material.RequestRebuild();
    RunUntilIdle();
    const std::vector<substance::Operation> log = substance::TakeCallLog();
    // The budget change computes with nothing queued; no outputs are queued.
    EXPECT_EQ(std::count(log.begin(), log.end(), substance::kOpQueueOutputs), 0);
    EXPECT_EQ(material.GetPendingGenerations(), 0);
}

// Results for 41 materials at once, each one 1 × 1 pixel.
TEST_F(SubstanceSystemTest, FortyBatchesAnUpdateLowestMaterialFirstTheFenceAfterTheLast)
{
    SubstanceSystem& system = *SubstanceSystemInstance();
    RunUntilIdle();
    std::vector<ProceduralMaterial*> materials;
    std::vector<ProceduralTexture*> textures;
    for (int i = 0; i < 41; ++i)
    {
        textures.push_back(&Output(10));
        materials.push_back(&Material(nullptr, {textures.back()}, {}, 0, 0));
    }
    system.LockMainThreadList();
    for (int i = 40; i >= 0; --i)
    {
        SubstanceCommand command;
        command.kind = kSubstanceOutputResult;
        command.materialInstanceID = materials[i]->GetInstanceID();
        command.textureInstanceID = textures[i]->GetInstanceID();
        command.result.pixels = SubstanceOnMalloc(4, 16);
        command.result.width = command.result.height = 1;
        command.result.mipCount = 1;
        system.PostToMainThread(command, false);
    }
    system.UnlockMainThreadList();

    system.Update(true);
    EXPECT_EQ(system.ResultBatchCount(), 1u);
    EXPECT_EQ(system.PendingOutputs(), 1);
    EXPECT_EQ(system.PendingFences(), 0);
    int32_t highest = materials[0]->GetInstanceID();
    for (ProceduralMaterial* material : materials)
        highest = std::max(highest, material->GetInstanceID());
    for (int i = 0; i < 41; ++i)
        EXPECT_EQ(textures[i]->HasContent(), materials[i]->GetInstanceID() != highest) << i;

    system.Update(true);
    EXPECT_EQ(system.ResultBatchCount(), 0u);
    EXPECT_EQ(system.PendingOutputs(), 0);
    EXPECT_EQ(system.PendingFences(), 1);
    RunUntilIdle();
    EXPECT_EQ(system.PendingFences(), 0);
}

TEST_F(SubstanceSystemTest, ResultsOfDestroyedMaterialsAndTexturesAreDropped)
{
    SubstanceSystem& system = *SubstanceSystemInstance();
    RunUntilIdle();
    ProceduralTexture& kept = Output(10);
    ProceduralTexture& lost = Output(11);
    ProceduralMaterial& live = Material(nullptr, {&kept, &lost}, {}, 0, 0);
    ProceduralTexture& orphan = Output(10);
    ProceduralMaterial& gone = Material(nullptr, {&orphan}, {}, 0, 0);
    const int32_t goneID = gone.GetInstanceID();
    const int32_t lostID = lost.GetInstanceID();
    Destroy(gone);
    Destroy(lost);

    system.LockMainThreadList();
    auto post = [&](int32_t material, int32_t texture)
    {
        SubstanceCommand command;
        command.kind = kSubstanceOutputResult;
        command.materialInstanceID = material;
        command.textureInstanceID = texture;
        command.result.pixels = SubstanceOnMalloc(4, 16);
        command.result.width = command.result.height = 1;
        command.result.mipCount = 1;
        system.PostToMainThread(command, false);
    };
    post(goneID, orphan.GetInstanceID());
    post(live.GetInstanceID(), kept.GetInstanceID());
    post(live.GetInstanceID(), lostID);
    system.UnlockMainThreadList();
    system.Update(true);
    EXPECT_EQ(system.PendingOutputs(), 0);
    EXPECT_TRUE(kept.HasContent());
    EXPECT_FALSE(orphan.HasContent());
    RunUntilIdle();
    EXPECT_FALSE(system.IsBusy());
}

TEST_F(SubstanceSystemTest, AMissingTextureInputIsOpaqueRedAnUnreadableOneIsReported)
{
    for (bool unreadable : {false, true})
    {
        SCOPED_TRACE(unreadable);
        SubstanceArchive& package = Package();
        ProceduralTexture& blend = Output(12);
        std::vector<SubstanceInput> inputs = PackageInputs();
        // A blue tint mixed not at all: the output is the image input.
        inputs[1].value.scalar[0] = 0;
        inputs[1].value.scalar[2] = 1;
        Texture2D* texture = unreadable ? &Make<Texture2D>() : nullptr;
        inputs[2].value.texture.instanceID = texture != nullptr ? texture->GetInstanceID() : 0;
        LogCapture log;
        ProceduralMaterial& material = Material(&package, {&blend}, inputs);
        RunUntilIdle();
        EXPECT_FALSE(material.GetData().IsBroken());
        EXPECT_EQ(FirstPixel(blend), (std::vector<uint8_t>{255, 0, 0, 255}));
        EXPECT_EQ(
            log.Count("ProceduralMaterial(Tiles): Unexpected error (Texture input is not in RAM), try a reimport"),
            unreadable ? 1 : 0);
        // The computation registered the material as a user of its handle: trimming frees its images.
        ASSERT_EQ(material.GetData().imageInputs.size(), 1u);
        EXPECT_FALSE(material.GetData().imageInputs[0].pixels.empty());
        SubstanceSystemInstance()->QueueSubstance(material, true);
        EXPECT_TRUE(material.GetData().imageInputs[0].pixels.empty());
        RunUntilIdle();
    }
}
} // namespace
