#include <gtest/gtest.h>

#include <algorithm>

#include "Platform/Substance/SubstanceKitLog.h"
#include "Runtime/Graphics/Procedural/tests/SubstanceFixture.h"
#include "Runtime/Graphics/Texture.h"

using namespace substancefixture;

namespace
{
class ProceduralReloadTest : public SubstanceFixture
{
};

// Both texture-wide reloads hand procedural textures to their materials: a computed output is
// computed again, and a placeholder, which the plain passes would unload for good, stays.
TEST_F(ProceduralReloadTest, TextureWideReloadsRecomputeOutputsAndKeepPlaceholders)
{
    struct Case
    {
        const char* name;
        void (*reload)();
    };
    const Case kCases[] = {
        {"reload all", [] { Texture::ReloadAll(true, true, false); }},
        {"master texture limit",
         [] { Texture::SetMasterTextureLimit(Texture::GetMasterTextureLimit() == 0 ? 1 : 0, true); }},
    };
    SubstanceArchive& package = Package();
    ProceduralTexture& computed = Output(10);
    ProceduralMaterial& material = Material(&package, {&computed}, PackageInputs());
    ProceduralTexture& waiting = Output(11);
    Material(nullptr, {&waiting}, {}, 0, 0);
    RunUntilIdle();
    ASSERT_EQ(computed.GetOutputDesc().uploadState, kProceduralUploadGenerated);
    ASSERT_EQ(waiting.GetOutputDesc().uploadState, kProceduralUploadPlaceholder);
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        material.GetData().flags &= ~uint32_t(kSubstanceFlagDeviceReloaded);
        substance::TakeCallLog();
        c.reload();
        const std::vector<substance::Operation> log = substance::TakeCallLog();
        EXPECT_GT(std::count(log.begin(), log.end(), substance::kOpQueueOutputs), 0);
        EXPECT_FALSE(SubstanceSystemInstance()->IsBusy());
        EXPECT_TRUE(material.GetData().HasFlag(kSubstanceFlagDeviceReloaded));
        EXPECT_EQ(computed.GetOutputDesc().uploadState, kProceduralUploadGenerated);
        EXPECT_EQ(FirstPixel(computed), (std::vector<uint8_t>{255, 0, 0, 255}));
        EXPECT_EQ(waiting.GetOutputDesc().uploadState, kProceduralUploadPlaceholder);
    }
    Texture::SetMasterTextureLimit(0, false);
}
} // namespace
