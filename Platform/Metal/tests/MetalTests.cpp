#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "Platform/Metal/CommandBuffer.h"
#include "Platform/Metal/CommandEncoders.h"
#include "Platform/Metal/CommandQueue.h"
#include "Platform/Metal/Device.h"
#include "Platform/Metal/MetalLayer.h"

namespace
{
class MetalTest : public testing::Test
{
protected:
    std::shared_ptr<mtl::Device> device = std::make_shared<mtl::Device>();
    std::shared_ptr<mtl::CommandQueue> queue = device->NewCommandQueue();

    std::shared_ptr<mtl::Texture> MakeTexture(mtl::PixelFormat format, uint32_t width, uint32_t height,
                                              uint32_t samples = 1)
    {
        mtl::TextureDescriptor descriptor = mtl::TextureDescriptor::Texture2D(format, width, height, false);
        if (samples > 1)
        {
            descriptor.textureType = mtl::TextureType::k2DMultisample;
            descriptor.sampleCount = samples;
        }
        return device->NewTexture(descriptor);
    }

    // Runs one pass clearing the texture and waits for the "GPU".
    void Clear(const std::shared_ptr<mtl::Texture>& texture, mtl::Color color,
               const std::shared_ptr<mtl::Texture>& resolve = nullptr)
    {
        auto buffer = queue->NewCommandBuffer();
        mtl::RenderPassDescriptor pass;
        pass.colorAttachments[0].texture = texture;
        pass.colorAttachments[0].loadAction = mtl::LoadAction::kClear;
        pass.colorAttachments[0].clearColor = color;
        if (resolve)
        {
            pass.colorAttachments[0].resolveTexture = resolve;
            pass.colorAttachments[0].storeAction = mtl::StoreAction::kMultisampleResolve;
        }
        buffer->RenderCommandEncoderWithDescriptor(pass)->EndEncoding();
        buffer->Commit();
        buffer->WaitUntilCompleted();
        ASSERT_EQ(buffer->Status(), mtl::CommandBufferStatus::kCompleted) << buffer->Error();
    }
};

std::vector<uint8_t> Pixel(const mtl::Texture& texture, uint32_t x, uint32_t y)
{
    const std::vector<uint8_t> pixels = mtl::CopyPixelsAsRGBA8(texture);
    const size_t at = (size_t(y) * texture.Width() + x) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}
} // namespace

TEST_F(MetalTest, ClearWritesTheColourInEachFormatsByteOrderAndEncoding)
{
    struct Case
    {
        mtl::PixelFormat format;
        mtl::Color color;
        std::vector<uint8_t> raw; // bytes as stored
    };
    const Case cases[] = {
        {mtl::PixelFormat::kBGRA8Unorm, {1.0, 0.5, 0.0, 1.0}, {0, 128, 255, 255}},
        {mtl::PixelFormat::kRGBA8Unorm, {1.0, 0.5, 0.0, 1.0}, {255, 128, 0, 255}},
        // Linear 0.5 is stored gamma-encoded; alpha is never encoded.
        {mtl::PixelFormat::kBGRA8Unorm_sRGB, {0.5, 0.5, 0.5, 0.5}, {188, 188, 188, 128}},
    };
    for (const Case& c : cases)
    {
        auto texture = MakeTexture(c.format, 3, 2);
        ASSERT_NE(texture, nullptr);
        Clear(texture, c.color);
        std::vector<uint8_t> raw(4);
        ASSERT_TRUE(texture->GetBytes(raw.data(), 4, {2, 1, 1, 1}, 0));
        EXPECT_EQ(raw, c.raw) << "format " << int(c.format);
    }
}

TEST_F(MetalTest, MultisampleResolveAveragesTheSamples)
{
    auto msaa = MakeTexture(mtl::PixelFormat::kRGBA8Unorm, 2, 1, 2);
    auto resolved = MakeTexture(mtl::PixelFormat::kRGBA8Unorm, 2, 1);
    ASSERT_NE(msaa, nullptr);
    // Pixel 0: one black and one white sample; pixel 1: both red.
    const uint8_t samples[] = {0, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    std::memcpy(msaa->LevelData(0), samples, sizeof samples);

    auto buffer = queue->NewCommandBuffer();
    mtl::RenderPassDescriptor pass;
    pass.colorAttachments[0].texture = msaa;
    pass.colorAttachments[0].loadAction = mtl::LoadAction::kLoad;
    pass.colorAttachments[0].resolveTexture = resolved;
    pass.colorAttachments[0].storeAction = mtl::StoreAction::kStoreAndMultisampleResolve;
    buffer->RenderCommandEncoderWithDescriptor(pass)->EndEncoding();
    buffer->Commit();
    buffer->WaitUntilCompleted();

    EXPECT_EQ(Pixel(*resolved, 0, 0), (std::vector<uint8_t>{128, 128, 128, 255}));
    EXPECT_EQ(Pixel(*resolved, 1, 0), (std::vector<uint8_t>{255, 0, 0, 255}));
}

TEST_F(MetalTest, AResolveIntoAMismatchedTextureFailsTheBufferAndPresentsNothing)
{
    mtl::MetalLayer layer;
    layer.SetDevice(device);
    layer.SetDrawableSize({4.0, 4.0});
    auto drawable = layer.NextDrawable();
    auto msaa = MakeTexture(mtl::PixelFormat::kBGRA8Unorm, 2, 2, 4);

    auto buffer = queue->NewCommandBuffer();
    mtl::RenderPassDescriptor pass;
    pass.colorAttachments[0].texture = msaa;
    pass.colorAttachments[0].loadAction = mtl::LoadAction::kClear;
    pass.colorAttachments[0].resolveTexture = drawable->GetTexture(); // 4×4 for a 2×2 source
    pass.colorAttachments[0].storeAction = mtl::StoreAction::kMultisampleResolve;
    buffer->RenderCommandEncoderWithDescriptor(pass)->EndEncoding();
    buffer->PresentDrawable(drawable);
    buffer->Commit();
    buffer->WaitUntilCompleted();

    EXPECT_EQ(buffer->Status(), mtl::CommandBufferStatus::kError);
    EXPECT_FALSE(buffer->Error().empty());
    EXPECT_EQ(layer.PresentedTexture(), nullptr);
}

TEST_F(MetalTest, PresentingADrawableShowsItsPixelsOnTheLayer)
{
    mtl::MetalLayer layer;
    layer.SetDevice(device);
    layer.SetBounds(ios::MakeRect(0, 0, 3, 2));
    layer.SetContentsScale(2.0);
    auto drawable = layer.NextDrawable();
    ASSERT_NE(drawable, nullptr);
    // Without a drawable size the layer's drawables follow bounds times scale.
    EXPECT_EQ(drawable->GetTexture()->Width(), 6u);
    EXPECT_EQ(drawable->GetTexture()->Height(), 4u);

    auto buffer = queue->NewCommandBuffer();
    mtl::RenderPassDescriptor pass;
    pass.colorAttachments[0].texture = drawable->GetTexture();
    pass.colorAttachments[0].loadAction = mtl::LoadAction::kClear;
    pass.colorAttachments[0].clearColor = {0.0, 0.0, 1.0, 1.0};
    buffer->RenderCommandEncoderWithDescriptor(pass)->EndEncoding();
    buffer->PresentDrawable(drawable);
    drawable.reset(); // the buffer keeps it until it has run
    buffer->Commit();
    buffer->WaitUntilCompleted();

    auto shown = layer.PresentedTexture();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(layer.PresentedFrameCount(), 1u);
    EXPECT_EQ(Pixel(*shown, 5, 3), (std::vector<uint8_t>{0, 0, 255, 255}));
}

TEST_F(MetalTest, TheDrawablePoolRunsDryWhileDrawablesAreHeldOrOnScreen)
{
    mtl::MetalLayer layer;
    layer.SetDevice(device);
    layer.SetDrawableSize({2.0, 2.0});
    layer.SetNextDrawableTimeoutSeconds(0.0);

    std::vector<std::shared_ptr<mtl::Drawable>> held;
    for (int i = 0; i < 3; ++i)
        held.push_back(layer.NextDrawable());
    for (const auto& drawable : held)
        ASSERT_NE(drawable, nullptr);
    EXPECT_EQ(layer.NextDrawable(), nullptr);

    // Presented, the first stays on screen; dropping the others gives two back.
    held[0]->PresentNow();
    held.clear();
    auto a = layer.NextDrawable();
    auto b = layer.NextDrawable();
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, nullptr);
    EXPECT_EQ(layer.NextDrawable(), nullptr);

    // A new frame on screen frees the previous one.
    a->PresentNow();
    a.reset();
    EXPECT_NE(layer.NextDrawable(), nullptr);
}

TEST_F(MetalTest, DrawablesOfAnOlderSizeLiveOnBesideAFullPoolOfTheNewSize)
{
    mtl::MetalLayer layer;
    layer.SetDevice(device);
    layer.SetDrawableSize({2.0, 2.0});
    layer.SetNextDrawableTimeoutSeconds(0.0);
    std::vector<std::shared_ptr<mtl::Drawable>> older;
    for (int i = 0; i < 3; ++i)
        older.push_back(layer.NextDrawable());

    layer.SetDrawableSize({4.0, 4.0});
    std::vector<std::shared_ptr<mtl::Drawable>> newer;
    for (int i = 0; i < 3; ++i)
        newer.push_back(layer.NextDrawable());
    for (const auto& drawable : newer)
    {
        ASSERT_NE(drawable, nullptr);
        EXPECT_EQ(drawable->GetTexture()->Width(), 4u);
    }
    EXPECT_EQ(layer.NextDrawable(), nullptr);
    EXPECT_EQ(older[2]->GetTexture()->Width(), 2u);

    // The older ones going frees nothing of the new size; one of the new size going does.
    older.clear();
    EXPECT_EQ(layer.NextDrawable(), nullptr);
    newer.pop_back();
    EXPECT_NE(layer.NextDrawable(), nullptr);
}

TEST_F(MetalTest, ALayerWithoutDeviceOrSizeGivesNoDrawable)
{
    mtl::MetalLayer layer;
    layer.SetDrawableSize({2.0, 2.0});
    EXPECT_EQ(layer.NextDrawable(), nullptr);
    layer.SetDevice(device);
    layer.SetDrawableSize({0.0, 2.0});
    EXPECT_EQ(layer.NextDrawable(), nullptr);
}

TEST_F(MetalTest, TexturesTheDeviceCannotMakeAreRefused)
{
    struct Case
    {
        const char* what;
        mtl::TextureDescriptor descriptor;
    };
    auto with = [](auto change)
    {
        mtl::TextureDescriptor d = mtl::TextureDescriptor::Texture2D(mtl::PixelFormat::kBGRA8Unorm, 8, 8, false);
        change(d);
        return d;
    };
    const Case cases[] = {
        {"no width", with([](auto& d) { d.width = 0; })},
        {"beyond the size limit", with([](auto& d) { d.height = mtl::Device::kMaxTextureSize + 1; })},
        {"unknown format", with([](auto& d) { d.pixelFormat = mtl::PixelFormat::kInvalid; })},
        {"8 samples", with(
                          [](auto& d)
                          {
                              d.textureType = mtl::TextureType::k2DMultisample;
                              d.sampleCount = 8;
                          })},
        {"samples on a 2D texture", with([](auto& d) { d.sampleCount = 4; })},
        {"multisample with one sample", with([](auto& d) { d.textureType = mtl::TextureType::k2DMultisample; })},
        {"more mip levels than the size has", with([](auto& d) { d.mipmapLevelCount = 5; })},
        {"depth on a 2D texture", with([](auto& d) { d.depth = 2; })},
        {"an array length on a 2D texture", with([](auto& d) { d.arrayLength = 2; })},
        {"a cube that is not square", with(
                                          [](auto& d)
                                          {
                                              d.textureType = mtl::TextureType::kCube;
                                              d.height = 4;
                                          })},
    };
    for (const Case& c : cases)
        EXPECT_EQ(device->NewTexture(c.descriptor), nullptr) << c.what;
    EXPECT_NE(device->NewTexture(with([](auto& d) { d.mipmapLevelCount = 4; })), nullptr);
    // A volume's depth counts towards its chain and shrinks with it.
    const auto volume = device->NewTexture(with(
        [](auto& d)
        {
            d.textureType = mtl::TextureType::k3D;
            d.width = d.height = 2;
            d.depth = 8;
            d.mipmapLevelCount = 4;
        }));
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->ImageCount(0), 8u);
    EXPECT_EQ(volume->ImageCount(3), 1u);
}

TEST_F(MetalTest, RegionsOutsideATextureAreNotCopied)
{
    auto texture = MakeTexture(mtl::PixelFormat::kRGBA8Unorm, 4, 4);
    std::vector<uint8_t> bytes(64, 7);
    EXPECT_FALSE(texture->ReplaceRegion({3, 0, 2, 1}, 0, bytes.data(), 8));
    EXPECT_FALSE(texture->ReplaceRegion({0, 0, 2, 1}, 0, bytes.data(), 4)); // row pitch too short
    EXPECT_FALSE(texture->GetBytes(bytes.data(), 16, {0, 0, 4, 4}, 1));     // no such level
    EXPECT_TRUE(texture->ReplaceRegion({2, 3, 2, 1}, 0, bytes.data(), 8));
    EXPECT_EQ(Pixel(*texture, 3, 3), (std::vector<uint8_t>{7, 7, 7, 7}));
    EXPECT_EQ(Pixel(*texture, 1, 3), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST_F(MetalTest, BlitCopiesChecksFormatsAndBounds)
{
    auto source = MakeTexture(mtl::PixelFormat::kRGBA8Unorm, 2, 2);
    Clear(source, {0.0, 1.0, 0.0, 1.0});
    auto target = MakeTexture(mtl::PixelFormat::kRGBA8Unorm, 4, 4);
    auto other = MakeTexture(mtl::PixelFormat::kBGRA8Unorm, 4, 4);

    auto copy = [&](std::shared_ptr<mtl::Texture> to, mtl::Origin at)
    {
        auto buffer = queue->NewCommandBuffer();
        auto blit = buffer->NewBlitCommandEncoder();
        blit->CopyFromTexture(source, 0, {0, 0}, 2, 2, to, 0, at);
        blit->EndEncoding();
        buffer->Commit();
        buffer->WaitUntilCompleted();
        return buffer->Status();
    };
    EXPECT_EQ(copy(target, {2, 2}), mtl::CommandBufferStatus::kCompleted);
    EXPECT_EQ(Pixel(*target, 3, 3), (std::vector<uint8_t>{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(*target, 1, 1), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(copy(target, {3, 0}), mtl::CommandBufferStatus::kError);
    EXPECT_EQ(copy(other, {0, 0}), mtl::CommandBufferStatus::kError);
}

TEST_F(MetalTest, ACopyDrawStretchesItsTextureOverTheViewport)
{
    const char* source = "vertex float4 vmain(uint v [[vertex_id]]) { return float4(0); }\n"
                         "fragment half4 copy(float2 uv [[stage_in]], texture2d<half> t [[texture(0)]], sampler s)\n"
                         "{ return t.sample(s, uv); }\n"
                         "fragment half4 tint(float2 uv [[stage_in]]) { return half4(1, 0, 0, 1); }\n";
    std::string error;
    auto library = device->NewLibraryWithSource(source, &error);
    ASSERT_NE(library, nullptr) << error;
    EXPECT_TRUE(library->NewFunctionWithName("copy")->IsTextureCopy());
    EXPECT_FALSE(library->NewFunctionWithName("tint")->IsTextureCopy());
    EXPECT_EQ(library->NewFunctionWithName("missing"), nullptr);

    // A 2×1 source, left red and right blue, drawn into the right half of a 4×2 target.
    auto texture = MakeTexture(mtl::PixelFormat::kRGBA8Unorm, 2, 1);
    const uint8_t texels[] = {255, 0, 0, 255, 0, 0, 255, 255};
    ASSERT_TRUE(texture->ReplaceRegion({0, 0, 2, 1}, 0, texels, 8));
    auto target = MakeTexture(mtl::PixelFormat::kBGRA8Unorm, 4, 2);
    mtl::RenderPipelineDescriptor pipeline;
    pipeline.vertexFunction = library->NewFunctionWithName("vmain");
    pipeline.fragmentFunction = library->NewFunctionWithName("copy");
    auto state = device->NewRenderPipelineState(pipeline, &error);
    ASSERT_NE(state, nullptr) << error;

    auto buffer = queue->NewCommandBuffer();
    mtl::RenderPassDescriptor pass;
    pass.colorAttachments[0].texture = target;
    pass.colorAttachments[0].loadAction = mtl::LoadAction::kClear;
    auto encoder = buffer->RenderCommandEncoderWithDescriptor(pass);
    encoder->SetRenderPipelineState(state);
    encoder->SetViewport({2.0, 0.0, 2.0, 2.0, 0.0, 1.0});
    encoder->SetFragmentTexture(texture, 0);
    encoder->DrawPrimitives(mtl::PrimitiveType::kTriangle, 0, 3);
    encoder->EndEncoding();
    buffer->Commit();
    buffer->WaitUntilCompleted();

    EXPECT_EQ(Pixel(*target, 0, 1), (std::vector<uint8_t>{0, 0, 0, 255}));
    EXPECT_EQ(Pixel(*target, 2, 0), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(*target, 3, 1), (std::vector<uint8_t>{0, 0, 255, 255}));
    // The draw is kept with the state it was made with.
    const auto& recorded = std::get<mtl::RenderPassCommand>(buffer->Commands()[0]);
    ASSERT_EQ(recorded.draws.size(), 1u);
    EXPECT_EQ(recorded.draws[0].vertexCount, 3u);
    EXPECT_EQ(recorded.draws[0].fragmentTextures[0], texture);
}

TEST_F(MetalTest, BuffersRunInCommitOrderAndCommitOnlyOnce)
{
    auto texture = MakeTexture(mtl::PixelFormat::kRGBA8Unorm, 1, 1);
    std::vector<std::shared_ptr<mtl::CommandBuffer>> buffers;
    std::vector<int> order;
    std::mutex orderMutex;
    for (int i = 0; i < 8; ++i)
    {
        auto buffer = queue->NewCommandBuffer();
        mtl::RenderPassDescriptor pass;
        pass.colorAttachments[0].texture = texture;
        pass.colorAttachments[0].loadAction = mtl::LoadAction::kClear;
        pass.colorAttachments[0].clearColor = {i / 255.0, 0.0, 0.0, 1.0};
        buffer->RenderCommandEncoderWithDescriptor(pass)->EndEncoding();
        buffer->AddCompletedHandler(
            [&order, &orderMutex, i](mtl::CommandBuffer&)
            {
                std::lock_guard<std::mutex> lock(orderMutex);
                order.push_back(i);
            });
        buffer->Commit();
        buffers.push_back(buffer);
    }
    buffers.back()->WaitUntilCompleted();
    buffers.front()->Commit();
    for (auto& buffer : buffers)
        buffer->WaitUntilCompleted();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Pixel(*texture, 0, 0)[0], 7);
}

// A buffer made after one is gone takes its memory and its emptied lists; the one gone was freed, and
// what its work held with it, where its last holder let go, as without the recycling.
TEST_F(MetalTest, ABufferMadeAfterOneIsGoneStartsEmptyWhereTheOtherWasAndFreedItsWork)
{
    auto texture = MakeTexture(mtl::PixelFormat::kRGBA8Unorm, 2, 2);
    const std::weak_ptr<mtl::Texture> watched = texture;
    const auto clearPass = [&]
    {
        mtl::RenderPassDescriptor pass;
        pass.colorAttachments[0].texture = texture;
        pass.colorAttachments[0].loadAction = mtl::LoadAction::kClear;
        pass.colorAttachments[0].clearColor = {0.0, 1.0, 0.0, 1.0};
        return pass;
    };
    const mtl::CommandBuffer* first = nullptr;
    {
        auto buffer = queue->NewCommandBuffer();
        first = buffer.get();
        buffer->RenderCommandEncoderWithDescriptor(clearPass())->EndEncoding();
        buffer->AddCompletedHandler([texture](mtl::CommandBuffer&) {});
        buffer->Commit();
        buffer->WaitUntilCompleted();
        EXPECT_EQ(buffer->Commands().size(), 1u);
        // Alive, its memory is not taken.
        EXPECT_NE(queue->NewCommandBuffer().get(), first);
    }
    device->WaitUntilIdle();
    EXPECT_EQ(watched.use_count(), 1);
    auto again = queue->NewCommandBuffer();
    EXPECT_EQ(again.get(), first);
    EXPECT_TRUE(again->Commands().empty());
    EXPECT_EQ(again->Status(), mtl::CommandBufferStatus::kNotEnqueued);

    // It records and runs as a new one; dropped before the GPU ran it, it goes once the GPU has.
    device->HoldExecution(true);
    again->RenderCommandEncoderWithDescriptor(clearPass())->EndEncoding();
    again->Commit();
    again.reset();
    texture.reset();
    EXPECT_FALSE(watched.expired());
    device->HoldExecution(false);
    device->WaitUntilIdle();
    EXPECT_TRUE(watched.expired());
}

TEST_F(MetalTest, ABufferCommittedWithAnOpenEncoderFails)
{
    auto buffer = queue->NewCommandBuffer();
    auto encoder = buffer->NewBlitCommandEncoder();
    EXPECT_EQ(buffer->RenderCommandEncoderWithDescriptor({}), nullptr);
    buffer->Commit();
    buffer->WaitUntilCompleted();
    EXPECT_EQ(buffer->Status(), mtl::CommandBufferStatus::kError);
}

TEST_F(MetalTest, TheGPURunsTextureCopiesAndVertexColoursItselfAndRecordsEverythingElse)
{
    const char* source =
        "constexpr sampler smooth(address::clamp_to_edge, filter::linear);\n"
        "vertex Out vmain(In input [[stage_in]]) { Out out; return out; }\n"
        "fragment Target copy(Out input [[stage_in]], texture2d<half> t [[texture(0)]])\n"
        "{ Target out = { t.sample(smooth, input.uv) }; return out; }\n"
        "fragment Target tint(Out input [[stage_in]]) { Target out; out.c = input.COLOR0; return out; }\n"
        "fragment half4 lit(Out input [[stage_in]]) { return half4(dot(input.n, input.l)); }\n";
    std::string error;
    auto library = device->NewLibraryWithSource(source, &error);
    ASSERT_NE(library, nullptr) << error;
    const struct
    {
        const char* name;
        mtl::FunctionType type;
        mtl::FragmentWork work;
    } cases[] = {{"vmain", mtl::FunctionType::kVertex, mtl::FragmentWork::kNone},
                 {"copy", mtl::FunctionType::kFragment, mtl::FragmentWork::kTextureCopy},
                 {"tint", mtl::FunctionType::kFragment, mtl::FragmentWork::kVertexColor},
                 {"lit", mtl::FunctionType::kFragment, mtl::FragmentWork::kNone}};
    for (const auto& c : cases)
    {
        const auto function = library->NewFunctionWithName(c.name);
        ASSERT_NE(function, nullptr) << c.name;
        EXPECT_EQ(function->Type(), c.type) << c.name;
        EXPECT_EQ(function->Work(), c.work) << c.name;
    }
    EXPECT_EQ(library->NewFunctionWithName("copy")->InlineFilter(), mtl::SamplerFilter::kLinear);

    // A vertex-colour draw writes the first vertex's colour through the write mask.
    mtl::RenderPipelineDescriptor pipeline;
    pipeline.vertexFunction = library->NewFunctionWithName("vmain");
    pipeline.fragmentFunction = library->NewFunctionWithName("tint");
    pipeline.colorAttachments[0].writeMask = mtl::kColorWriteMaskGreen | mtl::kColorWriteMaskAlpha;
    pipeline.vertexDescriptor.attributes[1] = {mtl::VertexFormat::kUChar4Normalized, 0, 0};
    pipeline.vertexDescriptor.layouts[0] = {4, mtl::VertexStepFunction::kPerVertex, 1};
    auto state = device->NewRenderPipelineState(pipeline, &error);
    const uint8_t colors[8] = {10, 20, 30, 40, 99, 99, 99, 99};
    auto vertices = device->NewBufferWithBytes(colors, sizeof colors);
    auto target = MakeTexture(mtl::PixelFormat::kRGBA8Unorm, 2, 2);
    auto buffer = queue->NewCommandBuffer();
    mtl::RenderPassDescriptor pass;
    pass.colorAttachments[0].texture = target;
    pass.colorAttachments[0].loadAction = mtl::LoadAction::kClear;
    pass.colorAttachments[0].clearColor = {1, 1, 1, 1};
    auto encoder = buffer->RenderCommandEncoderWithDescriptor(pass);
    encoder->SetRenderPipelineState(state);
    encoder->SetVertexBuffer(vertices, 0, 0);
    encoder->DrawPrimitives(mtl::PrimitiveType::kTriangle, 0, 3);
    encoder->EndEncoding();
    buffer->Commit();
    buffer->WaitUntilCompleted();
    ASSERT_EQ(buffer->Status(), mtl::CommandBufferStatus::kCompleted) << buffer->Error();
    EXPECT_EQ(Pixel(*target, 1, 1), (std::vector<uint8_t>{255, 20, 255, 40}));
}

namespace
{
// One vertex-colour draw through a pass, with depth writes on: its first vertex at depth 0.25 through the
// identity matrix, coloured (10, 20, 30, 40).
class VertexColourDraw : public MetalTest
{
protected:
    void Draw(const mtl::RenderPassDescriptor& pass, const mtl::ScissorRect* scissor = nullptr)
    {
        const char* source =
            "vertex Out vmain(In input [[stage_in]]) { Out out; return out; }\n"
            "fragment Target tint(Out input [[stage_in]]) { Target out; out.c = input.COLOR0; return out; }\n";
        std::string error;
        auto library = device->NewLibraryWithSource(source, &error);
        ASSERT_NE(library, nullptr) << error;
        mtl::RenderPipelineDescriptor pipeline;
        pipeline.vertexFunction = library->NewFunctionWithName("vmain");
        pipeline.fragmentFunction = library->NewFunctionWithName("tint");
        pipeline.vertexDescriptor.attributes[0] = {mtl::VertexFormat::kFloat4, 0, 1};
        pipeline.vertexDescriptor.attributes[1] = {mtl::VertexFormat::kUChar4Normalized, 16, 1};
        pipeline.vertexDescriptor.layouts[1] = {20, mtl::VertexStepFunction::kPerVertex, 1};
        auto state = device->NewRenderPipelineState(pipeline, &error);
        ASSERT_NE(state, nullptr) << error;
        mtl::DepthStencilDescriptor writesDepth;
        writesDepth.depthWriteEnabled = true;

        uint8_t vertex[20];
        const float position[4] = {0.0f, 0.0f, 0.25f, 1.0f};
        std::memcpy(vertex, position, sizeof position);
        std::memcpy(vertex + 16, kColour, sizeof kColour);
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

        auto buffer = queue->NewCommandBuffer();
        auto encoder = buffer->RenderCommandEncoderWithDescriptor(pass);
        encoder->SetRenderPipelineState(state);
        encoder->SetDepthStencilState(device->NewDepthStencilState(writesDepth));
        encoder->SetVertexBuffer(device->NewBufferWithBytes(identity, sizeof identity), 0, 0);
        encoder->SetVertexBuffer(device->NewBufferWithBytes(vertex, sizeof vertex), 0, 1);
        if (scissor)
            encoder->SetScissorRect(*scissor);
        encoder->DrawPrimitives(mtl::PrimitiveType::kTriangle, 0, 3);
        encoder->EndEncoding();
        buffer->Commit();
        buffer->WaitUntilCompleted();
        ASSERT_EQ(buffer->Status(), mtl::CommandBufferStatus::kCompleted) << buffer->Error();
    }

    static constexpr uint8_t kColour[4] = {10, 20, 30, 40};
};

bool AllZero(const uint8_t* bytes, size_t count)
{
    return std::all_of(bytes, bytes + count, [](uint8_t b) { return b == 0; });
}
} // namespace

// The clears cover textures of many KiB, and a draw writing every channel covers exactly its scissored
// rectangle with the first vertex's colour and depth, the depth in the level its attachment names.
TEST_F(VertexColourDraw, WritingEveryChannelCoversItsScissoredRectangleWithColourAndDepth)
{
    constexpr uint32_t kWidth = 97, kHeight = 61;
    auto target = MakeTexture(mtl::PixelFormat::kRGBA8Unorm, kWidth, kHeight);
    auto depth = device->NewTexture(
        mtl::TextureDescriptor::Texture2D(mtl::PixelFormat::kDepth32Float, kWidth * 2, kHeight * 2, true));
    ASSERT_NE(depth, nullptr);
    mtl::RenderPassDescriptor pass;
    pass.colorAttachments[0].texture = target;
    pass.colorAttachments[0].loadAction = mtl::LoadAction::kClear;
    pass.colorAttachments[0].clearColor = {1, 1, 1, 1};
    pass.depthAttachment.texture = depth;
    pass.depthAttachment.level = 1;
    pass.depthAttachment.loadAction = mtl::LoadAction::kClear;
    pass.depthAttachment.clearDepth = 1.0;
    const mtl::ScissorRect scissor{5, 3, 40, 20};
    ASSERT_NO_FATAL_FAILURE(Draw(pass, &scissor));

    const std::vector<uint8_t> pixels = mtl::CopyPixelsAsRGBA8(*target);
    const uint8_t* depths = depth->LevelData(1);
    size_t wrong = 0;
    for (uint32_t y = 0; y < kHeight; ++y)
    {
        for (uint32_t x = 0; x < kWidth; ++x)
        {
            const bool inside = x >= 5 && x < 45 && y >= 3 && y < 23;
            const std::vector<uint8_t> expected =
                inside ? std::vector<uint8_t>(kColour, kColour + 4) : std::vector<uint8_t>{255, 255, 255, 255};
            const size_t at = size_t(y) * kWidth + x;
            float z = 0.0f;
            std::memcpy(&z, depths + at * 4, 4);
            if (!std::equal(expected.begin(), expected.end(), pixels.begin() + at * 4) || z != (inside ? 0.25f : 1.0f))
                ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0u);
    EXPECT_TRUE(AllZero(depth->LevelData(0), size_t(kWidth) * kHeight * 16));
}

// Depth goes only into a depth texture: a one-byte texture in its place keeps its bytes, and the draw's
// colour still lands.
TEST_F(VertexColourDraw, WritesNoDepthIntoATextureOfAnotherFormat)
{
    auto target = MakeTexture(mtl::PixelFormat::kRGBA8Unorm, 4, 4);
    auto notDepth = MakeTexture(mtl::PixelFormat::kR8Unorm, 4, 4);
    mtl::RenderPassDescriptor pass;
    pass.colorAttachments[0].texture = target;
    pass.colorAttachments[0].loadAction = mtl::LoadAction::kClear;
    pass.depthAttachment.texture = notDepth;
    pass.depthAttachment.loadAction = mtl::LoadAction::kLoad;
    ASSERT_NO_FATAL_FAILURE(Draw(pass));
    EXPECT_EQ(Pixel(*target, 3, 3), std::vector<uint8_t>(kColour, kColour + 4));
    EXPECT_TRUE(AllZero(notDepth->LevelData(0), 16));
}

TEST(MetalLibrary, LongRunsInASourceAreScannedWithoutDeepening)
{
    // A megabyte of name characters after a keyword, then of a sampler's arguments, before real functions.
    const std::string run(1 << 20, 'a');
    const std::string source = "vertex " + run + ";\nconstexpr sampler s(" + run +
                               ")\nvertex float4 vmain(uint v [[vertex_id]]) { return float4(0); }\n"
                               "fragment half4 copy(float2 uv [[stage_in]], texture2d<half> t) { return t.sample(s, " +
                               run + "); }\n";
    std::string error;
    const auto library = mtl::Library::FromSource(source, &error);
    ASSERT_NE(library, nullptr) << error;
    ASSERT_EQ(library->Functions().size(), 2u);
    EXPECT_EQ(library->Functions()[0]->Name(), "vmain");
    EXPECT_TRUE(library->NewFunctionWithName("copy")->IsTextureCopy());
    EXPECT_EQ(library->Functions()[0]->InlineFilter(), mtl::SamplerFilter::kNearest);
}

TEST(MetalLibrary, AHeaderTakesTheBodyOfTheFirstBraceAfterItEvenWhenNestedOrShared)
{
    // A declaration shares its definition's body; a header inside a body has the inner braces; a body
    // never closed does no work.
    const std::string source = "fragment half4 declared(float2 uv);\n"
                               "fragment half4 outer(float2 uv) { if (uv.x > 0) { return t.sample(s, uv); }\n"
                               "  fragment half4 inner(V input) { c = input.colour; }\n"
                               "  return half4(0); }\n"
                               "fragment half4 open(V input) { return input.colour;\n";
    std::string error;
    const auto library = mtl::Library::FromSource(source, &error);
    ASSERT_NE(library, nullptr) << error;
    ASSERT_EQ(library->Functions().size(), 4u);
    EXPECT_TRUE(library->NewFunctionWithName("declared")->IsTextureCopy());
    EXPECT_TRUE(library->NewFunctionWithName("outer")->IsTextureCopy());
    EXPECT_EQ(library->NewFunctionWithName("inner")->Work(), mtl::FragmentWork::kVertexColor);
    EXPECT_EQ(library->NewFunctionWithName("open")->Work(), mtl::FragmentWork::kNone);
}

TEST_F(MetalTest, BufferCopiesOutsideTheirBuffersFailAndHeldWorkWaits)
{
    const uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    auto from = device->NewBufferWithBytes(bytes, sizeof bytes);
    auto to = device->NewBuffer(8);
    const auto copy = [&](size_t destinationOffset, size_t size)
    {
        auto buffer = queue->NewCommandBuffer();
        auto blit = buffer->NewBlitCommandEncoder();
        blit->CopyFromBuffer(from, 4, to, destinationOffset, size);
        blit->EndEncoding();
        buffer->Commit();
        buffer->WaitUntilCompleted();
        return buffer->Status();
    };
    EXPECT_EQ(copy(0, 4), mtl::CommandBufferStatus::kCompleted);
    EXPECT_EQ(to->Contents()[0], 5);
    EXPECT_EQ(copy(6, 4), mtl::CommandBufferStatus::kError);

    device->HoldExecution(true);
    auto held = queue->NewCommandBuffer();
    held->Commit();
    EXPECT_EQ(held->Status(), mtl::CommandBufferStatus::kCommitted);
    device->WaitUntilIdle(); // returns at once while held
    device->HoldExecution(false);
    held->WaitUntilCompleted();
    EXPECT_EQ(held->Status(), mtl::CommandBufferStatus::kCompleted);
    // Once idle the GPU holds no reference: the buffer is freed where its last owner lets go.
    device->WaitUntilIdle();
    EXPECT_EQ(held.use_count(), 1);
}
