#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "Runtime/Graphics/Procedural/ProceduralMaterial.h"
#include "Runtime/Graphics/Procedural/SubstanceArchive.h"
#include "Runtime/Graphics/Procedural/SubstanceSystem.h"
#include "Runtime/Graphics/SubstanceSystemService.h"
#include "Runtime/Player/PlayerLoop.h"

namespace
{
// One solid output (10) of the colour "tint", one pixel large.
const char kPackage[] = "substance-package 1\n"
                        "graph Tiles\n"
                        "input 1 $outputsize 8 0 0\n"
                        "input 2 tint 3 1 0 0 1\n"
                        "output 10 solid tint\n"
                        "end\n";

template <class T> T* Produce()
{
    return static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
}

SubstanceInput Input(const char* name, uint32_t uid, int32_t internalType, uint32_t index)
{
    SubstanceInput input;
    input.name = name;
    input.internalType = internalType;
    input.internalIdentifier = uid;
    input.internalIndex = index;
    input.alteredTexturesUID = {10};
    return input;
}

std::vector<uint8_t> FirstPixel(const ProceduralTexture& texture)
{
    const std::vector<uint8_t>& data = texture.GetBakedData();
    return data.size() >= 4 ? std::vector<uint8_t>(data.begin(), data.begin() + 4) : std::vector<uint8_t>();
}

class ProceduralMaterialStepTest : public testing::Test
{
protected:
    void SetUp() override
    {
        PlayerLoopStepTable saved = GetPlayerLoopStepTable();
        GetPlayerLoopStepTable() = PlayerLoopStepTable();
        RegisterPlayerLoopSteps();
        m_Step = GetPlayerLoopStepTable().steps[kProceduralMaterialSlot];
        GetPlayerLoopStepTable() = saved;
    }

    void TearDown() override
    {
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            Object::DestroyAndFree(*it);
        RunStepsUntilIdle();
        DestroySubstanceSystem();
    }

    // The step is the only thing that moves the system on here.
    void RunStepsUntilIdle()
    {
        SubstanceSystemService* substance = GetSubstanceSystemService();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (substance->IsBusy() && std::chrono::steady_clock::now() < deadline)
        {
            m_Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_FALSE(substance->IsBusy());
    }

    template <class T> T& Make()
    {
        m_Objects.push_back(Produce<T>());
        return *static_cast<T*>(m_Objects.back());
    }

    PlayerLoopStep m_Step = nullptr;
    std::vector<Object*> m_Objects;
};

TEST_F(ProceduralMaterialStepTest, TheLoopStepLinksComputesAndUploadsARequestedRebuild)
{
    ASSERT_NE(m_Step, nullptr);
    ASSERT_NE(GetSubstanceSystemService(), nullptr);
    EXPECT_EQ(SubstanceSystemInstance(), nullptr);

    SubstanceArchive& package = Make<SubstanceArchive>();
    package.SetPackageData(std::vector<uint8_t>(kPackage, kPackage + std::strlen(kPackage)));
    ProceduralTexture& texture = Make<ProceduralTexture>();
    texture.GetOutputDesc().outputUID = {10, 10};
    texture.GetOutputDesc().format = 1;
    texture.GetOutputDesc().alphaSourceIsGrayscale = false;
    texture.AwakeAfterLoad(kDidLoadFromCode);
    ProceduralMaterial& material = Make<ProceduralMaterial>();
    material.SetName("Tiles");
    material.SetPackageInstanceID(package.GetInstanceID());
    material.GetTextures().emplace_back(&texture);
    material.GetData().prototypeName = "Tiles";
    material.GetData().inputs = {Input("$outputsize", 1, 8, 0), Input("tint", 2, 3, 1)};
    material.GetData().inputs[1].value.scalar[0] = 1.0f;
    material.GetData().inputs[1].value.scalar[3] = 1.0f;
    material.GetData().flags = kSubstanceFlagReadable;
    material.AwakeAfterLoad(kDidLoadFromCode);
    ASSERT_NE(SubstanceSystemInstance(), nullptr);
    EXPECT_TRUE(GetSubstanceSystemService()->IsBusy());

    RunStepsUntilIdle();
    EXPECT_EQ(texture.GetOutputDesc().uploadState, kProceduralUploadGenerated);
    EXPECT_EQ(FirstPixel(texture), (std::vector<uint8_t>{255, 0, 0, 255}));

    const float green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    material.SetInputValue("tint", green);
    material.RequestRebuild();
    EXPECT_EQ(material.GetPendingGenerations(), 1);
    RunStepsUntilIdle();
    EXPECT_EQ(material.GetPendingGenerations(), 0);
    EXPECT_EQ(FirstPixel(texture), (std::vector<uint8_t>{0, 255, 0, 255}));
}
} // namespace
