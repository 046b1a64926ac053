#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>
#include <set>
#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/Graphics/Renderer/RenderNodeExtraction.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/Graphics/Renderer/tests/TestRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/SharedMaterialData.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
constexpr uint32_t kDeferredType = 9;
// Its job extractor fills renderers with an even sequence number itself and leaves the odd ones to the
// main thread.
constexpr uint32_t kSplitType = 10;

// An intermediate-style renderer whose layer is its sequence number, so nodes say where they came from.
class SequencedRenderer : public BaseRenderer
{
public:
    SequencedRenderer(uint32_t type, int sequence, std::vector<int32_t> materials = {})
        : BaseRenderer(type), m_Sequence(sequence), m_Materials(std::move(materials))
    {
    }
    int GetLayer() const override { return m_Sequence; }
    int GetMaterialCount() const override { return static_cast<int>(m_Materials.size()); }
    int32_t GetMaterialID(int index) const override { return m_Materials[index]; }
    void UpdateTransformInfo() override {}

    int m_Sequence;
    std::vector<int32_t> m_Materials;
};

void ExtractSplitRun(RenderNodeJobState& state, bool onJob)
{
    while (state.position < state.endPosition)
    {
        const RendererSceneItem& item = state.CurrentItem();
        if (item.renderer == nullptr || item.renderer->GetRendererType() != kSplitType)
            break;
        const bool odd = (item.renderer->GetLayer() & 1) != 0;
        const bool castsNoShadows = (item.renderer->m_RendererData.rendererFlags & RendererData::kCastShadowsMask) == 0;
        const bool pending = (item.flags & RendererSceneItem::kRemovalPending) != 0 ||
                             ((state.extraction->flags & kBuildShadowCasters) != 0 && castsNoShadows);
        if (!pending && onJob && odd)
            state.deferred.push_back(DeferredRenderNode{state.listIndex, static_cast<uint32_t>(state.position)});
        else if (!pending)
        {
            const int32_t index = item.renderer->FillRenderNode(
                state.nodes, RenderNodeFillEntry{0.0f, state.writeIndex, &*state.allocator});
            if (index >= 0)
                state.writeIndex = static_cast<uint32_t>(index) + 1;
        }
        ++state.position;
    }
}
void ExtractSplitOnJob(RenderNodeJobState& state)
{
    ExtractSplitRun(state, true);
}
void ExtractSplitOnMainThread(RenderNodeJobState& state)
{
    ExtractSplitRun(state, false);
}

// Renderers over two visible lists (the range of a job may span both), with empty slots and pending
// removals among them.
class RenderNodeExtractionTest : public testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        RegisterRendererTypeCallbacks(kSplitType, ExtractSplitOnMainThread, ExtractSplitOnJob, nullptr, nullptr);
    }
    void TearDown() override { UnregisterRendererTypeCallbacks(kSplitType); }

    void AddRenderers(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            const int sequence = static_cast<int>(m_Renderers.size());
            m_Renderers.push_back(
                std::make_unique<SequencedRenderer>(i % 3 == 0 ? kDeferredType : kSplitType, sequence));
            RendererSceneItem item;
            item.renderer = i % 97 == 5 ? nullptr : m_Renderers.back().get();
            item.flags = i % 89 == 7 ? RendererSceneItem::kRemovalPending : 0;
            std::vector<RendererSceneItem>& items = sequence % 2 == 0 ? m_Items[0] : m_Items[1];
            items.push_back(item);
            if (item.renderer != nullptr && item.flags == 0)
                m_Expected.insert(sequence);
        }
    }
    void Sources(RendererSource (&sources)[kRendererSourceCount], VisibleIndexList (&lists)[kRendererSourceCount])
    {
        for (int k = 0; k < 2; ++k)
        {
            m_Indices[k].resize(m_Items[k].size());
            // Visible in reverse item order, so positions and item indices differ.
            for (size_t i = 0; i < m_Indices[k].size(); ++i)
                m_Indices[k][i] = static_cast<int32_t>(m_Items[k].size() - 1 - i);
            const int source = k == 0 ? kDynamicSceneRenderers : kSceneIntermediateRenderers;
            sources[source] = RendererSource{nullptr, m_Items[k].data(), m_Items[k].size()};
            lists[source] = VisibleIndexList{m_Indices[k].data(), m_Indices[k].size(), m_Indices[k].size()};
        }
    }

    std::vector<std::unique_ptr<SequencedRenderer>> m_Renderers;
    std::vector<RendererSceneItem> m_Items[2];
    std::vector<int32_t> m_Indices[2];
    std::set<int> m_Expected;
};

TEST_P(RenderNodeExtractionTest, NodesAreDenseAndOneForEachVisibleRendererOnEveryWorkerCount)
{
    const bool running = IsJobSystemRunning();
    if (!running)
        CreateWorkerJobQueue("Extraction Test Jobs", "Extraction Worker", GetParam());
    AddRenderers(3000);
    RendererSource sources[kRendererSourceCount];
    VisibleIndexList lists[kRendererSourceCount];
    Sources(sources, lists);

    RenderNodeQueue queue(kMemTempJobAlloc);
    EXPECT_TRUE(BuildRenderNodeQueue(queue, sources, lists, kBuildCameraPass));
    if (!running)
        StopJobSystem();

    ASSERT_EQ(queue.GetNodeCount(), m_Expected.size());
    EXPECT_EQ(queue.GetExtractedCount(), static_cast<int32_t>(m_Expected.size()));
    EXPECT_EQ(queue.GetProjectorNodeCount(), 0);
    std::multiset<int> seen;
    for (uint32_t i = 0; i < queue.GetNodeCount(); ++i)
    {
        const RenderNode& node = queue.GetNode(i);
        ASSERT_NE(node.renderer, nullptr);
        EXPECT_EQ(node.layer, static_cast<uint32_t>(static_cast<SequencedRenderer*>(node.renderer)->m_Sequence));
        seen.insert(static_cast<int>(node.layer));
    }
    EXPECT_EQ(std::set<int>(seen.begin(), seen.end()), m_Expected);
    EXPECT_EQ(seen.size(), m_Expected.size()) << "no renderer twice";

    // What the main thread filled follows the jobs' nodes, in visible order: the even items' list first,
    // backwards, then the odd ones'.
    const auto deferredStart = std::find_if(
        queue.GetNodes(), queue.GetNodes() + queue.GetNodeCount(),
        [](const RenderNode& node) { return node.GetRendererType() == kDeferredType || (node.layer & 1) != 0; });
    std::vector<int> tail;
    for (const RenderNode* node = deferredStart; node != queue.GetNodes() + queue.GetNodeCount(); ++node)
        tail.push_back(static_cast<int>(node->layer));
    ASSERT_FALSE(tail.empty());
    std::vector<int> inVisibleOrder;
    for (int k = 0; k < 2; ++k)
        for (const int32_t index : m_Indices[k])
        {
            const RendererSceneItem& item = m_Items[k][index];
            if (item.renderer == nullptr || item.flags != 0)
                continue;
            const int sequence = item.renderer->GetLayer();
            if (item.renderer->GetRendererType() == kDeferredType || (sequence & 1) != 0)
                inVisibleOrder.push_back(sequence);
        }
    EXPECT_EQ(tail, inVisibleOrder);
}

INSTANTIATE_TEST_SUITE_P(Workers, RenderNodeExtractionTest, testing::Values(1, 4, 16));

TEST_F(RenderNodeExtractionTest, NothingVisibleSchedulesNothingAndLeavesTheQueue)
{
    AddRenderers(10);
    RendererSource sources[kRendererSourceCount];
    VisibleIndexList lists[kRendererSourceCount];
    Sources(sources, lists);
    RenderNodeQueue queue(kMemTempJobAlloc);
    ASSERT_TRUE(BuildRenderNodeQueue(queue, sources, lists, kBuildCameraPass));
    const uint32_t built = queue.GetNodeCount();

    VisibleIndexList none[kRendererSourceCount];
    EXPECT_EQ(BeginRenderNodeExtraction(queue, sources, none, kBuildCameraPass), nullptr);
    EXPECT_FALSE(BuildRenderNodeQueue(queue, sources, none, kBuildCameraPass));
    EXPECT_EQ(queue.GetNodeCount(), built);
    EXPECT_EQ(queue.GetExtractedCount(), static_cast<int32_t>(built));
}

TEST_F(RenderNodeExtractionTest, AShadowCasterPassSkipsRenderersThatCastNoShadows)
{
    AddRenderers(6);
    m_Renderers[2]->m_RendererData.rendererFlags &= static_cast<uint16_t>(~RendererData::kCastShadowsMask);
    m_Renderers[3]->m_RendererData.rendererFlags &= static_cast<uint16_t>(~RendererData::kCastShadowsMask);
    RendererSource sources[kRendererSourceCount];
    VisibleIndexList lists[kRendererSourceCount];
    Sources(sources, lists);
    RenderNodeQueue queue(kMemTempJobAlloc);
    ASSERT_TRUE(BuildRenderNodeQueue(queue, sources, lists, kBuildShadowCasters));
    std::set<int> seen;
    for (uint32_t i = 0; i < queue.GetNodeCount(); ++i)
        seen.insert(static_cast<int>(queue.GetNode(i).layer));
    // Renderer 5 sits in an empty slot.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 4}));
}

// One renderer in one list, filled into a queue of its own.
class RenderNodeFillTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (ScriptMapper::GetDefaultMaterial() == nullptr)
            EngineCallbacks::Get().initializedEngineGraphics.Invoke();
        m_Default = ScriptMapper::GetDefaultMaterial();
        ASSERT_NE(m_Default, nullptr);
        m_Material = Material::CreateNew(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
        m_Material->SetCustomRenderQueue(2100);
    }
    void TearDown() override
    {
        Object::DestroyAndFree(m_Material);
        Object::DestroyAndFree(m_Default);
        ScriptMapper::CleanupBuiltinMaterials();
        ScriptMapper::InitializeBuiltinMaterials();
    }

    bool Build(RenderNodeQueue& queue, BaseRenderer& renderer)
    {
        m_Item.renderer = &renderer;
        RendererSource sources[kRendererSourceCount];
        VisibleIndexList lists[kRendererSourceCount];
        sources[kDynamicSceneRenderers] = RendererSource{nullptr, &m_Item, 1};
        lists[kDynamicSceneRenderers] = VisibleIndexList{&m_Index, 1, 1};
        return BuildRenderNodeQueue(queue, sources, lists, kBuildCameraPass);
    }

    Material* m_Default = nullptr;
    Material* m_Material = nullptr;
    RendererSceneItem m_Item;
    int32_t m_Index = 0;
};

TEST_F(RenderNodeFillTest, ARendererWithoutMaterialsGetsANullList)
{
    SequencedRenderer renderer(kDeferredType, 40);
    RenderNodeQueue queue(kMemTempJobAlloc);
    ASSERT_TRUE(Build(queue, renderer));
    const RenderNode& node = queue.GetNode(0);
    EXPECT_EQ(node.materialCount, 0);
    EXPECT_EQ(node.materials, nullptr);
    EXPECT_EQ(node.renderer, &renderer);
    EXPECT_EQ(node.layer, 40u);
    EXPECT_EQ(node.rendererInstanceId, 0) << "intermediate renderers have no instance id";
    EXPECT_EQ(node.rendererFlags, renderer.m_RendererData.rendererFlags);
    EXPECT_EQ(node.sortingKey, RendererData::kDefaultSortingKey);
    EXPECT_EQ(node.proxyVolumeIndex, -1);
    EXPECT_EQ(node.reflectionProbeIndex, -1);
    EXPECT_EQ(node.renderCallback, nullptr);
}

TEST_F(RenderNodeFillTest, ADeadMaterialIsTheDefaultMaterialAndTheQueueGivesEveryReferenceBack)
{
    SharedMaterialData* live = m_Material->RetainSharedData();
    SharedMaterialData* fallback = m_Default->RetainSharedData();
    const int liveCount = live->GetRefCount();
    const int fallbackCount = fallback->GetRefCount();
    void* memory = AllocateWithLabelOrExit(sizeof(ShaderPropertySheet), alignof(ShaderPropertySheet), kMemShader,
                                           __FILE__, __LINE__);
    ShaderPropertySheet* sheet = new (memory) ShaderPropertySheet(kMemShader);
    sheet->SetFloatValue(7, 1.5f);
    sheet->ComputeHash();

    SequencedRenderer renderer(kDeferredType, 2, {m_Material->GetInstanceID(), 0x7FFF0001});
    renderer.m_RendererData.customProperties = sheet;
    {
        RenderNodeQueue queue(kMemTempJobAlloc);
        ASSERT_TRUE(Build(queue, renderer));
        const RenderNode& node = queue.GetNode(0);
        ASSERT_EQ(node.materialCount, 2);
        EXPECT_EQ(node.materials[0].sharedData, live);
        EXPECT_EQ(node.materials[0].customRenderQueue, 2100);
        EXPECT_EQ(node.materials[1].sharedData, fallback);
        EXPECT_EQ(node.materials[1].customRenderQueue, -1);
        EXPECT_EQ(live->GetRefCount(), liveCount + 1);
        EXPECT_EQ(fallback->GetRefCount(), fallbackCount + 1);
        EXPECT_EQ(node.customProperties, sheet);
        EXPECT_EQ(node.customPropertiesHash, sheet->ContentHash());
        EXPECT_EQ(node.customPropertiesValueHash, sheet->LayoutHash());
        EXPECT_EQ(sheet->GetRefCount(), 2);
    }
    EXPECT_EQ(live->GetRefCount(), liveCount);
    EXPECT_EQ(fallback->GetRefCount(), fallbackCount);
    EXPECT_EQ(sheet->GetRefCount(), 1);
    renderer.m_RendererData.customProperties = nullptr;
    sheet->DropReference(kMemShader);
    live->DropReference(kMemMaterial);
    fallback->DropReference(kMemMaterial);
}

TEST_F(RenderNodeFillTest, ProbeUsageAndInstanceIds)
{
    struct Case
    {
        uint8_t usage;
        uint16_t extraFlags;
        uint8_t expectedUsage;
        int32_t expectedTetrahedron;
    };
    const Case cases[] = {
        {RendererData::kUseProxyVolume, 0, RendererData::kBlendProbes, -1},
        // The other bits of the byte are carried.
        {RendererData::kUseProxyVolume | 0x40, 0, RendererData::kBlendProbes | 0x40, -1},
        {RendererData::kBlendProbes, RendererData::kExplicitProbeData, RendererData::kBlendProbes, 12},
        {RendererData::kLightProbesOff, RendererData::kExplicitProbeData, RendererData::kLightProbesOff, -1},
    };
    for (const Case& c : cases)
    {
        SequencedRenderer renderer(kDeferredType, 1);
        renderer.m_RendererData.lightProbeUsage = c.usage;
        renderer.m_RendererData.rendererFlags |= c.extraFlags;
        renderer.m_RendererData.probeCacheIndex = 12;
        RenderNodeQueue queue(kMemTempJobAlloc);
        ASSERT_TRUE(Build(queue, renderer));
        EXPECT_EQ(queue.GetNode(0).lightProbeUsage, c.expectedUsage) << int(c.usage);
        EXPECT_EQ(queue.GetNode(0).probeSample.tetrahedronIndex, c.expectedTetrahedron) << int(c.usage);
        EXPECT_EQ(queue.GetNode(0).proxyVolumeIndex, -1);
    }

    GameObject* gameObject = NewGameObject("Filled");
    TestRenderer* component = AddTestComponent<TestRenderer>(*gameObject);
    RenderNodeQueue queue(kMemTempJobAlloc);
    ASSERT_TRUE(Build(queue, *component));
    EXPECT_EQ(queue.GetNode(0).rendererInstanceId, component->GetInstanceID());
    EXPECT_EQ(queue.GetNode(0).renderer, static_cast<BaseRenderer*>(component));
    DestroyGameObject(gameObject);
}

TEST_F(RenderNodeFillTest, SpentPagesMakeNoNodeAndHoldNoReference)
{
    SharedMaterialData* live = m_Material->RetainSharedData();
    const int liveCount = live->GetRefCount();
    SequencedRenderer renderer(kDeferredType, 3, {m_Material->GetInstanceID()});
    RenderNodeQueue queue(kMemTempJobAlloc);
    LogCapture log;
    while (queue.pages.AllocatePage(64) != nullptr)
    {
    }
    EXPECT_FALSE(Build(queue, renderer));
    EXPECT_EQ(queue.GetNodeCount(), 0u);
    EXPECT_EQ(live->GetRefCount(), liveCount);
    live->DropReference(kMemMaterial);
}
} // namespace
