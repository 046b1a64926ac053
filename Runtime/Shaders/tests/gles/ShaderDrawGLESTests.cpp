#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Core/Geometry/ChannelInfo.h"
#include "Runtime/Core/Logging/ConsoleOutput.h"
#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Shaders/Glintwork/IntShader.h"
#include "Runtime/Shaders/Glintwork/SubProgram.h"
#include "Runtime/Shaders/Glintwork/SubShader.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/tests/support/ShaderAssetFile.h"

namespace
{
// The quad's corners in the main target's pixels (80 × 120).
constexpr int kLeft = 20, kBottom = 30, kRight = 60, kTop = 90;

struct Rgba
{
    uint8_t r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

// What the engine prints on the console while alive: Mesa's compile log goes there.
class ConsoleText
{
public:
    ConsoleText() : m_File(std::tmpfile()) { SetConsoleOutputStream(m_File); }
    ~ConsoleText()
    {
        SetConsoleOutputStream(nullptr);
        std::fclose(m_File);
    }
    ConsoleText(const ConsoleText&) = delete;
    ConsoleText& operator=(const ConsoleText&) = delete;

    std::string Text() const
    {
        std::fflush(m_File);
        std::rewind(m_File);
        std::string text;
        char buffer[512];
        for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), m_File)) > 0;)
            text.append(buffer, n);
        return text;
    }

private:
    FILE* m_File;
};

Shader* s_ErrorShader = nullptr;

Object* FindBuiltin(const ClassTypeRecord& type, const char* name)
{
    return &type == Shader::GetStaticTypeRecord() && std::strcmp(name, Shader::kErrorShaderName) == 0 ? s_ErrorShader
                                                                                                      : nullptr;
}

// Shader assets the content tool wrote from the sample's sources, loaded as the player loads them and
// drawn with through the OpenGL ES device; the error shader is loaded first and found as start-up finds it.
class ShaderDrawGLES : public testing::Test
{
protected:
    void SetUp() override
    {
        glestest::EnsureGLESDevice();
        if (FileSystemRootInstance() == nullptr)
            CreateFileSystemRoot();
        GlobalShaderState::Create();
        s_ErrorShader = Load("Internal-ErrorShader.shader");
        Shader::SetBuiltinAssetLookup(&FindBuiltin);
        ASSERT_EQ(Shader::GetErrorShader(), s_ErrorShader);
        ASSERT_NE(Shader::GetDefaultRuntimeShader(), nullptr);
    }
    void TearDown() override
    {
        for (auto it = m_Shaders.rbegin(); it != m_Shaders.rend(); ++it)
            Object::DestroyAndFree(*it);
        Shader::DeleteDefaultRuntimeShader();
        Shader::SetBuiltinAssetLookup(nullptr);
        s_ErrorShader = nullptr;
        GlobalShaderState::Destroy();
        GfxDeviceInstance()->ResetCachedState();
    }

    Shader* Load(const char* name)
    {
        const std::string path = std::string(TESSALY_SHADER_ASSETS_DIR) + "/" + name;
        Shader* shader = ReadShaderAssetFile(path);
        m_Shaders.push_back(shader);
        return shader;
    }

    // The active sub-shader's first pass applied with the sheet over a black target, then a quad in one
    // vertex colour that the programs ignore; the target read back.
    std::vector<Rgba> Draw(Shader& shader, const ShaderPropertySheet& properties)
    {
        return DrawWith(
            [&]
            {
                Glintwork::IntShader& runtime = *shader.GetRuntimeShader();
                ShaderPass& pass = *runtime.GetSubShader(runtime.GetActiveSubShaderIndex()).GetPass(0);
                return pass.Apply(0, &properties, *GlobalShaderStateInstance(), &shader, nullptr, nullptr);
            });
    }

    // The same with whatever apply sets up; it answers the chosen vertex sub-program.
    std::vector<Rgba> DrawWith(const std::function<const Glintwork::SubProgram*()>& apply)
    {
        GfxDeviceGLES* gles = glestest::DrawIntoMainTarget();
        GfxDevice* device = GfxDeviceInstance();
        const RenderSurfaceBase& color = *glestest::MainTarget().color;
        device->SetViewport(RectInt{0, 0, color.width, color.height});
        const float black[4] = {0, 0, 0, 1};
        device->ClearTarget(kClearColor | kClearDepth, black, 1.0f, 0);
        const Glintwork::SubProgram* vertex = apply();
        EXPECT_NE(vertex, nullptr);
        const uint32_t channels = (vertex != nullptr ? vertex->GetChannelMask() : 1u) | (1u << kVertexChannelColor);
        device->ImmediateBegin(kPrimitiveTriangles, &channels);
        device->ImmediateColor(0.0f, 1.0f, 0.0f, 1.0f);
        // Both windings, so that the quad draws whatever the pass culls.
        const std::pair<int, int> corners[4] = {{kLeft, kBottom}, {kRight, kBottom}, {kRight, kTop}, {kLeft, kTop}};
        for (int corner : {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2})
            device->ImmediateVertex(float(corners[corner].first), float(corners[corner].second), 0.0f);
        device->ImmediateEnd();
        const std::vector<uint8_t> bytes = glestest::ReadBackMainTarget(*gles);
        std::vector<Rgba> pixels(bytes.size() / 4);
        std::memcpy(pixels.data(), bytes.data(), bytes.size());
        return pixels;
    }

    // Every pixel inside the quad is the colour (each channel within tolerance), every other one black.
    static void ExpectQuad(const std::vector<Rgba>& pixels, Rgba inside, int tolerance = 0)
    {
        const int width = glestest::MainTarget().color->width;
        int wrong = 0;
        for (size_t i = 0; i < pixels.size(); ++i)
        {
            const int x = int(i) % width, y = int(i) / width;
            const bool in = x >= kLeft && x < kRight && y >= kBottom && y < kTop;
            const Rgba expected = in ? inside : Rgba{0, 0, 0, 255};
            const Rgba& p = pixels[i];
            const bool near = std::abs(p.r - expected.r) <= tolerance && std::abs(p.g - expected.g) <= tolerance &&
                              std::abs(p.b - expected.b) <= tolerance && std::abs(p.a - expected.a) <= tolerance;
            if (!near && wrong++ < 4)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(pixels[i].r) << ", " << int(pixels[i].g)
                              << ", " << int(pixels[i].b) << ", " << int(pixels[i].a);
        }
        EXPECT_EQ(wrong, 0);
    }

    // Each component a whole number of 255ths, so the bytes are exact.
    static void SetColor(ShaderPropertySheet& sheet)
    {
        const float color[4] = {0.2f, 0.4f, 0.6f, 1.0f};
        sheet.SetVectorValue(FastPropertyName::IdFromName("_Color"), color);
    }

    std::vector<Shader*> m_Shaders;
};

TEST_F(ShaderDrawGLES, ThePassDrawsTheSheetsColourAndAKeywordPicksItsVariant)
{
    Shader& shader = *Load("KeywordColor.shader");
    ASSERT_TRUE(shader.IsSupported());
    EXPECT_EQ(shader.GetParsedForm(), nullptr) << "released once the runtime shader is built";
    ShaderPropertySheet sheet;
    SetColor(sheet);

    {
        SCOPED_TRACE("no keywords");
        ExpectQuad(Draw(shader, sheet), Rgba{51, 102, 153, 255});
    }
    {
        SCOPED_TRACE("COLOR_BGR");
        GlobalShaderStateInstance()->keywords.Set(ShaderKeywordRegistry::GetOrRegister("COLOR_BGR"));
        ExpectQuad(Draw(shader, sheet), Rgba{153, 102, 51, 255});
    }
}

TEST_F(ShaderDrawGLES, AProgramMesaCannotCompileFallsBackToTheErrorShaderWithMesasLog)
{
    const ConsoleText console;
    Shader& shader = *Load("Uncompilable.shader");
    const std::string text = console.Text();
    EXPECT_FALSE(shader.IsSupported());
    EXPECT_EQ(shader.GetRuntimeShader(), s_ErrorShader->GetRuntimeShader());
    // The source is printed first; what follows it is the compiler's own log.
    const size_t log = text.find("-------- failed compiling:\n");
    ASSERT_NE(log, std::string::npos) << text;
    EXPECT_NE(text.find("undeclaredTint", log), std::string::npos) << text;
    EXPECT_NE(text.find("Unsupported: 'Hidden/Tessaly/Uncompilable' - Setting to default shader."), std::string::npos)
        << text;

    ShaderPropertySheet sheet;
    SetColor(sheet);
    ExpectQuad(Draw(shader, sheet), Rgba{255, 0, 255, 255});
}

class LinearColorSpace : public ActiveColorSpaceProvider
{
public:
    LinearColorSpace() { SetActiveColorSpaceProvider(this); }
    ~LinearColorSpace() override { SetActiveColorSpaceProvider(nullptr); }
    bool HasPlayerSettings() const override { return true; }
    int ActiveColorSpace() const override { return 1; }
};

// A material for the shader asset, stored and loaded again as a file's object is, draws its _Color: the
// bytes exactly in gamma space; in linear space the sheet's linear value, within one step of the sRGB curve.
TEST_F(ShaderDrawGLES, AMaterialLoadedFromItsStoredFormDrawsItsColour)
{
    Shader& shader = *Load("KeywordColor.shader");
    ASSERT_TRUE(shader.IsSupported());
    struct Case
    {
        const char* space;
        bool linear;
        Rgba expected;
        int tolerance;
    };
    // sRGB to linear: 0.2 -> 0.0331, 0.4 -> 0.1329, 0.6 -> 0.3185, as bytes 8, 34, 81.
    const Case cases[] = {{"gamma", false, Rgba{51, 102, 153, 255}, 0}, {"linear", true, Rgba{8, 34, 81, 255}, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.space);
        std::unique_ptr<LinearColorSpace> linear = c.linear ? std::make_unique<LinearColorSpace>() : nullptr;
        Material* authored = Material::CreateFromShader(shader, 0);
        authored->SetColorProperty(FastPropertyName::IdFromName("_Color"), ColorRGBAf(0.2f, 0.4f, 0.6f, 1.0f));
        const objecttransfertests::Bytes stored = objecttransfertests::Write(*authored);
        Object::DestroyAndFree(authored);

        auto* material = objecttransfertests::ProduceNew<Material>();
        objecttransfertests::Read(*material, stored, false);
        material->AwakeAfterLoad(kDidLoadFromCode);
        EXPECT_EQ(material->PassCount(), 1);
        ExpectQuad(DrawWith([&] { return material->ApplyPass(0, *GlobalShaderStateInstance()); }), c.expected,
                   c.tolerance);
        EXPECT_TRUE(GlobalShaderStateInstance()->keywords.IsEmpty());
        Object::DestroyAndFree(material);
    }
}
} // namespace
