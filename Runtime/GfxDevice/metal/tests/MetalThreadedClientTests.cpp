#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Metal/Device.h"
#include "Runtime/GfxDevice/metal/tests/MetalTestDevice.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"

namespace
{
constexpr int kWidth = 16;
constexpr int kHeight = 12;

struct FrameResult
{
    std::vector<uint8_t> pixels;
    std::string recorded;
};

void Describe(std::ostringstream& out, const std::shared_ptr<mtl::Texture>& texture)
{
    if (!texture)
    {
        out << "none";
        return;
    }
    out << texture->Width() << "x" << texture->Height() << " f" << uint32_t(texture->Format()) << " s"
        << texture->SampleCount();
}

// Everything a pass and its draws were encoded with, in words that do not depend on object identity.
std::string Describe(const std::vector<mtl::Command>& commands)
{
    std::ostringstream out;
    for (const mtl::Command& command : commands)
    {
        const auto* pass = std::get_if<mtl::RenderPassCommand>(&command);
        if (!pass)
            continue;
        const mtl::ColorAttachment& color = pass->pass.colorAttachments[0];
        out << "pass colour ";
        Describe(out, color.texture);
        out << " load " << int(color.loadAction) << " store " << int(color.storeAction) << " clear "
            << color.clearColor.red << "," << color.clearColor.green << "," << color.clearColor.blue << " depth ";
        Describe(out, pass->pass.depthAttachment.texture);
        out << " load " << int(pass->pass.depthAttachment.loadAction) << " clear "
            << pass->pass.depthAttachment.clearDepth << " stencil load " << int(pass->pass.stencilAttachment.loadAction)
            << "\n";
        for (const mtl::DrawCommand& draw : pass->draws)
        {
            const mtl::RenderPipelineDescriptor& p = draw.pipeline->Descriptor();
            out << " draw " << p.vertexFunction->Name() << "/" << p.fragmentFunction->Name() << " blend "
                << p.colorAttachments[0].blendingEnabled << " mask " << int(p.colorAttachments[0].writeMask)
                << " depthwrite " << draw.depthStencil->Descriptor().depthWriteEnabled << " stencil "
                << draw.depthStencil->Descriptor().hasFrontFaceStencil << " viewport " << draw.viewport.originX << ","
                << draw.viewport.originY << "," << draw.viewport.width << "," << draw.viewport.height << " cull "
                << int(draw.cullMode) << " indices " << draw.indexCount << " vertices";
            const mtl::BufferBinding& vertices = draw.vertexBuffers[1];
            for (size_t i = 0; vertices.buffer && i < 64 && vertices.offset + i < vertices.buffer->Length(); ++i)
                out << " " << int(vertices.buffer->Contents()[vertices.offset + i]);
            out << " constants";
            const mtl::BufferBinding& constants = draw.vertexBuffers[0];
            for (size_t i = 0; constants.buffer && i < 64; ++i)
                out << " " << int(constants.buffer->Contents()[constants.offset + i]);
            out << "\n";
        }
    }
    return out.str();
}

// One frame through the device interface only: an offscreen target cleared by its load action, then the
// back buffer cleared and partly redrawn by clear quads.
void ScriptedFrame(GfxDevice& device)
{
    const float red[4] = {1, 0, 0, 1}, green[4] = {0, 1, 0, 1}, blue[4] = {0, 0, 1, 0.5f};
    device.BeginFrame();
    RenderSurfaceBase* offscreen = device.CreateRenderColorSurface(0, 8, 8, 1, 1, kTexDim2D, 7, 0);
    // With its own depth: behind the client a null depth stands for the back buffer's.
    RenderSurfaceBase* offscreenDepth = device.CreateRenderDepthSurface(0, 8, 8, 1, kTexDim2D, 1, 0);
    device.SetRenderTargets(SingleTargetSetup(offscreen, offscreenDepth, kLoadActionDontCare));
    device.ClearTarget(kClearColor, blue, 1.0f, 0);
    device.SetRenderTargets(
        SingleTargetSetup(device.GetBackBufferColorSurface(), device.GetBackBufferDepthSurface(), kLoadActionLoad));
    device.ClearTarget(kClearColor | kClearDepth | kClearStencil, red, 0.25f, 5);
    device.ClearTarget(kClearColor, green, 1.0f, 0);
    device.ClearTarget(kClearDepth | kClearStencil, nullptr, 1.0f, 0);
    // No programs are set: this draw has no pipeline and is skipped on both.
    device.DrawProcedural(kPrimitiveTriangles, 3, 1);
    device.EndFrame();
    device.PresentFrame();
    device.FinishRendering();
    device.DestroyRenderSurface(offscreen);
    device.DestroyRenderSurface(offscreenDepth);
}

// A device whose back buffer has storage of its own, as the shell's surfaces give it.
std::unique_ptr<GfxDeviceMetal> DeviceWithBackBuffer(std::vector<RenderSurfaceBase*>& surfaces)
{
    auto device = std::make_unique<GfxDeviceMetal>(mtl::Device::CreateSystemDefaultDevice());
    RenderSurfaceBase* color = device->CreateRenderColorSurface(0, kWidth, kHeight, 1, 1, kTexDim2D, 0, 0);
    RenderSurfaceBase* depth = device->CreateRenderDepthSurface(0, kWidth, kHeight, 1, kTexDim2D, 2, 0);
    device->SetBackBufferSurfaces(color, depth);
    surfaces = {color, depth};
    return device;
}

FrameResult Read(GfxDevice& device, const GfxDeviceMetal& concrete)
{
    FrameResult result;
    result.recorded = Describe(concrete.LastCommittedCommandBuffer()->Commands());
    result.pixels.assign(size_t(kWidth) * kHeight * 4, 0);
    EXPECT_TRUE(device.ReadbackPixels(0, 0, kWidth, kHeight, result.pixels.data()));
    return result;
}
} // namespace

TEST(MetalThreadedClient, AScriptedFrameGivesTheSamePixelsAndDrawsDirectlyAndBehindTheClient)
{
    metaltest::EnsureMetalDevice();
    std::vector<RenderSurfaceBase*> directSurfaces, threadedSurfaces;

    std::unique_ptr<GfxDeviceMetal> direct = DeviceWithBackBuffer(directSurfaces);
    ScriptedFrame(*direct);
    const FrameResult expected = Read(*direct, *direct);
    for (RenderSurfaceBase* surface : directSurfaces)
        direct->DestroyRenderSurface(surface);
    direct.reset();

    GfxDeviceMetal* concrete = DeviceWithBackBuffer(threadedSurfaces).release();
    auto client = std::make_unique<GfxDeviceClient>(concrete);
    ASSERT_TRUE(client->IsRunning());
    ScriptedFrame(*client);
    const FrameResult behindClient = Read(*client, *concrete);
    // The client's wait for the read-back leaves the render thread idle: its records may be freed here.
    client->BindDeviceToCallingThread();
    for (RenderSurfaceBase* surface : threadedSurfaces)
        concrete->DestroyRenderSurface(surface);
    client->UnbindDeviceFromCallingThread();
    client.reset();

    ASSERT_FALSE(expected.recorded.empty());
    EXPECT_NE(expected.recorded.find("mtlClearVertexShader/mtlClearFragmentShader"), std::string::npos);
    EXPECT_EQ(behindClient.recorded, expected.recorded);
    EXPECT_EQ(behindClient.pixels, expected.pixels);
    // Green over red, and the alpha the clear quad wrote.
    EXPECT_EQ(std::vector<uint8_t>(expected.pixels.begin(), expected.pixels.begin() + 4),
              (std::vector<uint8_t>{0, 255, 0, 255}));
}
