#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Runtime/Camera/Culling/SharedRendererScene.h"
#include "Runtime/Camera/RenderLoops/DepthAndReplacementPasses.h"
#include "Runtime/GfxDevice/RenderNode.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderTagRegistry.h"
#include "Runtime/Shaders/tests/IntShaderFixture.h"

namespace
{
struct ChunkCase
{
    uint32_t entries;
    int32_t workers;
    std::vector<ForwardChunkRange> expected;
};

class DepthPassChunksTest : public testing::TestWithParam<ChunkCase>
{
};

// One chunk per worker at most, and one per 256 entries; the last chunk takes the remainder.
TEST_P(DepthPassChunksTest, SplitTheEntriesIntoEqualRangesButTheLast)
{
    dynamic_array<ForwardChunkRange> ranges(kMemTest);
    ComputeDepthPassChunks(GetParam().entries, GetParam().workers, ranges);
    EXPECT_EQ(std::vector<ForwardChunkRange>(ranges.begin(), ranges.end()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Passes, DepthPassChunksTest,
                         testing::Values(ChunkCase{1000, 3, {{0, 333}, {333, 666}, {666, 1000}}},
                                         ChunkCase{1000, 1, {{0, 1000}}}, ChunkCase{300, 4, {{0, 150}, {150, 300}}},
                                         ChunkCase{255, 8, {{0, 255}}}, ChunkCase{0, 4, {{0, 0}}}));

// Nodes of one static batch stay together whatever their distances; within the batch the nearer
// (smaller magnitude, view-space z negative) come first.
TEST(DepthEntryOrder, AStaticBatchIsContiguousAndCoarselyFrontToBack)
{
    RenderNode batched{};
    batched.staticBatchSubMeshCount = 1;
    batched.meshId = 0x4005;
    RenderNode other{};
    other.meshId = 9;
    const std::vector<std::pair<const RenderNode*, float>> nodes = {
        {&batched, -40.0f}, {&other, -2.0f}, {&batched, -1.0f}, {&other, -100.0f}, {&batched, -8.0f}};
    std::vector<DepthEntry> entries;
    for (size_t i = 0; i < nodes.size(); ++i)
        entries.push_back(DepthEntry{DepthEntryKey(0, *nodes[i].first, nodes[i].second, 6), int32_t(i), 0, nullptr, 0});
    std::sort(entries.begin(), entries.end(), DepthEntryLess);
    std::vector<int32_t> order;
    for (const DepthEntry& entry : entries)
        order.push_back(entry.nodeIndex);
    EXPECT_EQ(order, (std::vector<int32_t>{2, 4, 0, 1, 3}));
    // The batch is the mesh id's low 14 bits; an unbatched node takes the all-ones group.
    EXPECT_EQ((DepthEntryKey(0, batched, -1.0f, 6) >> 42) & 0x3FFF, 5u);
    EXPECT_EQ((DepthEntryKey(0, other, -1.0f, 6) >> 42) & 0x3FFF, 0x3FFFu);
    EXPECT_EQ((DepthEntryKey(3, other, -1.0f, 6) >> 56), 3u);
    EXPECT_EQ((DepthEntryKey(0, other, -1.0f, 6) >> 24) & 0xFF, 3u);
}

// Sorting key first, then the entry key, then the canvas order, larger first.
TEST(ReplacementEntryOrder, SortingKeyThenKeyThenCanvasOrderDescending)
{
    const ReplacementEntry a{5, 0, 0, nullptr, 0, 0.0f, 1, 0};
    const ReplacementEntry b{1, 1, 0, nullptr, 0, 0.0f, 2, 0};
    const ReplacementEntry c{5, 2, 0, nullptr, 0, 0.0f, 1, 3};
    EXPECT_TRUE(ReplacementEntryLess(a, b));
    EXPECT_FALSE(ReplacementEntryLess(b, a));
    EXPECT_TRUE(ReplacementEntryLess(c, a));
    EXPECT_FALSE(ReplacementEntryLess(a, c));
}

TEST(ReplacementTag, AnEmptyNameIsNoTag)
{
    EXPECT_EQ(ReplacementTagFromName(""), -1);
    EXPECT_EQ(ReplacementTagFromName(nullptr), -1);
    EXPECT_EQ(ReplacementTagFromName("RenderType"), ShaderTagRegistry::GetOrRegister("RenderType"));
}

struct Draw
{
    uint32_t nodeIndex;
    uint32_t subMesh;
    bool operator==(const Draw&) const = default;
};
std::vector<Draw> s_Draws;

void RecordDraw(const RenderNode*, uint32_t nodeIndex, const void*, uint32_t subMesh)
{
    s_Draws.push_back({nodeIndex, subMesh});
}

void RecordBatch(const RenderNode*, const RenderNodeBatch& batch, const void*)
{
    for (uint32_t i = 0; i < batch.count; ++i)
        s_Draws.push_back({batch.items[i].nodeIndex, batch.items[i].subMeshIndex});
}

// Visible nodes of shaders made in code, drawn by the passes into the node callbacks.
class DepthAndReplacementPassTest : public IntShaderTest
{
protected:
    void SetUp() override
    {
        IntShaderTest::SetUp();
        scene = SharedRendererScene::Create();
        s_Draws.clear();
    }
    void TearDown() override
    {
        scene->DropReference(kMemTempJobAlloc);
        for (SharedMaterialData* shared : m_Shared)
            shared->DropReference(kMemMaterial);
        for (Material* material : m_Materials)
            Object::DestroyAndFree(material);
        IntShaderTest::TearDown();
    }

    // A shader whose one sub-shader has a lit pass and, when asked, a shadow-caster pass; tagged
    // "RenderType" when a value is given.
    Shader& ShaderOf(const char* name, bool casts, const char* renderType = nullptr)
    {
        std::vector<SerializedPass> passes = {Pass("Base", "ForwardBase")};
        if (casts)
            passes.push_back(Pass("Caster", "ShadowCaster"));
        SerializedSubShader sub = Sub(passes);
        if (renderType != nullptr)
            Tag(sub.m_Tags, "RenderType", renderType);
        return Load(Form(name, {sub}));
    }
    SharedMaterialData* MaterialOf(Shader& shader)
    {
        Material* material = Material::CreateFromShader(shader, 0);
        m_Materials.push_back(material);
        m_Shared.push_back(material->RetainSharedData());
        return m_Shared.back();
    }
    // A node at a view distance (the cameras look down -z) with one slot.
    RenderNode& AddNode(SharedMaterialData* material, float distance, int32_t customQueue = -1,
                        uint32_t castShadows = 1)
    {
        m_Slots.push_back(std::make_unique<NodeMaterial>(NodeMaterial{material, customQueue}));
        // The scene's queue drops one reference per slot when it goes.
        material->AddReference();
        RenderNode node{};
        node.renderCallback = &RecordDraw;
        node.renderBatchCallback = &RecordBatch;
        node.worldAABB = AABB(Vector3f(0.0f, 0.0f, -distance), Vector3f(1.0f, 1.0f, 1.0f));
        node.rendererFlags = castShadows << RendererData::kCastShadowsShift;
        node.materialCount = 1;
        node.materials = m_Slots.back().get();
        scene->visibleNodes.nodes.push_back(node);
        scene->visibleNodes.extractedCount = int32_t(scene->visibleNodes.nodes.size());
        return scene->visibleNodes.nodes.back();
    }
    std::vector<uint32_t> DrawnNodes() const
    {
        std::vector<uint32_t> nodes;
        for (const Draw& draw : s_Draws)
            nodes.push_back(draw.nodeIndex);
        return nodes;
    }

    SharedRendererScene* scene = nullptr;
    std::vector<Material*> m_Materials;
    std::vector<SharedMaterialData*> m_Shared;
    std::vector<std::unique_ptr<NodeMaterial>> m_Slots;
};

// The depth texture takes opaque casters only: not a renderer that only casts shadows, not a slot whose
// custom queue (2501) is past the opaque range, not a material without a shadow-caster pass. The
// replacement pass with no tag draws every one of them with the replacement's first sub-shader.
TEST_F(DepthAndReplacementPassTest, TheDepthPassKeepsOpaqueCastersTheReplacementPassKeepsAll)
{
    SharedMaterialData* caster = MaterialOf(ShaderOf("Caster", true));
    SharedMaterialData* plain = MaterialOf(ShaderOf("Plain", false));
    AddNode(caster, 5.0f);
    AddNode(caster, 5.0f, -1, 3);
    AddNode(caster, 5.0f, 2501);
    AddNode(plain, 5.0f);
    AddNode(caster, 3.0f, 2500);

    RenderDepthPassFromQueue(*scene, ReplacementShaderRecord{}, true, Global());
    std::vector<uint32_t> depth = DrawnNodes();
    EXPECT_EQ(depth, (std::vector<uint32_t>{4, 0}));

    s_Draws.clear();
    Shader& replacement = ShaderOf("Replacement", false);
    RenderReplacementPassFromQueue(*scene, replacement, "", Global());
    std::vector<uint32_t> all = DrawnNodes();
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<uint32_t>{0, 1, 2, 3, 4}));
}

// With the tag, only objects whose shader's value has a matching sub-shader draw; every pass of that
// sub-shader draws the node.
TEST_F(DepthAndReplacementPassTest, ATagDrawsOnlyTheMatchingObjectsWithEveryPassOfTheirSubShader)
{
    AddNode(MaterialOf(ShaderOf("Opaque", false, "Opaque")), 5.0f);
    AddNode(MaterialOf(ShaderOf("Untagged", false)), 5.0f);
    AddNode(MaterialOf(ShaderOf("Other", false, "Transparent")), 5.0f);
    SerializedSubShader opaque = Sub({Pass("A", nullptr), Pass("B", nullptr)});
    Tag(opaque.m_Tags, "RenderType", "Opaque");
    Shader& replacement = Load(Form("DepthNormalsLike", {opaque}));
    RenderReplacementPassFromQueue(*scene, replacement, "RenderType", Global());
    EXPECT_EQ(DrawnNodes(), (std::vector<uint32_t>{0, 0}));
}

// A list from the dispatch draws its records' slots with their sort distances; a statically batched node
// draws the sub-mesh of its batch.
TEST_F(DepthAndReplacementPassTest, AListDrawsItsRecordsSubMeshes)
{
    RenderNode& node = AddNode(MaterialOf(ShaderOf("Batched", true)), 5.0f);
    node.staticBatchSubMeshCount = 2;
    node.staticBatchFirstSubMesh = 7;
    dynamic_array<RenderObjectRecord> list(kMemTempAlloc);
    list.push_back(RenderObjectRecord{nullptr, 0, 0, 2000, 7, -1, 0, -5.0f, 5.0f, 0});
    RenderDepthPassFromList(list, *scene, ReplacementShaderRecord{}, true, Global());
    EXPECT_EQ(s_Draws, (std::vector<Draw>{{0, 7}}));

    s_Draws.clear();
    RenderDepthPassFromList(dynamic_array<RenderObjectRecord>(kMemTempAlloc), *scene, ReplacementShaderRecord{}, true,
                            Global());
    EXPECT_TRUE(s_Draws.empty());
}

// No extracted node: nothing is drawn even when the queue holds nodes.
TEST_F(DepthAndReplacementPassTest, AQueueWithoutExtractedNodesDrawsNothing)
{
    AddNode(MaterialOf(ShaderOf("Caster", true)), 5.0f);
    scene->visibleNodes.extractedCount = 0;
    RenderDepthPassFromQueue(*scene, ReplacementShaderRecord{}, true, Global());
    EXPECT_TRUE(s_Draws.empty());
}
} // namespace
