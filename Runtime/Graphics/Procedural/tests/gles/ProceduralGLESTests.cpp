#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestMesh.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestProgram.h"
#include "Runtime/Graphics/Procedural/ProceduralMaterial.h"
#include "Runtime/Graphics/Procedural/SubstanceArchive.h"
#include "Runtime/Graphics/Procedural/SubstanceSystem.h"

namespace
{
constexpr int kWidth = 80;
constexpr int kHeight = 120;

class ProceduralGLESEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        static bool started = false;
        if (started)
            return;
        started = true;
        SetCurrentThreadAsMain();
        StartLinkedModules();
        StartRegisteredClasses();
    }
};
testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new ProceduralGLESEnvironment);

template <class T> T& Produce()
{
    return *static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
}

class ProceduralGLES : public testing::Test
{
protected:
    void SetUp() override { device = glestest::DrawIntoMainTarget(); }
    void TearDown() override
    {
        EXPECT_TRUE(device->GL().CheckGLError("procedural draw", __FILE__, __LINE__));
        device->ResetCachedState();
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        {
            (*it)->CleanupBeforeDestroy();
            Object::DestroyAndFree(*it);
        }
        DestroySubstanceSystem();
    }

    // Every pixel of the target after one quad over it sampling the texture.
    int WrongPixels(const Texture& texture, const uint8_t (&expected)[4])
    {
        const float black[4] = {0, 0, 0, 1};
        device->ClearTarget(kClearColor | kClearDepth, black, 1.0f, 0);
        glestest::Program textured(glestest::kTexturedSource);
        textured.Apply(texture.GetDeviceTextureId());
        using glestest::At;
        const uint8_t white[4] = {255, 255, 255, 255};
        glestest::Mesh quad({At(0, 0, white, 0, 0), At(kWidth, 0, white, 1, 0), At(kWidth, kHeight, white, 1, 1),
                             At(0, kHeight, white, 0, 1)},
                            glestest::kClockwiseQuad);
        quad.Draw(glestest::Layout(false, true));
        const std::vector<uint8_t> pixels = glestest::ReadBackMainTarget(*device);
        int wrong = 0;
        for (size_t i = 0; i + 4 <= pixels.size(); i += 4)
            wrong += std::memcmp(&pixels[i], expected, 4) != 0 ? 1 : 0;
        return wrong;
    }

    GfxDeviceGLES* device = nullptr;
    std::vector<Object*> objects;
};

TEST_F(ProceduralGLES, ANewTextureShowsItsOpaqueBluePlaceholder)
{
    ProceduralTexture* texture = ProceduralTexture::Create(kMemBaseObject);
    ASSERT_NE(texture, nullptr);
    objects.push_back(texture);
    EXPECT_EQ(texture->GetOutputDesc().uploadState, kProceduralUploadPlaceholder);
    EXPECT_EQ(texture->GetWidth(), 0);
    EXPECT_EQ(WrongPixels(*texture, {0, 0, 255, 255}), 0);
}

TEST_F(ProceduralGLES, AComputedOutputShowsItsColour)
{
    static const char kPackage[] = "substance-package 1\n"
                                   "graph Moss\n"
                                   "input 1 $outputsize 8 2 2\n"
                                   "input 2 tint 3 0 0.5 0 1\n"
                                   "output 10 solid tint\n"
                                   "end\n";
    SubstanceArchive& package = Produce<SubstanceArchive>();
    objects.push_back(&package);
    package.SetPackageData(std::vector<uint8_t>(kPackage, kPackage + std::strlen(kPackage)));
    ProceduralTexture& texture = Produce<ProceduralTexture>();
    objects.push_back(&texture);
    texture.GetOutputDesc().outputUID = {10, 10};
    texture.GetOutputDesc().format = 1;
    texture.GetOutputDesc().alphaSourceIsGrayscale = false;
    texture.GetSettings().m_FilterMode = 0;
    texture.AwakeAfterLoad(kDidLoadFromCode);
    ProceduralMaterial& material = Produce<ProceduralMaterial>();
    objects.push_back(&material);
    material.SetPackageInstanceID(package.GetInstanceID());
    material.GetTextures().emplace_back(&texture);
    material.GetData().prototypeName = "Moss";
    for (uint32_t uid : {1u, 2u})
    {
        SubstanceInput input;
        input.name = uid == 1 ? "$outputsize" : "tint";
        input.internalType = uid == 1 ? 8 : 3;
        input.internalIdentifier = uid;
        input.internalIndex = uid - 1;
        input.alteredTexturesUID = {10};
        material.GetData().inputs.push_back(input);
    }
    // 4 × 4 pixels of (0, 0.8, 0.2, 1).
    material.GetData().inputs[0].value.scalar[0] = material.GetData().inputs[0].value.scalar[1] = 2;
    material.GetData().inputs[1].value.scalar[1] = 0.8f;
    material.GetData().inputs[1].value.scalar[2] = 0.2f;
    material.GetData().inputs[1].value.scalar[3] = 1;
    material.AwakeAfterLoad(kDidLoadFromCode);

    SubstanceSystem& system = *SubstanceSystemInstance();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (system.IsBusy() && std::chrono::steady_clock::now() < deadline)
    {
        system.Update(true);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_FALSE(system.IsBusy());
    ASSERT_EQ(texture.GetOutputDesc().uploadState, kProceduralUploadGenerated);
    EXPECT_EQ(texture.GetWidth(), 4);
    EXPECT_EQ(WrongPixels(texture, {0, 204, 51, 255}), 0);
}
} // namespace
