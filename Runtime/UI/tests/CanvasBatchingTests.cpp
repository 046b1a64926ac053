#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/tests/UITestScene.h"

using namespace UI;

namespace
{
// A root canvas with renderers of one quad each, placed side by side in pixels.
class CanvasBatchingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        root = &scene.Add(nullptr);
        canvas = &scene.Attach<Canvas>(*root);
    }

    CanvasRenderer& AddQuad(GameObject& parent, float x, Material& with, ColorRGBA32 color = {255, 255, 255, 255})
    {
        GameObject& element = scene.Add(&parent, Vector3f(x, 0, 0));
        auto& renderer = scene.Attach<CanvasRenderer>(element);
        renderer.SetMesh(&scene.Quad(0, 0, 2, 2, color));
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(&with, 0);
        return renderer;
    }

    uitest::Scene scene;
    GameObject* root = nullptr;
    Canvas* canvas = nullptr;
};
} // namespace

TEST_F(CanvasBatchingTest, RenderersSharingMaterialAndTextureMakeOneBatchInDepthOrder)
{
    Material& material = scene.NewMaterial();
    std::vector<CanvasRenderer*> renderers;
    for (int i = 0; i < 100; ++i)
        renderers.push_back(&AddQuad(*root, float(i * 3), material));
    EXPECT_TRUE(canvas->UpdateBatches());
    ASSERT_EQ(canvas->GetBatches().size(), 1u);
    const CanvasBatch& batch = canvas->GetBatches()[0];
    EXPECT_EQ(batch.indexCount, 600u);
    EXPECT_EQ(batch.vertexCount, 400u);
    EXPECT_EQ(canvas->GetVertices().size(), 400u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(renderers[i]->GetAbsoluteDepth(), i);
    // The quad of renderer 7 sits at its transform's place.
    EXPECT_FLOAT_EQ(canvas->GetVertices()[28].x, 21.0f);
    EXPECT_EQ(canvas->GetIndices()[42], 28 + 0);
}

TEST_F(CanvasBatchingTest, AnotherMaterialOrTextureSplitsTheBatchAtThatRenderer)
{
    Material& first = scene.NewMaterial();
    Material& second = scene.NewMaterial();
    Texture2D& texture = scene.NewTexture();
    AddQuad(*root, 0, first);
    AddQuad(*root, 3, first);
    AddQuad(*root, 6, second);
    AddQuad(*root, 9, first);
    AddQuad(*root, 12, first).SetTexture(&texture);
    AddQuad(*root, 15, first).SetTexture(&texture);
    AddQuad(*root, 18, first).EnableRectClipping(Rectf(0, 0, 5, 5));
    AddQuad(*root, 21, first);
    canvas->UpdateBatches();
    const dynamic_array<CanvasBatch>& batches = canvas->GetBatches();
    ASSERT_EQ(batches.size(), 6u);
    const int32_t materials[] = {first.GetInstanceID(), second.GetInstanceID(), first.GetInstanceID(),
                                 first.GetInstanceID(), first.GetInstanceID(),  first.GetInstanceID()};
    const int32_t textures[] = {0, 0, 0, texture.GetInstanceID(), 0, 0};
    const uint32_t counts[] = {12, 6, 6, 12, 6, 6};
    for (size_t i = 0; i < batches.size(); ++i)
    {
        EXPECT_EQ(batches[i].materialID, materials[i]) << i;
        EXPECT_EQ(batches[i].textureID, textures[i]) << i;
        EXPECT_EQ(batches[i].indexCount, counts[i]) << i;
        EXPECT_EQ(batches[i].sheet != nullptr, textures[i] != 0) << i;
    }
    EXPECT_TRUE(batches[4].clipping);
    EXPECT_EQ(batches[4].firstIndex, 36u);
}

// Alpha multiplies down the groups, a group that ignores its parents starts again, a disabled group
// counts for nothing; alphas are clamped and NaN leaves a group as it was.
TEST_F(CanvasBatchingTest, GroupAlphaScalesTheAlphaOfEveryRendererBelow)
{
    Material& material = scene.NewMaterial();
    GameObject& outer = scene.Add(root);
    auto& outerGroup = scene.Attach<CanvasGroup>(outer);
    GameObject& inner = scene.Add(&outer);
    auto& innerGroup = scene.Attach<CanvasGroup>(inner);
    CanvasRenderer* quads[3] = {&AddQuad(*root, 0, material, {200, 100, 50, 255}),
                                &AddQuad(outer, 3, material, {200, 100, 50, 255}),
                                &AddQuad(inner, 6, material, {200, 100, 50, 200})};
    canvas->UpdateBatches();

    struct Case
    {
        float outer, inner;
        bool ignoreParents, innerEnabled;
        uint8_t alphas[3];
    };
    const Case cases[] = {
        {0.5f, 1.0f, false, true, {255, 128, 100}}, {0.5f, 0.5f, false, true, {255, 128, 50}},
        {0.5f, 0.5f, true, true, {255, 128, 100}},  {0.5f, 0.5f, false, false, {255, 128, 100}},
        {2.0f, -1.0f, false, true, {255, 255, 0}},  {std::nanf(""), std::nanf(""), false, true, {255, 255, 0}},
    };
    for (const Case& c : cases)
    {
        outerGroup.SetAlpha(c.outer);
        innerGroup.SetAlpha(c.inner);
        innerGroup.SetIgnoreParentGroups(c.ignoreParents);
        innerGroup.SetEnabled(c.innerEnabled);
        EXPECT_EQ(canvas->IsDirty(), !std::isnan(c.outer));
        canvas->UpdateBatches();
        for (int quad = 0; quad < 3; ++quad)
        {
            const UIVertex& vertex = canvas->GetVertices()[size_t(quads[quad]->GetAbsoluteDepth()) * 4];
            EXPECT_EQ(vertex.a, c.alphas[quad]) << "quad " << quad << " outer " << c.outer << " inner " << c.inner;
            EXPECT_EQ(vertex.r, 200) << "only alpha fades";
        }
    }
    EXPECT_EQ(outerGroup.GetAlpha(), 1.0f) << "clamped, then NaN ignored";
    EXPECT_EQ(innerGroup.GetAlpha(), 0.0f);
}

TEST_F(CanvasBatchingTest, AnUnchangedCanvasRebuildsAndAllocatesNothing)
{
    Material& material = scene.NewMaterial();
    for (int i = 0; i < 10; ++i)
        AddQuad(*root, float(i * 3), material);
    ASSERT_TRUE(canvas->UpdateBatches());
    GetCanvasManager()->WillRenderCanvasesStep(); // the first step looks the managed callback up
    const UIVertex* vertices = canvas->GetVertices().data();
    const uint64_t allocations = AllocatorRegistryInstance().GetTotalAllocationCount();
    for (int frame = 0; frame < 3; ++frame)
    {
        EXPECT_FALSE(canvas->UpdateBatches());
        GetCanvasManager()->WillRenderCanvasesStep();
    }
    EXPECT_EQ(AllocatorRegistryInstance().GetTotalAllocationCount(), allocations);
    EXPECT_EQ(canvas->GetVertices().data(), vertices);
}

// Moving an element, or the object above it, rebuilds the canvas with the quad in its new place.
TEST_F(CanvasBatchingTest, MovingAnElementOrItsParentRebuildsTheCanvas)
{
    Material& material = scene.NewMaterial();
    GameObject& panel = scene.Add(root);
    CanvasRenderer& renderer = AddQuad(panel, 3, material);
    canvas->UpdateBatches();
    ASSERT_FLOAT_EQ(canvas->GetVertices()[0].x, 3.0f);
    uitest::Scene::TransformOf(renderer.GetGameObject()).SetLocalPosition(Vector3f(5, 0, 0));
    EXPECT_TRUE(canvas->IsDirty());
    canvas->UpdateBatches();
    EXPECT_FLOAT_EQ(canvas->GetVertices()[0].x, 5.0f);
    uitest::Scene::TransformOf(panel).SetLocalPosition(Vector3f(0, 7, 0));
    EXPECT_TRUE(canvas->IsDirty());
    canvas->UpdateBatches();
    EXPECT_FLOAT_EQ(canvas->GetVertices()[0].y, 7.0f);
}

// An element moved to another canvas leaves the first one's batches and joins the other's.
TEST_F(CanvasBatchingTest, AnElementMovedToAnotherCanvasRebuildsBoth)
{
    Material& material = scene.NewMaterial();
    CanvasRenderer& renderer = AddQuad(*root, 0, material);
    GameObject& otherRoot = scene.Add(nullptr);
    auto& other = scene.Attach<Canvas>(otherRoot);
    canvas->UpdateBatches();
    other.UpdateBatches();
    ASSERT_EQ(canvas->GetBatches().size(), 1u);
    uitest::Scene::TransformOf(renderer.GetGameObject())
        .SetParent(&uitest::Scene::TransformOf(otherRoot), kWorldPositionStays);
    EXPECT_TRUE(canvas->IsDirty());
    EXPECT_TRUE(other.IsDirty());
    canvas->UpdateBatches();
    other.UpdateBatches();
    EXPECT_EQ(canvas->GetBatches().size(), 0u);
    EXPECT_EQ(other.GetBatches().size(), 1u);
}

// Left out of every batch: a culled renderer, one without a mesh or material, one below an inactive
// game object; its depth reads -1 and its neighbours close up.
TEST_F(CanvasBatchingTest, RenderersThatDrawNothingHaveNoDepth)
{
    Material& material = scene.NewMaterial();
    CanvasRenderer& culled = AddQuad(*root, 0, material);
    culled.SetCull(true);
    CanvasRenderer& empty = AddQuad(*root, 3, material);
    empty.SetMesh(nullptr);
    CanvasRenderer& unset = AddQuad(*root, 6, material);
    unset.SetMaterial(nullptr, 0);
    GameObject& hidden = scene.Add(root);
    CanvasRenderer& below = AddQuad(hidden, 9, material);
    hidden.Deactivate(kNormalDeactivate);
    CanvasRenderer& drawn = AddQuad(*root, 12, material);
    canvas->UpdateBatches();
    for (CanvasRenderer* renderer : {&culled, &empty, &unset, &below})
        EXPECT_EQ(renderer->GetAbsoluteDepth(), -1);
    EXPECT_EQ(drawn.GetAbsoluteDepth(), 0);
    ASSERT_EQ(canvas->GetBatches().size(), 1u);
    EXPECT_EQ(canvas->GetVertices().size(), 4u);
}

// A nested canvas that overrides sorting batches the renderers below it itself, under the alpha of the
// groups above it; off again, or disabled, they go back to the batches above it. A change below it
// rebuilds it alone. It and everything below hear of each change; a root takes no override.
TEST_F(CanvasBatchingTest, ANestedCanvasThatOverridesSortingBatchesItsOwnPart)
{
    Material& material = scene.NewMaterial();
    scene.Attach<CanvasGroup>(*root).SetAlpha(0.5f);
    AddQuad(*root, 0, material);
    GameObject& panel = scene.Add(root);
    auto& nested = scene.Attach<Canvas>(panel);
    auto& panelListener = scene.Attach<uitest::HierarchyListener>(panel);
    CanvasRenderer& inner = AddQuad(panel, 3, material);
    auto& innerListener = scene.Attach<uitest::HierarchyListener>(inner.GetGameObject());
    canvas->UpdateBatches();
    ASSERT_EQ(canvas->GetVertices().size(), 8u);

    nested.SetOverrideSorting(true);
    EXPECT_TRUE(nested.GetOverrideSorting());
    EXPECT_TRUE(canvas->IsDirty());
    EXPECT_TRUE(nested.IsDirty());
    EXPECT_EQ(&nested.GetSortingOwner(), &nested);
    canvas->UpdateBatches();
    nested.UpdateBatches();
    EXPECT_EQ(canvas->GetVertices().size(), 4u);
    ASSERT_EQ(nested.GetVertices().size(), 4u);
    EXPECT_FLOAT_EQ(nested.GetVertices()[0].x, 3.0f);
    EXPECT_EQ(nested.GetVertices()[0].a, 128) << "the root's group reaches it";
    EXPECT_EQ(nested.GetBatches().size(), 1u);
    EXPECT_EQ(inner.GetAbsoluteDepth(), 0);
    EXPECT_EQ(panelListener.heard, 1);
    EXPECT_EQ(innerListener.heard, 1);
    nested.SetOverrideSorting(true);
    EXPECT_EQ(panelListener.heard, 1) << "no change, no message";

    inner.SetColor(ColorRGBAf(1, 0, 0, 1));
    EXPECT_TRUE(nested.IsDirty());
    EXPECT_FALSE(canvas->IsDirty());
    nested.UpdateBatches();

    nested.SetEnabled(false);
    EXPECT_TRUE(canvas->IsDirty());
    canvas->UpdateBatches();
    EXPECT_EQ(canvas->GetVertices().size(), 8u) << "disabled, it batches with the root";
    nested.SetEnabled(true);
    canvas->UpdateBatches();
    EXPECT_EQ(canvas->GetVertices().size(), 4u);

    nested.SetOverrideSorting(false);
    EXPECT_TRUE(canvas->IsDirty());
    canvas->UpdateBatches();
    EXPECT_EQ(canvas->GetVertices().size(), 8u);
    EXPECT_EQ(nested.GetBatches().size(), 0u);
    EXPECT_EQ(&nested.GetSortingOwner(), canvas);
    EXPECT_EQ(panelListener.heard, 2);
    EXPECT_EQ(innerListener.heard, 2);

    canvas->SetOverrideSorting(true);
    EXPECT_FALSE(canvas->GetOverrideSorting());
}

// A mask's renderer draws its quad again with its pop material after its children, before its next
// sibling; a pop run that joins the children's batch widens the batch's vertex range back to the mask's.
TEST_F(CanvasBatchingTest, APopInstructionRedrawsTheRendererAfterItsChildren)
{
    Material& write = scene.NewMaterial();
    Material& pop = scene.NewMaterial();
    Material& other = scene.NewMaterial();
    for (Material* childMaterial : {&other, &pop})
    {
        SCOPED_TRACE(childMaterial == &pop ? "child drawn with the pop material" : "child drawn apart");
        uitest::Scene local;
        GameObject& canvasObject = local.Add(nullptr);
        Canvas& own = local.Attach<Canvas>(canvasObject);
        auto quad = [&](GameObject& parent, float x, Material& material) -> CanvasRenderer&
        {
            GameObject& element = local.Add(&parent, Vector3f(x, 0, 0));
            auto& renderer = local.Attach<CanvasRenderer>(element);
            renderer.SetMesh(&local.Quad(0, 0, 2, 2, {255, 255, 255, 255}));
            renderer.SetMaterialCount(1);
            renderer.SetMaterial(&material, 0);
            return renderer;
        };
        CanvasRenderer& mask = quad(canvasObject, 0, write);
        mask.SetHasPopInstruction(true);
        mask.SetPopMaterialCount(1);
        mask.SetPopMaterial(&pop, 0);
        CanvasRenderer& child = quad(mask.GetGameObject(), 3, *childMaterial);
        CanvasRenderer& sibling = quad(canvasObject, 6, other);
        own.UpdateBatches();
        EXPECT_EQ(mask.GetAbsoluteDepth(), 0);
        EXPECT_EQ(child.GetAbsoluteDepth(), 1);
        EXPECT_EQ(sibling.GetAbsoluteDepth(), 2);
        const dynamic_array<CanvasBatch>& batches = own.GetBatches();
        const dynamic_array<uint16_t>& indices = own.GetIndices();
        ASSERT_EQ(indices.size(), 24u);
        // The pop run repeats the mask's indices, vertices 0 to 3.
        for (size_t i = 0; i < 6; ++i)
            EXPECT_EQ(indices[12 + i], indices[i]) << i;
        if (childMaterial == &other)
        {
            ASSERT_EQ(batches.size(), 4u);
            EXPECT_EQ(batches[2].materialID, pop.GetInstanceID());
            EXPECT_EQ(batches[2].firstIndex, 12u);
            EXPECT_EQ(batches[2].firstVertex, 0u);
            EXPECT_EQ(batches[2].vertexCount, 4u);
            EXPECT_EQ(batches[3].materialID, other.GetInstanceID());
        }
        else
        {
            ASSERT_EQ(batches.size(), 3u);
            EXPECT_EQ(batches[1].materialID, pop.GetInstanceID());
            EXPECT_EQ(batches[1].indexCount, 12u);
            EXPECT_EQ(batches[1].firstVertex, 0u);
            EXPECT_EQ(batches[1].vertexCount, 8u);
        }
    }
}

// Every vertex comes from its own mesh vertex: placed by the transform, its colour tinted by the
// renderer's, its coordinates copied; a mesh of positions alone gives the tint itself and zero
// coordinates.
TEST_F(CanvasBatchingTest, EveryVertexIsPlacedTintedAndMappedFromItsOwnMeshVertex)
{
    Material& material = scene.NewMaterial();
    CanvasRenderer& full = AddQuad(*root, 10, material);
    Mesh& quad = scene.Quad(1, 2, 3, 4);
    const ColorRGBA32 colors[4] = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 64}, {51, 102, 153, 204}};
    ASSERT_TRUE(quad.SetColors32(colors, 4));
    const float uvs[8] = {0.125f, 0.25f, 0.5f, 0.75f, 1, 2, 3, 4};
    ASSERT_TRUE(quad.SetUVs(0, uvs, 2, 4));
    full.SetMesh(&quad);
    full.SetColor(ColorRGBAf(1.0f, 0.5f, 1.0f, 0.5f));

    CanvasRenderer& bare = AddQuad(*root, 20, material);
    auto* positionsOnly =
        static_cast<Mesh*>(Object::Produce(Mesh::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    const Vector3f positions[4] = {Vector3f(0, 0, 0), Vector3f(5, 0, 0), Vector3f(5, 6, 0), Vector3f(0, 6, 1)};
    ASSERT_TRUE(positionsOnly->SetVertices(positions, 4));
    const int32_t indices[6] = {0, 2, 1, 0, 3, 2};
    ASSERT_TRUE(positionsOnly->SetIndices(indices, 6, 0, kPrimitiveTriangles, 0));
    bare.SetMesh(positionsOnly);
    bare.SetColor(ColorRGBAf(0.2f, 0.4f, 0.6f, 0.8f));

    canvas->UpdateBatches();
    ASSERT_EQ(canvas->GetVertices().size(), 8u);
    const Vector3f quadCorners[4] = {Vector3f(1, 2, 0), Vector3f(4, 2, 0), Vector3f(4, 6, 0), Vector3f(1, 6, 0)};
    const uint8_t tinted[4][4] = {{255, 0, 0, 128}, {0, 128, 0, 64}, {0, 0, 255, 32}, {51, 51, 153, 102}};
    for (int i = 0; i < 4; ++i)
    {
        const UIVertex& vertex = canvas->GetVertices()[size_t(full.GetAbsoluteDepth()) * 4 + size_t(i)];
        EXPECT_FLOAT_EQ(vertex.x, 10 + quadCorners[i].x) << i;
        EXPECT_FLOAT_EQ(vertex.y, quadCorners[i].y) << i;
        EXPECT_EQ((std::vector<int>{vertex.r, vertex.g, vertex.b, vertex.a}),
                  (std::vector<int>{tinted[i][0], tinted[i][1], tinted[i][2], tinted[i][3]}))
            << i;
        EXPECT_EQ(vertex.u, uvs[2 * i]) << i;
        EXPECT_EQ(vertex.v, uvs[2 * i + 1]) << i;
    }
    for (int i = 0; i < 4; ++i)
    {
        const UIVertex& vertex = canvas->GetVertices()[size_t(bare.GetAbsoluteDepth()) * 4 + size_t(i)];
        EXPECT_FLOAT_EQ(vertex.x, 20 + positions[i].x) << i;
        EXPECT_FLOAT_EQ(vertex.y, positions[i].y) << i;
        EXPECT_FLOAT_EQ(vertex.z, positions[i].z) << i;
        EXPECT_EQ((std::vector<int>{vertex.r, vertex.g, vertex.b, vertex.a}), (std::vector<int>{51, 102, 153, 204}))
            << i;
        EXPECT_EQ(vertex.u, 0.0f) << i;
        EXPECT_EQ(vertex.v, 0.0f) << i;
    }
    bare.SetMesh(nullptr);
    Object::DestroyAndFree(positionsOnly);
}

// Renderers drawing one mesh one after another share its tinted colours only while their colour and
// groups' alpha are the same.
TEST_F(CanvasBatchingTest, RenderersOfOneMeshEachTakeTheirOwnTint)
{
    Material& material = scene.NewMaterial();
    Mesh& mesh = scene.Quad(0, 0, 2, 2, ColorRGBA32(200, 100, 50, 255));
    GameObject& faded = scene.Add(root);
    scene.Attach<CanvasGroup>(faded).SetAlpha(0.5f);
    const struct
    {
        GameObject* parent;
        ColorRGBAf color;
        uint8_t expected[4];
    } cases[] = {
        {root, ColorRGBAf(1, 1, 1, 1), {200, 100, 50, 255}}, {&faded, ColorRGBAf(1, 1, 1, 1), {200, 100, 50, 128}},
        {root, ColorRGBAf(1, 0, 0, 1), {200, 0, 0, 255}},    {root, ColorRGBAf(1, 0, 0, 1), {200, 0, 0, 255}},
        {root, ColorRGBAf(1, 0, 0, 0), {200, 0, 0, 0}},      {root, ColorRGBAf(1, 1, 1, 1), {200, 100, 50, 255}},
    };
    std::vector<CanvasRenderer*> renderers;
    for (const auto& c : cases)
    {
        CanvasRenderer& renderer = AddQuad(*c.parent, 0, material);
        renderer.SetMesh(&mesh);
        renderer.SetColor(c.color);
        renderers.push_back(&renderer);
    }
    canvas->UpdateBatches();
    for (size_t r = 0; r < renderers.size(); ++r)
    {
        const auto& expected = cases[r].expected;
        for (size_t i = 0; i < 4; ++i)
        {
            const UIVertex& vertex = canvas->GetVertices()[size_t(renderers[r]->GetAbsoluteDepth()) * 4 + i];
            EXPECT_EQ((std::vector<int>{vertex.r, vertex.g, vertex.b, vertex.a}),
                      (std::vector<int>{expected[0], expected[1], expected[2], expected[3]}))
                << r << " " << i;
        }
    }
}
