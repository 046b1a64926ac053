#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasBatchBuilder.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/tests/UITestScene.h"

using namespace UI;

namespace
{
// What a rebuild leaves: the canvas's geometry and batches (their texture sheets aside, which every
// rebuild makes anew) and each renderer's depth.
struct Rebuilt
{
    std::vector<UIVertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<CanvasBatch> batches;
    std::vector<int32_t> depths;
};

void ExpectSame(const Rebuilt& split, const Rebuilt& whole)
{
    ASSERT_EQ(split.vertices.size(), whole.vertices.size());
    EXPECT_EQ(std::memcmp(split.vertices.data(), whole.vertices.data(), whole.vertices.size() * sizeof(UIVertex)), 0);
    EXPECT_EQ(split.indices, whole.indices);
    EXPECT_EQ(split.depths, whole.depths);
    ASSERT_EQ(split.batches.size(), whole.batches.size());
    for (size_t b = 0; b < whole.batches.size(); ++b)
    {
        const CanvasBatch& s = split.batches[b];
        const CanvasBatch& w = whole.batches[b];
        EXPECT_EQ(s.materialID, w.materialID) << b;
        EXPECT_EQ(s.textureID, w.textureID) << b;
        EXPECT_EQ(s.alphaTextureID, w.alphaTextureID) << b;
        EXPECT_EQ(s.clipping, w.clipping) << b;
        EXPECT_EQ(s.clipRect, w.clipRect) << b;
        EXPECT_EQ(s.firstIndex, w.firstIndex) << b;
        EXPECT_EQ(s.indexCount, w.indexCount) << b;
        EXPECT_EQ(s.firstVertex, w.firstVertex) << b;
        EXPECT_EQ(s.vertexCount, w.vertexCount) << b;
    }
}

// A root canvas with thousands of elements below it, enough to be walked in ranges when workers run.
class CanvasRangesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        root = &scene.Add(nullptr);
        canvas = &scene.Attach<Canvas>(*root);
        first = &scene.NewMaterial();
        second = &scene.NewMaterial();
        quad = &scene.Quad(0, 0, 2, 2, ColorRGBA32(200, 100, 50, 255));
    }
    void TearDown() override { StopJobSystem(); }

    CanvasRenderer& AddQuad(GameObject& parent, const Vector3f& position, Material& material)
    {
        GameObject& element = scene.Add(&parent, position);
        auto& renderer = scene.Attach<CanvasRenderer>(element);
        renderer.SetMesh(quad);
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(&material, 0);
        renderers.push_back(&renderer);
        return renderer;
    }

    // Quads in rows, the material changing halfway, and among them every kind of element the walk
    // treats apart.
    void Fill(int elements)
    {
        Texture2D& texture = scene.NewTexture();
        for (int i = 0; i < elements; ++i)
        {
            Material& material = i < elements / 2 ? *first : *second;
            CanvasRenderer& renderer = AddQuad(*root, Vector3f(float(i % 64) * 3, float(i / 64) * 3, 0), material);
            rootChildren.push_back(&renderer);
            GameObject& element = renderer.GetGameObject();
            if (i % 5 == 0)
                renderer.SetColor(ColorRGBAf(0.25f * float(i % 4), 1.0f, 0.5f, 0.75f));
            if (i % 17 == 3)
                renderer.SetCull(true);
            if (i % 19 == 4)
                element.Deactivate(kNormalDeactivate);
            if (i % 23 == 5)
            {
                renderer.SetMesh(&scene.Quad(1, 1, 4, 4, ColorRGBA32(10, 20, 30, 40), 2));
                renderer.SetMaterialCount(2);
                renderer.SetMaterial(first, 0);
                renderer.SetMaterial(second, 1);
            }
            if (i % 29 == 6)
                renderer.SetTexture(&texture);
            if (i % 31 == 7)
                renderer.EnableRectClipping(Rectf(0, 0, 50, 50));
            if (i % 37 == 8)
            {
                AddQuad(element, Vector3f(1, 1, 0), material);
                AddQuad(element, Vector3f(2, 0, 0), *second);
            }
            if (i % 41 == 9)
            {
                renderer.SetHasPopInstruction(true);
                renderer.SetPopMaterialCount(1);
                renderer.SetPopMaterial(second, 0);
                AddQuad(element, Vector3f(0, 1, 0), material);
            }
            if (i % 43 == 10)
            {
                scene.Attach<CanvasGroup>(element).SetAlpha(0.5f);
                AddQuad(element, Vector3f(1, 0, 0), material);
            }
            if (i == 100)
            {
                scene.Attach<Canvas>(element).SetOverrideSorting(true);
                AddQuad(element, Vector3f(0, 2, 0), material);
            }
        }
    }

    Rebuilt Rebuild()
    {
        canvas->SetDirty();
        canvas->UpdateBatches();
        Rebuilt rebuilt;
        rebuilt.vertices.assign(canvas->GetVertices().begin(), canvas->GetVertices().end());
        rebuilt.indices.assign(canvas->GetIndices().begin(), canvas->GetIndices().end());
        rebuilt.batches.assign(canvas->GetBatches().begin(), canvas->GetBatches().end());
        for (const CanvasRenderer* renderer : renderers)
            rebuilt.depths.push_back(renderer->GetAbsoluteDepth());
        return rebuilt;
    }

    uitest::Scene scene;
    GameObject* root = nullptr;
    Canvas* canvas = nullptr;
    Material* first = nullptr;
    Material* second = nullptr;
    Mesh* quad = nullptr;
    std::vector<CanvasRenderer*> renderers;
    // The renderer of each of the root's children that Fill made.
    std::vector<CanvasRenderer*> rootChildren;
};
} // namespace

// Without workers the canvas is walked in one piece; with them, in ranges that join at batches of one
// material and break at the material change, at textures, clips, masks and nested canvases alike. The
// first count splits evenly into the ranges the workers make of it, the second into no count of them.
class CanvasRangesOfCountTest : public CanvasRangesTest, public testing::WithParamInterface<int>
{
};

TEST_P(CanvasRangesOfCountTest, ACanvasWalkedInRangesRebuildsAsOneWalkDoes)
{
    Fill(GetParam());
    const Rebuilt whole = Rebuild();
    ASSERT_GE(whole.vertices.size(), 4u * CanvasBatchBuilder::kMinimumTransformsToSplit);
    ASSERT_GT(whole.batches.size(), 100u);
    EXPECT_EQ(canvas->GetCallerVertexShare(), 1.0f);
    for (int workers : {1, 3, 7})
    {
        CreateWorkerJobQueue("Canvas Test Jobs", "Canvas Worker", workers);
        ExpectSame(Rebuild(), whole);
        // The caller walks the first range itself, and whatever the workers left it.
        EXPECT_GE(canvas->GetCallerVertexShare(), 1.0f / 8.0f) << workers;
        StopJobSystem();
    }
}

INSTANTIATE_TEST_SUITE_P(ElementCounts, CanvasRangesOfCountTest, testing::Values(4400, 4397));

// Each range is walked where the last rebuild put it: unchanged, every range lies in place; after a
// range shrank, grew past its place, or one grew while a later one shrank, the ranges after them move up
// or down, and the rebuild is still the one walk's.
TEST_F(CanvasRangesTest, RangesWhoseCountsChangedMoveToWhereOneWalkPutsThem)
{
    Fill(4400);
    const auto wholeWalk = [&]
    {
        StopJobSystem();
        const Rebuilt whole = Rebuild();
        CreateWorkerJobQueue("Canvas Test Jobs", "Canvas Worker", 3);
        return whole;
    };
    // Three workers make five ranges of 880 of the root's children.
    const auto grow = [&](int element) { AddQuad(rootChildren[element]->GetGameObject(), Vector3f(1, 1, 0), *first); };
    const auto shrink = [&](int element) { rootChildren[element]->SetCull(true); };
    struct Change
    {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"unchanged", [] {}},
        {"the second range shrinks", [&] { shrink(1000); }},
        {"the first grows and the third shrinks more",
         [&]
         {
             grow(10);
             shrink(2000);
             shrink(2001);
         }},
        {"the last grows", [&] { grow(4000); }},
        {"the second grows back", [&] { rootChildren[1000]->SetCull(false); }},
    };
    CreateWorkerJobQueue("Canvas Test Jobs", "Canvas Worker", 3);
    Rebuild();
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.what);
        change.make();
        const Rebuilt whole = wholeWalk();
        ExpectSame(Rebuild(), whole);
    }
}

// Workers busy elsewhere take no range: the caller walks every one of them while it waits, and its share
// says it made every vertex.
TEST_F(CanvasRangesTest, RangesTheBusyWorkersLeaveAreTheCallersShare)
{
    Fill(4400);
    const Rebuilt whole = Rebuild();
    constexpr int kWorkers = 3;
    CreateWorkerJobQueue("Canvas Test Jobs", "Canvas Worker", kWorkers);
    struct Hold
    {
        std::atomic<int> started{0};
        std::atomic<bool> released{false};
    } hold;
    const auto holdWorker = [](void* userData)
    {
        auto& held = *static_cast<Hold*>(userData);
        held.started.fetch_add(1);
        while (!held.released.load())
            std::this_thread::yield();
    };
    JobBatchItem items[kWorkers];
    for (JobBatchItem& item : items)
        item = JobBatchItem{holdWorker, &hold};
    JobGroupHandle held;
    ScheduleJobBatch(held, items, kWorkers, kJobFlagImmediate);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (hold.started.load() < kWorkers && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    const bool allHeld = hold.started.load() == kWorkers;
    const Rebuilt split = allHeld ? Rebuild() : Rebuilt{};
    const float share = canvas->GetCallerVertexShare();
    hold.released = true;
    WaitForJobGroup(held);
    ASSERT_TRUE(allHeld);
    ExpectSame(split, whole);
    EXPECT_EQ(share, 1.0f);
}

// Past the 16-bit index range one walk leaves out the renderers beyond it, which ranges cannot tell
// apart: such a canvas is walked in one piece, and reports once.
TEST_F(CanvasRangesTest, ACanvasPastTheIndexRangeIsWalkedInOnePiece)
{
    for (int i = 0; i < 16500; ++i)
        AddQuad(*root, Vector3f(float(i % 128), float(i / 128), 0), *first);
    ExpectLoggedLine("A canvas holds more than 65536 vertices; the canvas renderers beyond them are not drawn.");
    Rebuilt whole;
    {
        LogCapture log;
        whole = Rebuild();
        EXPECT_EQ(log.Count("A canvas holds more than 65536 vertices"), 1);
    }
    EXPECT_EQ(whole.vertices.size(), 65536u);
    CreateWorkerJobQueue("Canvas Test Jobs", "Canvas Worker", 3);
    LogCapture log;
    ExpectSame(Rebuild(), whole);
    EXPECT_EQ(log.Count("A canvas holds more than 65536 vertices"), 1);
}
