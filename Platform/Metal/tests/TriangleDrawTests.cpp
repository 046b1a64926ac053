#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Metal/CommandBuffer.h"
#include "Platform/Metal/CommandEncoders.h"
#include "Platform/Metal/CommandQueue.h"
#include "Platform/Metal/Device.h"
#include "Platform/Metal/Library.h"

namespace
{
constexpr uint32_t kSize = 4;

const char kSource[] =
    "struct In { float4 position [[attribute(0)]]; };\n"
    "vertex float4 place(In input [[stage_in]], uint id [[vertex_id]],\n"
    "                    constant float4x4& mvp [[buffer(0)]]) { return mvp * input.position; }\n"
    "fragment half4 flat(constant float& unused [[buffer(1)]], constant float4& colour [[buffer(0)]])\n"
    "{ return half4(colour); }\n";

// Triangles of one colour through a pass over a 4 × 4 target cleared to white, with a depth target
// cleared to 0.5: the matrix halves x so that window x is half the position's, the depth is the
// position's z.
class TriangleDraw : public testing::Test
{
protected:
    struct Triangle
    {
        float corners[3][2]; // window pixels
        float red, green, z;
        mtl::CompareFunction compare;
    };

    std::string Draw(const std::vector<Triangle>& triangles)
    {
        std::string error;
        auto library = device->NewLibraryWithSource(kSource, &error);
        EXPECT_NE(library, nullptr) << error;
        mtl::RenderPipelineDescriptor pipeline;
        pipeline.vertexFunction = library->NewFunctionWithName("place");
        pipeline.fragmentFunction = library->NewFunctionWithName("flat");
        pipeline.vertexDescriptor.attributes[0] = {mtl::VertexFormat::kFloat4, 0, 1};
        pipeline.vertexDescriptor.layouts[1] = {16, mtl::VertexStepFunction::kPerVertex, 1};
        auto state = device->NewRenderPipelineState(pipeline, &error);
        auto target =
            device->NewTexture(mtl::TextureDescriptor::Texture2D(mtl::PixelFormat::kRGBA8Unorm, kSize, kSize, false));
        auto depth =
            device->NewTexture(mtl::TextureDescriptor::Texture2D(mtl::PixelFormat::kDepth32Float, kSize, kSize, false));
        mtl::RenderPassDescriptor pass;
        pass.colorAttachments[0].texture = target;
        pass.colorAttachments[0].loadAction = mtl::LoadAction::kClear;
        pass.colorAttachments[0].clearColor = {1, 1, 1, 1};
        pass.depthAttachment.texture = depth;
        pass.depthAttachment.loadAction = mtl::LoadAction::kClear;
        pass.depthAttachment.clearDepth = 0.5;
        const float halveX[16] = {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

        auto buffer = queue->NewCommandBuffer();
        auto encoder = buffer->RenderCommandEncoderWithDescriptor(pass);
        encoder->SetRenderPipelineState(state);
        encoder->SetViewport({0, 0, kSize, kSize, 0, 1});
        encoder->SetVertexBuffer(device->NewBufferWithBytes(halveX, sizeof halveX), 0, 0);
        for (const Triangle& t : triangles)
        {
            mtl::DepthStencilDescriptor test;
            test.depthCompareFunction = t.compare;
            test.depthWriteEnabled = true;
            encoder->SetDepthStencilState(device->NewDepthStencilState(test));
            float positions[3][4];
            for (int k = 0; k < 3; ++k)
            {
                // From window pixels to the positions the halving matrix takes there.
                positions[k][0] = (t.corners[k][0] / kSize * 2 - 1) * 2;
                positions[k][1] = 1 - t.corners[k][1] / kSize * 2;
                positions[k][2] = t.z;
                positions[k][3] = 1;
            }
            const float colour[4] = {t.red, t.green, 0, 1};
            encoder->SetVertexBuffer(device->NewBufferWithBytes(positions, sizeof positions), 0, 1);
            encoder->SetFragmentBuffer(device->NewBufferWithBytes(colour, sizeof colour), 0, 0);
            encoder->DrawPrimitives(mtl::PrimitiveType::kTriangle, 0, 3);
        }
        encoder->EndEncoding();
        buffer->Commit();
        buffer->WaitUntilCompleted();
        EXPECT_EQ(buffer->Status(), mtl::CommandBufferStatus::kCompleted) << buffer->Error();
        // R red, G green, W the clear colour, one row a line.
        const std::vector<uint8_t> pixels = mtl::CopyPixelsAsRGBA8(*target);
        std::string map;
        for (size_t at = 0; at < pixels.size(); at += 4)
        {
            map += pixels[at] == 255 && pixels[at + 1] == 255 ? 'W' : pixels[at] == 255 ? 'R' : 'G';
            if ((at / 4) % kSize == kSize - 1)
                map += '\n';
        }
        return map;
    }

    std::shared_ptr<mtl::Device> device = std::make_shared<mtl::Device>();
    std::shared_ptr<mtl::CommandQueue> queue = device->NewCommandQueue();
};
} // namespace

TEST(MetalLibrary, ConstantArgumentsAreReflectedAndAReturnedOneIsShaded)
{
    std::string error;
    const auto library =
        mtl::Library::FromSource(std::string(kSource) + "fragment half4 scalar(constant float& s [[buffer(0)]]) "
                                                        "{ return half4(s); }\n",
                                 &error);
    ASSERT_NE(library, nullptr) << error;
    const auto place = library->NewFunctionWithName("place");
    ASSERT_EQ(place->BufferArguments().size(), 1u);
    EXPECT_EQ(place->BufferArguments()[0].name, "mvp");
    EXPECT_EQ(place->BufferArguments()[0].type, mtl::ConstantType::kFloat4x4);
    ASSERT_NE(place->PositionMatrix(), nullptr);
    EXPECT_EQ(place->PositionMatrix()->index, 0u);

    const auto flat = library->NewFunctionWithName("flat");
    ASSERT_EQ(flat->BufferArguments().size(), 2u);
    EXPECT_EQ(flat->BufferArguments()[1].name, "colour");
    EXPECT_EQ(flat->BufferArguments()[1].type, mtl::ConstantType::kFloat4);
    EXPECT_EQ(flat->Work(), mtl::FragmentWork::kConstantColor);
    EXPECT_EQ(flat->ColorBuffer(), 0u);
    EXPECT_EQ(flat->PositionMatrix(), nullptr);
    // A returned value that is not a colour is no constant colour.
    EXPECT_EQ(library->NewFunctionWithName("scalar")->Work(), mtl::FragmentWork::kNone);
}

// The two halves of a square split along its diagonal: the upper right drawn first, so that a lower left
// that took the diagonal's pixels too would show there. Each diagonal pixel's centre lies on the shared
// edge, the upper triangle's left edge and the lower one's right edge, so it is the upper one's.
TEST_F(TriangleDraw, TrianglesCoverThePixelCentresInsideThemAndShareTheirEdgePixelsOnce)
{
    const Triangle upper{{{0, 0}, {4, 0}, {4, 4}}, 0, 1, 0.25f, mtl::CompareFunction::kAlways};
    const Triangle lower{{{0, 0}, {4, 4}, {0, 4}}, 1, 0, 0.25f, mtl::CompareFunction::kAlways};
    EXPECT_EQ(Draw({upper, lower}), "GGGG\nRGGG\nRRGG\nRRRG\n");
    // Either winding is drawn.
    const Triangle reversed{{{0, 0}, {0, 4}, {4, 4}}, 1, 0, 0.25f, mtl::CompareFunction::kAlways};
    EXPECT_EQ(Draw({upper, reversed}), "GGGG\nRGGG\nRRGG\nRRRG\n");
    // A triangle smaller than a pixel's centre covers nothing.
    const Triangle sliver{{{0.6f, 0.6f}, {0.9f, 0.6f}, {0.9f, 0.9f}}, 1, 0, 0.25f, mtl::CompareFunction::kAlways};
    EXPECT_EQ(Draw({sliver}), "WWWW\nWWWW\nWWWW\nWWWW\n");
}

// The depth test compares each pixel's depth with the one stored: what a green square wrote at 0.25 over
// the cleared 0.5 (which it passes as less), then a red square through the case's test.
TEST_F(TriangleDraw, EachPixelPassesTheRecordedDepthTestOrKeepsWhatItHad)
{
    const auto square = [](float red, float green, float z, mtl::CompareFunction compare)
    {
        return std::vector<Triangle>{{{{0, 0}, {4, 0}, {4, 4}}, red, green, z, compare},
                                     {{{0, 0}, {4, 4}, {0, 4}}, red, green, z, compare}};
    };
    const std::string green = "GGGG\nGGGG\nGGGG\nGGGG\n", red = "RRRR\nRRRR\nRRRR\nRRRR\n";
    const struct
    {
        float z;
        mtl::CompareFunction compare;
        std::string expected;
    } cases[] = {
        {0.1f, mtl::CompareFunction::kLess, red},       {0.25f, mtl::CompareFunction::kLess, green},
        {0.25f, mtl::CompareFunction::kLessEqual, red}, {0.75f, mtl::CompareFunction::kLess, green},
        {0.75f, mtl::CompareFunction::kGreater, red},   {0.25f, mtl::CompareFunction::kNever, green},
    };
    for (const auto& c : cases)
    {
        std::vector<Triangle> triangles = square(0, 1, 0.25f, mtl::CompareFunction::kLess);
        for (const Triangle& t : square(1, 0, c.z, c.compare))
            triangles.push_back(t);
        EXPECT_EQ(Draw(triangles), c.expected) << c.z << " " << int(c.compare);
    }
}
