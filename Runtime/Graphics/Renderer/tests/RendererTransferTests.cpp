#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <initializer_list>

#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Graphics/Renderer/tests/TestRenderer.h"
#include "Runtime/Transfer/PPtrRemapVisitor.h"

using namespace objecttransfertests;

namespace
{
StoredBytes& Floats(StoredBytes& bytes, std::initializer_list<float> values)
{
    for (float value : values)
        bytes.U32(std::bit_cast<uint32_t>(value));
    return bytes;
}

// A renderer without a game object: cast shadows 2, no shadows received, motion vectors 2, light probes
// 2, reflection probes 3; lightmap 3 and dynamic lightmap 0xFFFE with their scale-offsets; materials 101
// and 202; a static batch of sub-mesh 1; probe anchor 55; sorting layer 22, order -3.
Bytes Fixture(bool bigEndian)
{
    StoredBytes b(bigEndian);
    b.PPtr(0);
    b.Value(1, 1).Value(2, 1).Value(0, 1).Value(2, 1).Value(2, 1).Value(3, 1).Value(0, 2);
    b.Value(3, 2).Value(0xFFFE, 2);
    Floats(b, {0.5f, 0.25f, 0.125f, 0.0625f, 2.0f, 2.0f, -1.0f, -1.0f});
    b.U32(2).PPtr(101).PPtr(202);
    b.Value(1, 2).Value(1, 2);
    b.PPtr(0).PPtr(55).PPtr(0);
    b.U32(22).Value(static_cast<uint16_t>(-3), 2).Value(0, 2);
    return b.Get();
}

// A new renderer: enabled, cast shadows, receive shadows, motion vectors and both probe usages 1, no
// lightmaps, one empty material slot after the secondary reset.
Bytes DefaultFixture()
{
    StoredBytes b(false);
    b.PPtr(0);
    b.Value(1, 1).Value(1, 1).Value(1, 1).Value(1, 1).Value(1, 1).Value(1, 1).Value(0, 2);
    b.Value(0xFFFF, 2).Value(0xFFFF, 2);
    Floats(b, {1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f});
    b.U32(1).PPtr(0);
    b.Value(0, 2).Value(0, 2);
    b.PPtr(0).PPtr(0).PPtr(0);
    b.U32(0).Value(0, 2).Value(0, 2);
    return b.Get();
}

class RendererTransfer : public testing::Test
{
protected:
    void TearDown() override
    {
        for (TestRenderer* renderer : m_Renderers)
            Object::DestroyAndFree(renderer);
    }

    TestRenderer& NewRenderer()
    {
        m_Renderers.push_back(ProduceNew<TestRenderer>());
        return *m_Renderers.back();
    }

    static void ExpectFixture(const TestRenderer& r)
    {
        const RendererData& data = r.m_RendererData;
        EXPECT_TRUE(r.GetEnabled());
        EXPECT_EQ(data.rendererFlags, Renderer::kParticleSystemRendererType | (2 << 6) | (2 << 10) | (3 << 14));
        EXPECT_EQ(data.lightProbeUsage, 2);
        EXPECT_EQ(data.lightmapIndex, 3);
        EXPECT_EQ(data.dynamicLightmapIndex, 0xFFFE);
        EXPECT_EQ(data.lightmapST, Vector4f(0.5f, 0.25f, 0.125f, 0.0625f));
        EXPECT_EQ(data.dynamicLightmapST, Vector4f(2.0f, 2.0f, -1.0f, -1.0f));
        ASSERT_EQ(r.GetMaterialCount(), 2);
        EXPECT_EQ(r.GetMaterialID(0), 101);
        EXPECT_EQ(r.GetMaterialID(1), 202);
        EXPECT_EQ(data.staticBatchFirstSubMesh, 1);
        EXPECT_EQ(data.staticBatchSubMeshCount, 1);
        EXPECT_TRUE(r.m_StaticBatchRoot.IsNull());
        EXPECT_EQ(r.m_ProbeAnchor.GetInstanceID(), 55);
        EXPECT_EQ(r.GetSortingLayerID(), 22);
        EXPECT_EQ(r.GetSortingOrder(), -3);
    }

    std::vector<TestRenderer*> m_Renderers;
};

TEST_F(RendererTransfer, ANewRendererStoresItsDefaults)
{
    TestRenderer& renderer = NewRenderer();
    renderer.SecondaryReset();
    EXPECT_EQ(Write(renderer), DefaultFixture());
}

TEST_F(RendererTransfer, PlainAndSwappedReadsBringBackTheFixtureAndWriteItBackByteForByte)
{
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian ? "byte-swapped" : "plain");
        const Bytes bytes = Fixture(bigEndian);
        TestRenderer& copy = NewRenderer();
        EXPECT_EQ(Read(copy, bytes, bigEndian), bytes.size());
        ExpectFixture(copy);
        EXPECT_EQ(Write(copy), Fixture(false));
    }
}

TEST_F(RendererTransfer, StoredBytesOutsideTheFlagWidthsAreMasked)
{
    Bytes bytes = Fixture(false);
    // m_CastShadows and m_ReceiveShadows after the 12-byte reference and the enabled byte.
    bytes[13] = 0xFE;
    bytes[14] = 0xFF;
    TestRenderer& copy = NewRenderer();
    Read(copy, bytes, false);
    EXPECT_EQ(copy.m_RendererData.rendererFlags & 0x3FF, Renderer::kParticleSystemRendererType | (2 << 6) | (1 << 8));
}

TEST_F(RendererTransfer, TypeTreeNamesEveryFieldWithItsMetaFlags)
{
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0);
    NewRenderer().TransferTypeTree(transfer);
    EXPECT_EQ(Dump(tree), R"(Base (TestRenderer) size=-1 index=0 flags=0x8000
  m_GameObject (PPtr<GameObject>) size=12 index=1 flags=0x41
    m_FileID (int) size=4 index=2 flags=0x41
    m_PathID (SInt64) size=8 index=3 flags=0x41
  m_Enabled (bool) size=1 index=4 flags=0x1
  m_CastShadows (UInt8) size=1 index=5 flags=0x0
  m_ReceiveShadows (UInt8) size=1 index=6 flags=0x100
  m_MotionVectors (UInt8) size=1 index=7 flags=0x0
  m_LightProbeUsage (UInt8) size=1 index=8 flags=0x0
  m_ReflectionProbeUsage (UInt8) size=1 index=9 flags=0x4000
  m_LightmapIndex (UInt16) size=2 index=10 flags=0x800001
  m_LightmapIndexDynamic (UInt16) size=2 index=11 flags=0x800001
  m_LightmapTilingOffset (Vector4f) size=16 index=12 flags=0xa00001
    x (float) size=4 index=13 flags=0xa00001
    y (float) size=4 index=14 flags=0xa00001
    z (float) size=4 index=15 flags=0xa00001
    w (float) size=4 index=16 flags=0xa00001
  m_LightmapTilingOffsetDynamic (Vector4f) size=16 index=17 flags=0xa00001
    x (float) size=4 index=18 flags=0xa00001
    y (float) size=4 index=19 flags=0xa00001
    z (float) size=4 index=20 flags=0xa00001
    w (float) size=4 index=21 flags=0xa00001
  m_Materials (vector) size=-1 index=22 flags=0x0
    Array (Array) size=-1 index=23 array flags=0x0
      size (int) size=4 index=24 flags=0x0
      data (PPtr<Material>) size=12 index=25 flags=0x0
        m_FileID (int) size=4 index=26 flags=0x1
        m_PathID (SInt64) size=8 index=27 flags=0x1
  m_StaticBatchInfo (StaticBatchInfo) size=4 index=28 flags=0x1
    firstSubMesh (UInt16) size=2 index=29 flags=0x1
    subMeshCount (UInt16) size=2 index=30 flags=0x1
  m_StaticBatchRoot (PPtr<Transform>) size=12 index=31 flags=0x1
    m_FileID (int) size=4 index=32 flags=0x1
    m_PathID (SInt64) size=8 index=33 flags=0x1
  m_ProbeAnchor (PPtr<Transform>) size=12 index=34 flags=0x0
    m_FileID (int) size=4 index=35 flags=0x1
    m_PathID (SInt64) size=8 index=36 flags=0x1
  m_LightProbeVolumeOverride (PPtr<GameObject>) size=12 index=37 flags=0x4000
    m_FileID (int) size=4 index=38 flags=0x1
    m_PathID (SInt64) size=8 index=39 flags=0x1
  m_SortingLayerID (int) size=4 index=40 flags=0x1
  m_SortingOrder (SInt16) size=2 index=41 flags=0x4001
)");
}

// Records every reference visited with its meta flags and moves each non-null one by 1000.
class RecordingRemap : public GenerateIDFunctor
{
public:
    int32_t GenerateInstanceID(int32_t oldInstanceID, uint32_t metaFlags) override
    {
        visited.emplace_back(oldInstanceID, metaFlags);
        return oldInstanceID != 0 ? oldInstanceID + 1000 : 0;
    }
    std::vector<std::pair<int32_t, uint32_t>> visited;
};

TEST_F(RendererTransfer, RemappingVisitsEveryReferenceWithItsMetaFlags)
{
    TestRenderer& renderer = NewRenderer();
    Read(renderer, Fixture(false), false);
    RecordingRemap remap;
    PPtrRemapVisitor visitor(remap, true);
    renderer.TransferRemapPPtrs(visitor);
    using Visits = std::vector<std::pair<int32_t, uint32_t>>;
    const Visits expected = {{101, 0}, {202, 0}, {0, 1}, {55, 0}, {0, 0}};
    ASSERT_GE(remap.visited.size(), expected.size());
    EXPECT_EQ(Visits(remap.visited.end() - 5, remap.visited.end()), expected);
    EXPECT_EQ(renderer.GetMaterialID(1), 1202);
    EXPECT_EQ(renderer.m_ProbeAnchor.GetInstanceID(), 1055);
}

TEST_F(RendererTransfer, ConvertingReadOfTheCurrentLayoutInEitherByteOrder)
{
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0);
    NewRenderer().TransferTypeTree(transfer);
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian ? "byte-swapped" : "plain");
        const Bytes bytes = Fixture(bigEndian);
        TestRenderer& copy = NewRenderer();
        EXPECT_EQ(SafeRead(copy, tree, bytes, bigEndian ? kTransferOptionReadSwapped : 0), bytes.size());
        ExpectFixture(copy);
    }
}
} // namespace
