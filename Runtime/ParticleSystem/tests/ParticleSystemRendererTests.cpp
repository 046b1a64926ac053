#include <gtest/gtest.h>

#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Renderer/RendererScene.h"
#include "Runtime/ParticleSystem/Renderer/ParticleSystemRenderer.h"
#include "Runtime/ParticleSystem/Renderer/StripToTriangleList.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"
#include "Runtime/ParticleSystem/tests/ValueTransferSupport.h"
#include "Runtime/Transform/Transform.h"

using namespace particletests;

namespace
{
template <class T> T* NewObject()
{
    auto* object = static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    object->ResetToDefaults();
    return object;
}

// A renderer on a game object of its own with a transform.
ParticleSystemRenderer* NewRenderer()
{
    auto* gameObject = NewObject<GameObject>();
    gameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    gameObject->AttachComponent(*NewObject<Transform>());
    auto* renderer = NewObject<ParticleSystemRenderer>();
    gameObject->AttachComponent(*renderer);
    return renderer;
}

void DestroyRenderer(ParticleSystemRenderer* renderer)
{
    DestroyWithComponents(renderer->GetGameObjectPtr());
}

// Four corners of a box of half-size (3, 4, 0): the extent's length is 5.
Mesh* NewMesh(const std::vector<std::vector<int32_t>>& subMeshes, GfxPrimitiveType topology)
{
    Mesh* mesh = NewObject<Mesh>();
    const Vector3f positions[] = {Vector3f(-3, -4, 0), Vector3f(3, -4, 0), Vector3f(-3, 4, 0),
                                  Vector3f(3, 4, 0),   Vector3f(0, 0, 0),  Vector3f(1, 1, 0)};
    EXPECT_TRUE(mesh->SetVertices(positions, std::size(positions)));
    mesh->SetSubMeshCount(subMeshes.size(), false);
    for (size_t i = 0; i < subMeshes.size(); ++i)
        EXPECT_TRUE(mesh->SetIndices(subMeshes[i].data(), static_cast<uint32_t>(subMeshes[i].size()), i, topology, 0));
    mesh->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return mesh;
}

std::vector<uint16_t> ToVector(const dynamic_array<uint16_t>& indices)
{
    return std::vector<uint16_t>(indices.begin(), indices.end());
}

dynamic_array<uint8_t> WriteObject(Object& object)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter writer(bytes);
    WriteTransfer transfer(0);
    transfer.InitWrite(writer);
    object.TransferWrite(transfer);
    transfer.CompleteWriting();
    return bytes;
}

template <class Backend> size_t ReadObject(Object& object, dynamic_array<uint8_t>& bytes, uint32_t flags = 0)
{
    MemoryCacheReader reader(bytes);
    Backend transfer(flags);
    transfer.GetCachedReader().InitRead(reader, 0, bytes.size());
    if constexpr (std::is_same_v<Backend, ReadSwappedTransfer>)
        object.TransferReadSwapped(transfer);
    else
        object.TransferRead(transfer);
    return transfer.GetCachedReader().End();
}

// What an older renderer stored: its version and the stream mask without the custom-streams switch.
struct VersionOneRenderer
{
    int32_t mask = 27;
    uint16_t renderMode = 0;
    static const char* GetTypeString() { return "ParticleSystemRenderer"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(1);
        transfer.Transfer(renderMode, "m_RenderMode");
        transfer.Align();
        transfer.Transfer(mask, "m_VertexStreamMask");
    }
};

void ConvertedRead(VersionOneRenderer& old, ParticleSystemRenderer& read)
{
    TypeTree tree;
    GenerateTree(old, tree);
    dynamic_array<uint8_t> bytes = WriteToBytes(old);
    MemoryCacheReader reader(bytes);
    SafeReadTransfer transfer(0);
    transfer.SetStoredType(tree);
    transfer.InitRead(reader, 0, bytes.size());
    read.TransferSafeRead(transfer);
    EXPECT_EQ(transfer.End(), bytes.size());
}

// "m_FileID" and "m_PathID" of the game object.
constexpr size_t kGameObjectReferenceSize = 12;
} // namespace

TEST(ParticleSystemRenderer, TheConsistencyCheckKeepsSizesOrderedAndTheNormalDirectionWithinZeroToOne)
{
    struct Case
    {
        float minimum, maximum, normal;
        float expectedMinimum, expectedMaximum, expectedNormal;
    };
    const Case cases[] = {
        {-1.0f, -2.0f, 0.5f, 0.0f, 0.0f, 0.5f},
        {0.2f, 0.1f, 1.7f, 0.2f, 0.2f, 1.0f},
        {0.1f, 0.3f, -0.5f, 0.1f, 0.3f, 0.0f},
    };
    ParticleSystemRenderer* renderer = NewRenderer();
    for (const Case& c : cases)
    {
        renderer->m_MinParticleSize = c.minimum;
        renderer->m_MaxParticleSize = c.maximum;
        renderer->m_NormalDirection = c.normal;
        renderer->CheckConsistency();
        EXPECT_FLOAT_EQ(renderer->m_MinParticleSize, c.expectedMinimum) << c.minimum;
        EXPECT_FLOAT_EQ(renderer->m_MaxParticleSize, c.expectedMaximum) << c.maximum;
        EXPECT_FLOAT_EQ(renderer->m_NormalDirection, c.expectedNormal) << c.normal;
    }
    DestroyRenderer(renderer);
}

TEST(ParticleSystemRenderer, AwakeGrowsTheMaterialsToAParticleAndATrailSlotButNeverShrinksThem)
{
    for (int stored : {0, 1, 2, 3})
    {
        ParticleSystemRenderer* renderer = NewRenderer();
        renderer->SetMaterialCount(stored);
        renderer->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        EXPECT_EQ(renderer->GetMaterialCount(), std::max(stored, 2)) << stored;
        DestroyRenderer(renderer);
    }
}

TEST(ParticleSystemRenderer, TheStoredFormRoundTripsInEitherByteOrder)
{
    ParticleSystemRenderer* renderer = NewRenderer();
    renderer->m_RenderMode = kParticleRenderStretchedBillboard;
    renderer->m_SortMode = kParticleSortOldestFirst;
    renderer->m_MinParticleSize = 0.125f;
    renderer->m_LengthScale = 3.5f;
    renderer->m_SortingFudge = -2.0f;
    renderer->m_RenderAlignment = kParticleAlignFacing;
    renderer->m_Pivot = Vector3f(1.0f, -2.0f, 0.5f);
    renderer->m_UseCustomVertexStreams = true;
    renderer->m_VertexStreamMask = 0x1F3;
    renderer->m_Mesh[2] = PPtr<Mesh>(renderer->GetGameObjectPtr()->GetInstanceID());

    TypeTree tree;
    TypeTreeTransfer generate(tree, 0, renderer, sizeof(ParticleSystemRenderer));
    renderer->TransferTypeTree(generate);
    EXPECT_EQ(tree.Root().Node().m_Version, ParticleSystemRenderer::kVersion);
    const TypeTreeCursor pivot = tree.Root().FindByPath("m_Pivot");
    ASSERT_FALSE(pivot.IsNull());
    EXPECT_STREQ(pivot.TypeName(), "Vector3f");
    EXPECT_NE(pivot.Node().m_MetaFlag & 0x200000u, 0u);
    EXPECT_STREQ(tree.Root().FindByPath("m_RenderMode").TypeName(), "UInt16");
    EXPECT_STREQ(tree.Root().FindByPath("m_Mesh3").TypeName(), "PPtr<Mesh>");
    EXPECT_NE(tree.Root().FindByPath("m_UseCustomVertexStreams").Node().m_MetaFlag & kMetaAlignAfter, 0u);

    dynamic_array<uint8_t> bytes = WriteObject(*renderer);
    dynamic_array<uint8_t> big(bytes);
    ASSERT_EQ(SwapByTree(tree.Root(), big, 0), bytes.size());
    for (bool bigEndian : {false, true})
    {
        ParticleSystemRenderer* read = NewRenderer();
        GameObject* owner = read->GetGameObjectPtr();
        const size_t used = bigEndian ? ReadObject<ReadSwappedTransfer>(*read, big, kTransferOptionReadSwapped)
                                      : ReadObject<ReadTransfer>(*read, bytes);
        read->SetGameObjectInternal(owner);
        EXPECT_EQ(used, bytes.size()) << bigEndian;
        EXPECT_EQ(read->m_RenderMode, kParticleRenderStretchedBillboard);
        EXPECT_EQ(read->m_SortMode, kParticleSortOldestFirst);
        EXPECT_EQ(read->m_RenderAlignment, kParticleAlignFacing);
        EXPECT_EQ(read->m_Pivot.y, -2.0f);
        EXPECT_EQ(read->m_Mesh[2], renderer->m_Mesh[2]);
        // The render mode changed, so the layout is due to be built again.
        EXPECT_NE(read->GetAppliedCustomVertexStreams(), read->m_UseCustomVertexStreams);
        const dynamic_array<uint8_t> again = WriteObject(*read);
        EXPECT_EQ(std::vector<uint8_t>(again.begin() + kGameObjectReferenceSize, again.end()),
                  std::vector<uint8_t>(bytes.begin() + kGameObjectReferenceSize, bytes.end()))
            << bigEndian;
        DestroyRenderer(read);
    }
    DestroyRenderer(renderer);
}

TEST(ParticleSystemRenderer, AVersionOneStreamMaskOtherThanTheDefaultTurnsCustomStreamsOn)
{
    for (int32_t mask : {27, 31})
    {
        VersionOneRenderer old;
        old.mask = mask;
        ParticleSystemRenderer* read = NewRenderer();
        const bool appliedBefore = read->GetAppliedCustomVertexStreams();
        ConvertedRead(old, *read);
        EXPECT_EQ(read->m_VertexStreamMask, mask);
        EXPECT_EQ(read->m_UseCustomVertexStreams, mask != 27) << mask;
        // The same render mode keeps the built layout.
        EXPECT_EQ(read->GetAppliedCustomVertexStreams(), appliedBefore);
        DestroyRenderer(read);
    }
}

TEST(ParticleSystemRenderer, ValidMeshesMoveToTheFrontAndStripsBecomeTriangleLists)
{
    Mesh* strip = NewMesh({{0, 1, 2, 3, 4, 5}}, kPrimitiveTriangleStrip);
    Mesh* list = NewMesh({{0, 1, 2}}, kPrimitiveTriangles);
    Mesh* twoSubMeshes = NewMesh({{0, 1, 2}, {1, 2, 3}}, kPrimitiveTriangles);
    ParticleSystemRenderer* renderer = NewRenderer();
    renderer->m_Mesh[1] = PPtr<Mesh>(strip);
    renderer->m_Mesh[2] = PPtr<Mesh>(twoSubMeshes);
    renderer->m_Mesh[3] = PPtr<Mesh>(list);
    renderer->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);

    EXPECT_EQ(renderer->GetResolvedMesh(0), strip);
    EXPECT_EQ(renderer->GetResolvedMesh(1), list);
    EXPECT_EQ(renderer->GetResolvedMesh(2), nullptr);
    EXPECT_EQ(ToVector(renderer->GetConvertedIndices(0)), (std::vector<uint16_t>{0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5}));
    EXPECT_TRUE(renderer->GetConvertedIndices(1).empty());
    EXPECT_FLOAT_EQ(renderer->GetMaxMeshExtent(), 5.0f);

    // A destroyed mesh is dropped from its slot; the others stay.
    Object::DestroyAndFree(strip);
    EXPECT_EQ(renderer->GetResolvedMesh(0), nullptr);
    EXPECT_TRUE(renderer->GetConvertedIndices(0).empty());
    EXPECT_EQ(renderer->GetResolvedMesh(1), list);

    DestroyRenderer(renderer);
    Object::DestroyAndFree(list);
    Object::DestroyAndFree(twoSubMeshes);
}

TEST(StripToTriangleList, DegenerateTrianglesAreSkippedWithoutLosingTheWindingOfTheRest)
{
    struct Case
    {
        std::vector<uint16_t> strip;
        std::vector<uint16_t> list;
    };
    const Case cases[] = {
        {{}, {}},
        {{0, 1}, {}},
        {{0, 1, 2}, {0, 1, 2}},
        // Two strips joined by repeating 2 and 3: the four triangles at the join are dropped, and the
        // second strip's first triangle sits at an odd place, so it is swapped.
        {{0, 1, 2, 2, 3, 3, 4, 5}, {0, 1, 2, 4, 3, 5}},
        {{0, 1, 2, 2, 3, 4, 5}, {0, 1, 2, 3, 2, 4, 3, 4, 5}},
    };
    for (const Case& c : cases)
    {
        dynamic_array<uint16_t> out;
        out.push_back(99);
        ConvertStripToTriangleList(c.strip.data(), c.strip.size(), out);
        EXPECT_EQ(ToVector(out), c.list) << c.strip.size();
    }
}

TEST(ParticleSystemRenderer, JoinsTheSceneOnlyWhileAParticleSystemIsBesideIt)
{
    ParticleSystemRenderer* renderer = NewRenderer();
    GameObject* gameObject = renderer->GetGameObjectPtr();
    gameObject->Activate();
    renderer->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    Renderer::ProcessPendingSceneUpdates(true);
    EXPECT_EQ(renderer->GetSceneHandle(), -1);
    EXPECT_FALSE(renderer->GetRenderable());

    // Adding the system queues the renderer again; it joins with the system's bounds.
    auto* system = NewObject<ParticleSystem>();
    gameObject->AttachComponent(*system);
    system->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    const AABB bounds(Vector3f(1, 2, 3), Vector3f(4, 5, 6));
    renderer->SetSystemWorldBounds(bounds);
    Renderer::ProcessPendingSceneUpdates(true);
    ASSERT_NE(renderer->GetSceneHandle(), -1);
    EXPECT_TRUE(renderer->GetRenderable());
    const AABB& inScene = GetRendererScene()->GetBounds()[renderer->GetSceneHandle()];
    EXPECT_EQ(inScene.GetMin(), bounds.GetMin());
    EXPECT_EQ(inScene.GetMax(), bounds.GetMax());
    DestroyRenderer(renderer);
}
