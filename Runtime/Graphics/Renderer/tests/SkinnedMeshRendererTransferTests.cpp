#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Graphics/Renderer/SkinnedMeshRenderer.h"
#include "Runtime/Graphics/Renderer/tests/TestRenderer.h"
#include "Runtime/Transfer/PPtrRemapVisitor.h"

using namespace objecttransfertests;

namespace
{
// A new renderer's own fields, then quality 2, mesh 301, bones 401 and 402, weights 0.5 and 25, root
// bone 402.
Bytes Fixture(bool bigEndian)
{
    StoredBytes b(bigEndian);
    b.PPtr(0);
    b.Value(1, 1).Value(1, 1).Value(1, 1).Value(1, 1).Value(1, 1).Value(1, 1).Value(0, 2);
    b.Value(0xFFFF, 2).Value(0xFFFF, 2);
    for (float value : {1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f})
        b.U32(std::bit_cast<uint32_t>(value));
    b.U32(1).PPtr(0);
    b.Value(0, 2).Value(0, 2);
    b.PPtr(0).PPtr(0).PPtr(0);
    b.U32(0).Value(0, 2).Value(0, 2);
    b.U32(2).PPtr(301);
    b.U32(2).PPtr(401).PPtr(402);
    b.U32(2).U32(std::bit_cast<uint32_t>(0.5f)).U32(std::bit_cast<uint32_t>(25.0f));
    b.PPtr(402);
    return b.Get();
}

class SkinnedMeshRendererTransfer : public testing::Test
{
protected:
    void TearDown() override
    {
        for (SkinnedMeshRenderer* renderer : m_Renderers)
            Object::DestroyAndFree(renderer);
    }
    SkinnedMeshRenderer& NewRenderer()
    {
        m_Renderers.push_back(ProduceNew<SkinnedMeshRenderer>());
        m_Renderers.back()->SecondaryReset();
        return *m_Renderers.back();
    }
    std::vector<SkinnedMeshRenderer*> m_Renderers;
};

TEST_F(SkinnedMeshRendererTransfer, BothByteOrdersReadTheFixtureAndWriteItBackByteForByte)
{
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian ? "byte-swapped" : "plain");
        const Bytes bytes = Fixture(bigEndian);
        SkinnedMeshRenderer& copy = NewRenderer();
        EXPECT_EQ(Read(copy, bytes, bigEndian), bytes.size());
        EXPECT_EQ(copy.GetQuality(), 2);
        EXPECT_EQ(copy.GetMesh().GetInstanceID(), 301);
        ASSERT_EQ(copy.GetBones().size(), 2u);
        EXPECT_EQ(copy.GetBones()[0].GetInstanceID(), 401);
        EXPECT_EQ(copy.GetBones()[1].GetInstanceID(), 402);
        ASSERT_EQ(copy.GetBlendShapeWeights().size(), 2u);
        EXPECT_EQ(copy.GetBlendShapeWeights()[1], 25.0f);
        EXPECT_EQ(copy.GetRootBone().GetInstanceID(), 402);
        EXPECT_EQ(Write(copy), Fixture(false));
    }
}

// Moves each non-null reference by 1000.
class ShiftingRemap : public GenerateIDFunctor
{
public:
    int32_t GenerateInstanceID(int32_t oldInstanceID, uint32_t) override
    {
        return oldInstanceID != 0 ? oldInstanceID + 1000 : 0;
    }
};

TEST_F(SkinnedMeshRendererTransfer, RemappingMovesTheMeshTheBonesAndTheRootBone)
{
    SkinnedMeshRenderer& renderer = NewRenderer();
    Read(renderer, Fixture(false), false);
    ShiftingRemap remap;
    PPtrRemapVisitor visitor(remap, true);
    renderer.TransferRemapPPtrs(visitor);
    EXPECT_EQ(renderer.GetMesh().GetInstanceID(), 1301);
    EXPECT_EQ(renderer.GetBones()[0].GetInstanceID(), 1401);
    EXPECT_EQ(renderer.GetBones()[1].GetInstanceID(), 1402);
    EXPECT_EQ(renderer.GetRootBone().GetInstanceID(), 1402);
}
} // namespace
