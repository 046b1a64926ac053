#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/Graphics/Renderer/SpriteBatch.h"
#include "Runtime/Graphics/Renderer/SpriteRenderNode.h"
#include "Runtime/Graphics/Renderer/SpriteVertexWriting.h"
#include "Runtime/Graphics/SharedSpriteRenderData.h"

namespace
{
// Player settings in the linear colour space.
class LinearColorSpace : public ActiveColorSpaceProvider
{
public:
    LinearColorSpace() { SetActiveColorSpaceProvider(this); }
    ~LinearColorSpace() override { SetActiveColorSpaceProvider(nullptr); }
    bool HasPlayerSettings() const override { return true; }
    int ActiveColorSpace() const override { return 1; }
};

SharedSpriteRenderData MakeGeometry(uint32_t vertices, std::vector<uint16_t> indices)
{
    SharedSpriteRenderData geometry;
    for (uint32_t i = 0; i < vertices; ++i)
        geometry.vertices.push_back(SpriteVertex{Vector3f(float(i), 2.0f * float(i), 0.5f), Vector2f(0.25f, 0.75f)});
    for (uint16_t index : indices)
        geometry.indices.push_back(index);
    return geometry;
}

// count consecutive nodes that all draw the geometry.
struct SpriteNodes
{
    SpriteNodes(SharedSpriteRenderData& geometry, uint32_t count) : nodes(count), data(count), entries(count)
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            data[i] = SpriteNodeData{&geometry, 0, 0, ColorRGBAf(1, 1, 1, 1)};
            nodes[i].customData = &data[i];
            entries[i] = BatchEntry{i, 0};
        }
    }
    std::vector<RenderNode> nodes;
    std::vector<SpriteNodeData> data;
    std::vector<BatchEntry> entries;
};

struct BatchCase
{
    uint32_t spriteVertices;
    std::vector<uint16_t> indices;
    uint32_t sprites;
    // Sprites of each batch, and jobs of the first.
    std::vector<uint32_t> batches;
    uint32_t firstBatchJobs;
    uint32_t lastJobOfFirstBatch;
};

class SpriteBatchSplit : public testing::TestWithParam<BatchCase>
{
};

TEST_P(SpriteBatchSplit, BatchesEndAtTheirLimits)
{
    const BatchCase& c = GetParam();
    SharedSpriteRenderData geometry = MakeGeometry(c.spriteVertices, c.indices);
    SpriteNodes sprites(geometry, c.sprites);
    auto block = std::make_unique<SpriteBatchBlock>();
    std::vector<uint32_t> batches;
    uint32_t next = 0;
    while (next < c.sprites)
    {
        const uint32_t first = next;
        next = FillSpriteBatch(*block, sprites.nodes.data(), sprites.entries.data(), next, c.sprites, 13, 24);
        batches.push_back(next - first);
        uint32_t inJobs = 0;
        for (uint32_t j = 0; j < block->jobCount; ++j)
        {
            inJobs += block->records[j].spriteCount;
            EXPECT_EQ(uint32_t(block->jobs[j].vertexCount), block->records[j].spriteCount * c.spriteVertices);
            EXPECT_EQ(block->jobs[j].vertexStride, 24);
        }
        EXPECT_EQ(inJobs, next - first);
        EXPECT_LT(block->indexCount, SpriteBatchBlock::kIndexLimit);
        EXPECT_LE(block->vertexCount, SpriteBatchBlock::kVertexLimit);
        if (batches.size() == 1)
        {
            EXPECT_EQ(block->jobCount, c.firstBatchJobs);
            EXPECT_EQ(block->records[block->jobCount - 1].spriteCount, c.lastJobOfFirstBatch);
        }
    }
    EXPECT_EQ(batches, c.batches);
}

INSTANTIATE_TEST_SUITE_P(Sprites, SpriteBatchSplit,
                         testing::Values(
                             // 65 quads: one batch of two jobs, 64 and 1.
                             BatchCase{4, {0, 1, 2, 0, 2, 3}, 65, {65}, 2, 1},
                             // The 5334th quad would bring the indices to 32004 while the 84th job is open.
                             BatchCase{4, {0, 1, 2, 0, 2, 3}, 6000, {5333, 667}, 84, 21},
                             // 127 jobs of 64 triangles and a 128th of one end the batch.
                             BatchCase{3, {0, 1, 2}, 8200, {8129, 71}, 128, 1},
                             // Sprites of 1000 vertices and one triangle: 16-bit indices reach 65 of them.
                             BatchCase{1000, {0, 1, 2}, 70, {65, 5}, 2, 1}));

TEST(SpriteBatchTest, NodesWithoutGeometryArePassedOver)
{
    SharedSpriteRenderData geometry = MakeGeometry(4, {0, 1, 2, 0, 2, 3});
    SpriteNodes sprites(geometry, 3);
    sprites.data[1].geometry = nullptr;
    auto block = std::make_unique<SpriteBatchBlock>();
    EXPECT_EQ(FillSpriteBatch(*block, sprites.nodes.data(), sprites.entries.data(), 0, 3, 13, 24), 3u);
    EXPECT_EQ(block->records[0].spriteCount, 2u);
    EXPECT_EQ(block->indexCount, 12u);
}

TEST(SpriteBatchTest, TheJobWritesWorldVerticesWithFlipsAndOffsetIndices)
{
    SharedSpriteRenderData geometry = MakeGeometry(3, {0, 1, 2});
    SpriteNodes sprites(geometry, 2);
    sprites.nodes[1].worldMatrix.MakeTranslation(Vector3f(10, 0, 0));
    sprites.data[1].flipX = 1;
    auto block = std::make_unique<SpriteBatchBlock>();
    ASSERT_EQ(FillSpriteBatch(*block, sprites.nodes.data(), sprites.entries.data(), 0, 2, 13, 24), 2u);
    std::vector<uint8_t> vertices(6 * 24);
    std::vector<uint16_t> indices(6);
    block->jobs[0].vertices = vertices.data();
    block->jobs[0].indices = indices.data();
    WriteSpriteBatchJob(&block->set, 0);
    EXPECT_EQ(indices, std::vector<uint16_t>({0, 1, 2, 3, 4, 5}));
    float position[3];
    std::memcpy(position, vertices.data() + 5 * 24, sizeof(position));
    EXPECT_EQ(position[0], 10.0f - 2.0f); // x of vertex 2 mirrored, then moved
    EXPECT_EQ(position[1], 4.0f);
    EXPECT_EQ(vertices[5 * 24 + 12], 255); // colour bytes follow the position
}

TEST(SpriteVertexLayoutTest, TheShadersNormalsAndTangentsChooseTheLayout)
{
    struct Case
    {
        uint32_t shaderChannels;
        uint32_t mask;
        uint32_t stride;
    };
    const Case cases[] = {{0x09, 13, 24}, {0x0B, 15, 36}, {0x89, 141, 40}, {0x8B, 143, 52}};
    for (const Case& c : cases)
    {
        const SpriteVertexLayout layout = SpriteLayoutForShaderChannels(c.shaderChannels);
        EXPECT_EQ(SpriteLayoutChannelMask(layout), c.mask);
        EXPECT_EQ(SpriteLayoutStride(layout), c.stride);
    }
}

TEST(SpriteVertexLayoutTest, TangentsAloneFollowTheUVsWithTheXAxisAndWMinusOne)
{
    SharedSpriteRenderData geometry = MakeGeometry(1, {0});
    Matrix4x4f matrix;
    matrix.MakeScale(Vector3f(2.0f, 3.0f, 4.0f));
    std::vector<uint8_t> vertex(40);
    uint16_t index = 0;
    WriteSpriteVertices(geometry, matrix, ColorRGBA32(1, 2, 3, 4), 141, vertex.data(), &index, 7);
    float uv[2];
    float tangent[4];
    std::memcpy(uv, vertex.data() + 16, sizeof(uv));
    std::memcpy(tangent, vertex.data() + 24, sizeof(tangent));
    EXPECT_EQ(std::vector<uint8_t>(vertex.begin() + 12, vertex.begin() + 16), std::vector<uint8_t>({1, 2, 3, 4}));
    EXPECT_EQ(uv[0], 0.25f);
    EXPECT_EQ(std::vector<float>(tangent, tangent + 4), std::vector<float>({2.0f, 0.0f, 0.0f, -1.0f}));
    EXPECT_EQ(index, 7);

    // With normals as well the normal is the negated local z axis, before the colour.
    std::vector<uint8_t> full(52);
    WriteSpriteVertices(geometry, matrix, ColorRGBA32(1, 2, 3, 4), 143, full.data(), &index, 0);
    float normal[3];
    std::memcpy(normal, full.data() + 12, sizeof(normal));
    EXPECT_EQ(std::vector<float>(normal, normal + 3), std::vector<float>({-0.0f, -0.0f, -4.0f}));
    EXPECT_EQ(full[24], 1);
}

TEST(SpriteVertexColorTest, ALinearColorSpaceConvertsTheTintBeforeTheBytes)
{
    const ColorRGBAf grey(0.5f, 0.5f, 0.5f, 1.0f);
    EXPECT_EQ(SpriteVertexColor(grey), ColorRGBA32(128, 128, 128, 255));
    LinearColorSpace linear;
    // 0.5 is about 0.214 in linear space: 0.214 * 255 + 0.5 truncates to 55.
    EXPECT_EQ(SpriteVertexColor(grey), ColorRGBA32(55, 55, 55, 255));
    EXPECT_EQ(SpriteVertexColor(ColorRGBAf(1.0f, 0.0f, 0.02f, 0.5f)), ColorRGBA32(255, 0, 0, 128));
}
} // namespace
