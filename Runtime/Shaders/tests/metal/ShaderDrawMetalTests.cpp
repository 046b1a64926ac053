#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "Platform/Metal/CommandBuffer.h"
#include "Platform/Metal/Device.h"
#include "Platform/Metal/Texture.h"
#include "Runtime/Core/Geometry/ChannelInfo.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetalExports.h"
#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/Shaders/Glintwork/IntShader.h"
#include "Runtime/Shaders/Glintwork/SubProgram.h"
#include "Runtime/Shaders/Glintwork/SubShader.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/tests/support/ShaderAssetFile.h"

namespace
{
constexpr int kSize = 8;

// The process's device is the Metal device over the system's default device, as the shell makes it.
void EnsureMetalDevice()
{
    static bool s_Ready = false;
    if (s_Ready)
        return;
    s_Ready = true;
    StartLinkedModule("tessaly_gfxdevice_metal");
    SetMetalDeviceProvider(&mtl::Device::CreateSystemDefaultDevice);
    SelectRenderingAPIForTest(kRenderingAPIMetal);
    ASSERT_NE(CreateGfxDevice(0), nullptr);
}

// A shader asset the content tool wrote, loaded as the player loads it on the Metal device: the blob it
// keeps is the Metal platform's.
class ShaderDrawMetal : public testing::Test
{
protected:
    void SetUp() override
    {
        EnsureMetalDevice();
        device = dynamic_cast<GfxDeviceMetal*>(GfxDeviceInstance());
        ASSERT_NE(device, nullptr);
        if (FileSystemRootInstance() == nullptr)
            CreateFileSystemRoot();
        GlobalShaderState::Create();
        color = device->CreateRenderColorSurface(0, kSize, kSize, 1, 1, kTexDim2D, 7, 0);
        depth = device->CreateRenderDepthSurface(0, kSize, kSize, 1, kTexDim2D, 2, 0);
        device->SetRenderTargets(SingleTargetSetup(color, depth, kLoadActionLoad));
    }
    void TearDown() override
    {
        if (shader != nullptr)
            Object::DestroyAndFree(shader);
        device->DestroyRenderSurface(color);
        device->DestroyRenderSurface(depth);
        GlobalShaderState::Destroy();
    }

    Shader* Load(const char* name)
    {
        const std::string path = std::string(TESSALY_SHADER_ASSETS_DIR) + "/" + name;
        shader = ReadShaderAssetFile(path);
        return shader;
    }

    GfxDeviceMetal* device = nullptr;
    RenderSurfaceBase* color = nullptr;
    RenderSurfaceBase* depth = nullptr;
    Shader* shader = nullptr;
};

TEST_F(ShaderDrawMetal, ThePlatformsEntriesMakeMetalProgramsAndTheDrawCarriesThePassState)
{
    Load("KeywordColor.shader");
    ASSERT_TRUE(shader->IsSupported());
    Glintwork::IntShader& runtime = *shader->GetRuntimeShader();
    ShaderPass& pass = *runtime.GetSubShader(runtime.GetActiveSubShaderIndex()).GetPass(0);

    const std::shared_ptr<mtl::CommandBuffer> recording = device->CurrentCommandBuffer()->shared_from_this();
    const float black[4] = {0, 0, 0, 1};
    device->ClearTarget(kClearColor | kClearDepth, black, 1.0f, 0);
    ShaderPropertySheet sheet;
    const float tint[4] = {1, 1, 1, 1};
    sheet.SetVectorValue(FastPropertyName::IdFromName("_Color"), tint);
    Glintwork::SubProgram* chosen[kShaderStageCount] = {};
    const Glintwork::SubProgram* vertex = pass.Apply(0, &sheet, *GlobalShaderStateInstance(), shader, nullptr, chosen);
    ASSERT_NE(vertex, nullptr);
    for (int stage : {Glintwork::kShaderStageVertex, Glintwork::kShaderStageFragment})
    {
        ASSERT_NE(chosen[stage], nullptr) << stage;
        const auto* program = dynamic_cast<const GpuProgramMetal*>(chosen[stage]->GetGpuProgram());
        ASSERT_NE(program, nullptr) << stage;
        EXPECT_TRUE(program->IsSupported()) << stage;
    }
    const uint32_t channels = vertex->GetChannelMask();
    EXPECT_EQ(channels, (1u << kVertexChannelPosition) | (1u << kVertexChannelColor));
    // Positions as clip coordinates.
    device->RecordWorldMatrix(Matrix4x4f::identity);
    device->RecordViewMatrix(Matrix4x4f::identity);
    device->RecordProjectionMatrix(Matrix4x4f::identity);
    device->ImmediateBegin(kPrimitiveTriangles, &channels);
    // Each component a whole number of 255ths, so the bytes are exact.
    device->ImmediateColor(0.2f, 0.4f, 0.6f, 1.0f);
    // One triangle over the whole clip square.
    for (const auto& [x, y] : {std::pair{-1, -1}, {3, -1}, {-1, 3}})
        device->ImmediateVertex(float(x), float(y), 0.0f);
    device->ImmediateEnd();
    device->EndPass();
    device->CommitCommandBuffer(true);
    ASSERT_EQ(recording->Status(), mtl::CommandBufferStatus::kCompleted) << recording->Error();

    std::vector<mtl::DrawCommand> draws;
    for (const mtl::Command& command : recording->Commands())
        if (const auto* recorded = std::get_if<mtl::RenderPassCommand>(&command))
            draws.insert(draws.end(), recorded->draws.begin(), recorded->draws.end());
    ASSERT_EQ(draws.size(), 1u);
    const mtl::DrawCommand& draw = draws[0];
    // The pass blends by source alpha, tests less-or-equal (greater-or-equal in the reversed depth)
    // without writing, and culls front faces.
    const mtl::ColorAttachmentBlend& blend = draw.pipeline->Descriptor().colorAttachments[0];
    EXPECT_TRUE(blend.blendingEnabled);
    EXPECT_EQ(blend.sourceRGBBlendFactor, mtl::BlendFactor::kSourceAlpha);
    EXPECT_EQ(blend.destinationRGBBlendFactor, mtl::BlendFactor::kOneMinusSourceAlpha);
    ASSERT_NE(draw.depthStencil, nullptr);
    EXPECT_EQ(draw.depthStencil->Descriptor().depthCompareFunction, mtl::CompareFunction::kGreaterEqual);
    EXPECT_FALSE(draw.depthStencil->Descriptor().depthWriteEnabled);
    EXPECT_EQ(draw.cullMode, mtl::CullMode::kFront);

    // The fragment function puts out the vertex colour, which the layer's GPU fills the triangle with.
    const std::vector<uint8_t> pixels = mtl::CopyPixelsAsRGBA8(*GfxDeviceMetal::TextureOf(color));
    ASSERT_EQ(pixels.size(), size_t(kSize) * kSize * 4);
    for (size_t i = 0; i < pixels.size(); i += 4)
        ASSERT_EQ(std::vector<uint8_t>(pixels.begin() + i, pixels.begin() + i + 4),
                  (std::vector<uint8_t>{51, 102, 153, 255}))
            << "pixel " << i / 4;
}
} // namespace
