#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Bindings/tests/gles/MainTargetGLESTest.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/tests/support/ShaderAssetFile.h"
#include "managed/engine/Graphics.h"
#include "managed/engine/Material.h"

namespace
{
// A script blits through a two-pass material whose passes add red 0.2 and green 0.4 onto a black screen.
class GraphicsBlitGLES : public MainTargetGLESTest
{
protected:
    void SetUp() override
    {
        MainTargetGLESTest::SetUp();
        shader = LoadShader("TwoPassAdd.shader");
        native = Material::CreateFromShader(*shader, 0);
        material =
            pravix::Cast<TessalyEngine::Material>(static_cast<pravix::Object*>(GetOrCreateManagedWrapper(native)));
    }
    void TearDown() override
    {
        Object::DestroyAndFree(native);
        Object::DestroyAndFree(shader);
        MainTargetGLESTest::TearDown();
    }
    static Shader* LoadShader(const char* name)
    {
        const std::string path = std::string(TESSALY_SHADER_ASSETS_DIR) + "/" + name;
        return ReadShaderAssetFile(path);
    }
    // Every pixel of the screen after a blit over black.
    int CountNot(int32_t pass, uint8_t red, uint8_t green)
    {
        const float black[4] = {0, 0, 0, 1};
        device->ClearTarget(kClearColor | kClearDepth, black, 1.0f, 0);
        TessalyEngine::Graphics::Blit(nullptr, nullptr, material, pass);
        const std::vector<uint8_t> pixels = glestest::ReadBackMainTarget(*gles);
        int wrong = 0;
        for (size_t i = 0; i < pixels.size(); i += 4)
            if (pixels[i] != red || pixels[i + 1] != green || pixels[i + 2] != 0)
                ++wrong;
        return wrong;
    }

    Shader* shader = nullptr;
    Material* native = nullptr;
    TessalyEngine::Material* material = nullptr;
};
} // namespace

TEST_F(GraphicsBlitGLES, EveryPassDrawsUnlessOneIsNamed)
{
    EXPECT_EQ(CountNot(-1, 51, 102), 0);
    EXPECT_EQ(CountNot(0, 51, 0), 0);
    EXPECT_EQ(CountNot(1, 0, 102), 0);
}
