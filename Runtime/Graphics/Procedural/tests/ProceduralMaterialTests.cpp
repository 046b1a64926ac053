#include <gtest/gtest.h>

#include <string>

#include "Platform/Substance/SubstanceKitLog.h"
#include "Runtime/Graphics/Procedural/tests/SubstanceFixture.h"
#include "Runtime/Testing/LogCapture.h"

using namespace substancefixture;

namespace
{
class ProceduralMaterialTest : public SubstanceFixture
{
protected:
    // A material of loading behaviour 0 over the package, so that nothing is queued at load.
    ProceduralMaterial& Idle(std::vector<SubstanceInput> inputs, uint32_t flags = 0)
    {
        return Material(&Package(), {&Output(10)}, std::move(inputs), 0, flags);
    }
};

TEST_F(ProceduralMaterialTest, TimeAnimationChangesAfterTheRateAndAtOnceWhenTimeGoesBack)
{
    ProceduralMaterial& material = Idle({Input("$time", 5, 0, 0, {})});
    ASSERT_EQ(material.GetAnimationUpdateRate(), 42);
    std::vector<int> changedAt;
    float last = 0.0f;
    for (int ms = 10; ms <= 200; ms += 10)
    {
        material.UpdateAnimation(static_cast<float>(ms) / 1000.0f);
        const float now = material.FindInput("$time")->value.scalar[0];
        if (now != last)
            changedAt.push_back(ms);
        last = now;
    }
    EXPECT_EQ(changedAt, (std::vector<int>{50, 100, 150, 200}));
    material.UpdateAnimation(0.19f);
    EXPECT_FLOAT_EQ(material.FindInput("$time")->value.scalar[0], 0.19f);
    material.SetAnimationUpdateRate(0);
    material.UpdateAnimation(0.5f);
    EXPECT_FLOAT_EQ(material.FindInput("$time")->value.scalar[0], 0.19f);
}

TEST_F(ProceduralMaterialTest, ValuesAreSnappedClampedAndChosenAsTheInputSays)
{
    struct Case
    {
        int32_t internalType;
        int32_t type;
        bool clamp;
        float given;
        float expected;
    };
    const Case kCases[] = {
        {4, 1, true, 12.7f, 10.0f},  {4, 1, true, -0.7f, 0.0f},  {4, 1, false, 2.5f, 3.0f},
        {4, 1, false, -2.5f, -2.0f}, {0, 1, true, 12.7f, 10.0f}, {0, 1, true, -0.5f, 0.0f},
        {0, 1, false, 2.5f, 2.5f},   {4, 7, false, 4.0f, 3.0f},  {4, 7, false, 5.0f, 5.0f},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << c.internalType << " " << c.type << " " << c.clamp << " " << c.given);
        SubstanceInput input = Input("value", 5, c.internalType, 0, {});
        input.type = c.type;
        input.minimum = 0.0f;
        input.maximum = 10.0f;
        input.flags = c.clamp ? uint32_t(kSubstanceInputClamp) : 0u;
        input.enumValues = {{3, EngineString("three")}, {5, EngineString("five")}};
        ProceduralMaterial& material = Idle({input});
        const float value[4] = {c.given, 0, 0, 0};
        material.SetInputValue("value", value);
        EXPECT_EQ(material.FindInput("value")->value.scalar[0], c.expected);
    }
}

TEST_F(ProceduralMaterialTest, OnlyAChangedValueOrAnyTextureMarksTheInput)
{
    SubstanceInput scalar = Input("mix", 4, 0, 0, {});
    SubstanceInput texture = Input("photo", 3, 5, 1, {});
    texture.type = kSubstanceInputTexture;
    ProceduralMaterial& material = Idle({scalar, texture});
    for (SubstanceInput& input : material.GetData().inputs)
        input.flags = 0;
    SubstanceInput& mix = material.GetData().inputs[0];
    SubstanceInput& photo = material.GetData().inputs[1];
    material.ApplyInputValue(mix, {{0, 0, 0, 0}, 0});
    EXPECT_EQ(mix.flags, 0u);
    material.ApplyInputValue(mix, {{0.5f, 0, 0, 0}, 0});
    EXPECT_EQ(mix.flags, uint32_t(kSubstanceInputChangedBySetter));
    material.ApplyInputValue(photo, {{0, 0, 0, 0}, 0});
    EXPECT_EQ(photo.flags, uint32_t(kSubstanceInputChangedBySetter));
}

TEST_F(ProceduralMaterialTest, AChangeUnderACachingBehaviourMarksEveryInputAndStopsTheCache)
{
    ProceduralMaterial& material = Material(&Package(), {&Output(10)}, PackageInputs(), 5, 0);
    for (SubstanceInput& input : material.GetData().inputs)
        input.flags = 0;
    const float half[4] = {0.5f, 0, 0, 0};
    material.SetInputValue("mix", half);
    EXPECT_TRUE(material.GetData().HasFlag(kSubstanceFlagCacheDisabled));
    EXPECT_TRUE(material.GetData().HasFlag(kSubstanceFlagRegenerateAll));
    for (const SubstanceInput& input : material.GetData().inputs)
        EXPECT_NE(input.flags & kSubstanceInputPushNext, 0u) << input.name.c_str();
}

TEST_F(ProceduralMaterialTest, AMissingPackageBreaksEveryBehaviourButBakeAndDiscard)
{
    EXPECT_FALSE(Material(nullptr, {&Output(10)}, {}, 3, 0).GetData().IsBroken());
    EXPECT_TRUE(Material(nullptr, {&Output(10)}, {}, 1, 0).GetData().IsBroken());
    EXPECT_TRUE(Material(&Package(), {}, {}, 1, 0).GetData().IsBroken());
}

TEST_F(ProceduralMaterialTest, SettingTheSeedOfAMaterialWithConstantsDropsItsLinkedData)
{
    ProceduralMaterial& material = Material(&Package(), {&Output(10)}, PackageInputs(), 1, 0x20);
    RunUntilIdle();
    ASSERT_NE(material.GetData().linkedData, nullptr);
    const float size[4] = {1, 1, 0, 0};
    material.SetInputValue("$outputsize", size);
    EXPECT_EQ(material.GetData().linkedData, nullptr);
    EXPECT_FALSE(material.GetData().HasFlag(kSubstanceFlagConstantSizeAndSeed));
    EXPECT_NE(material.GetData().archiveData, nullptr);
    material.RequestRebuild();
    RunUntilIdle();
    EXPECT_NE(material.GetData().linkedData, nullptr);
    EXPECT_EQ(material.GetTextures()[0].Dereference()->GetWidth(), 2);
}

TEST_F(ProceduralMaterialTest, ARenderersInstanceOfAProceduralMaterialIsAProceduralClone)
{
    ProceduralMaterial& source = Material(&Package(), {&Output(10)}, PackageInputs(), 0);
    ::Material* instance = ::Material::GetInstanceForRenderer(&source, 77, 0);
    ASSERT_NE(instance, nullptr);
    m_Objects.push_back(instance);
    ASSERT_TRUE(instance->IsDerivedFrom(*ProceduralMaterial::GetStaticTypeRecord()));
    const ProceduralMaterial& clone = static_cast<const ProceduralMaterial&>(*instance);
    EXPECT_STREQ(clone.GetName(), "Tiles (Instance)");
    EXPECT_TRUE(clone.GetData().HasFlag(kSubstanceFlagCloneSharesTextures));
    EXPECT_EQ(clone.GetTextures()[0].GetInstanceID(), source.GetTextures()[0].GetInstanceID());
    EXPECT_EQ(clone.GetOwnerRendererInstanceID(), 77);
}

TEST_F(ProceduralMaterialTest, AClonesFirstRebuildGivesItTexturesOfItsOwn)
{
    ProceduralTexture& texture = Output(10);
    texture.SetName("Albedo");
    ProceduralMaterial& source = Material(&Package(), {&texture}, PackageInputs(), 1);
    RunUntilIdle();
    ProceduralMaterial* clone = ProceduralMaterial::Clone(source);
    ASSERT_NE(clone, nullptr);
    m_Objects.push_back(clone);
    EXPECT_TRUE(clone->GetData().HasFlag(kSubstanceFlagCloneSharesTextures));
    EXPECT_TRUE(clone->GetData().HasFlag(kSubstanceFlagLinkedDataInPackage));
    EXPECT_EQ(clone->GetTextures()[0].GetInstanceID(), texture.GetInstanceID());
    clone->RequestRebuild();
    ProceduralTexture* own = clone->GetTextures()[0].Dereference();
    ASSERT_NE(own, nullptr);
    m_Objects.push_back(own);
    EXPECT_NE(own, &texture);
    EXPECT_STREQ(own->GetName(), "Albedo (Clone)");
    RunUntilIdle();
    EXPECT_TRUE(own->HasContent());

    source.GetData().flags |= kSubstanceFlagFrozen;
    ProceduralMaterial* frozenClone = ProceduralMaterial::Clone(source);
    m_Objects.push_back(frozenClone);
    EXPECT_TRUE(frozenClone->GetData().outputs.empty());
}

TEST_F(ProceduralMaterialTest, AFrozenMaterialKeepsItsTexturesAndLetsGoOfWhatComputesThem)
{
    ProceduralTexture& solid = Output(10);
    ProceduralMaterial& material =
        Material(&Package(), {&solid}, PackageInputs(), 1, kSubstanceFlagReadable | kSubstanceFlagAnimated);
    RunUntilIdle();
    ASSERT_NE(material.GetData().linkedData, nullptr);
    // A rebuild still away when the material freezes is finished first, and its linked data does not
    // come back with it.
    const float green[4] = {0, 1, 0, 1};
    material.SetInputValue("tint", green);
    material.RequestRebuild();
    LogCapture log;
    material.FreezeAndReleaseSourceData();
    EXPECT_FALSE(SubstanceSystemInstance()->IsBusy());
    EXPECT_TRUE(material.GetData().HasFlag(kSubstanceFlagFrozen));
    EXPECT_FALSE(material.GetData().HasFlag(kSubstanceFlagAnimated));
    EXPECT_EQ(material.GetData().linkedData, nullptr);
    EXPECT_EQ(material.GetData().archiveData, nullptr);
    EXPECT_EQ(FirstPixel(solid), (std::vector<uint8_t>{0, 255, 0, 255}));
    EXPECT_TRUE(log.Entries().empty());

    // Nothing computes it any more, and freezing twice is refused too.
    substance::TakeCallLog();
    material.RequestRebuild();
    material.FreezeAndReleaseSourceData();
    RunUntilIdle();
    EXPECT_TRUE(substance::TakeCallLog().empty());
    const char* kFrozen = "ProceduralMaterial Tiles has been frozen with FreezeAndReleaseSourceData() and ";
    EXPECT_EQ(log.Count(std::string(kFrozen) + "QueueSubstance() cannot be used anymore."), 1);
    EXPECT_EQ(log.Count(std::string(kFrozen) + "FreezeAndReleaseSourceData() cannot be used anymore."), 1);
    EXPECT_EQ(FirstPixel(solid), (std::vector<uint8_t>{0, 255, 0, 255}));
}
} // namespace
