#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Testing/LogCapture.h"

using namespace objecttransfertests;

namespace
{
struct OwnedSprite
{
    Sprite* object = ProduceNew<Sprite>();
    ~OwnedSprite()
    {
        object->CleanupBeforeDestroy();
        Object::DestroyAndFree(object);
    }
    Sprite* operator->() const { return object; }
    Sprite& operator*() const { return *object; }
};

StoredBytes& Floats(StoredBytes& b, std::initializer_list<float> values)
{
    for (float value : values)
        b.U32(std::bit_cast<uint32_t>(value));
    return b;
}

// A sprite named "hero" with three vertices and one triangle: the odd index count leaves two pad bytes.
Bytes HeroFixture(bool bigEndian, uint16_t lastIndex = 2)
{
    StoredBytes b(bigEndian);
    b.String("hero");
    Floats(b, {5, 7, 64, 32, 16, 0, 1, 2, 3, 4, 100, 0.5f, 0.25f});
    b.U32(1).Value(1, 1).Value(0, 3);
    b.PPtr(0).PPtr(0);
    b.U32(3);
    Floats(b, {-0.32f, -0.16f, 0, 0.32f, -0.16f, 0, 0, 0.16f, 0});
    b.U32(3).Value(0, 2).Value(1, 2).Value(lastIndex, 2).Value(0, 2);
    Floats(b, {10, 20, 40, 30, 2, 3});
    b.U32(0x13);
    Floats(b, {100, 32, 100, 16});
    return b.Get();
}

void ExpectHero(Sprite& sprite)
{
    EXPECT_STREQ(sprite.GetName(), "hero");
    EXPECT_EQ(sprite.m_Rect, Rectf(5, 7, 64, 32));
    EXPECT_EQ(sprite.m_Offset.x, 16.0f);
    EXPECT_EQ(sprite.m_Border.w, 4.0f);
    EXPECT_EQ(sprite.m_PixelsToUnits, 100.0f);
    EXPECT_EQ(sprite.m_Pivot.y, 0.25f);
    EXPECT_EQ(sprite.m_Extrude, 1u);
    EXPECT_TRUE(sprite.m_IsPolygon);
    SpriteRenderData& rd = sprite.GetRenderData();
    const SharedSpriteRenderData& shared = rd.GetSharedData();
    ASSERT_EQ(shared.vertices.size(), 3u);
    EXPECT_EQ(shared.vertices[2].pos.y, 0.16f);
    EXPECT_EQ(shared.vertices[2].uv.x, 0.0f) << "made again after loading, never stored";
    ASSERT_EQ(shared.indices.size(), 3u);
    EXPECT_EQ(shared.indices[2], 2);
    EXPECT_EQ(rd.textureRect, Rectf(10, 20, 40, 30));
    EXPECT_EQ(rd.textureRectOffset.y, 3.0f);
    EXPECT_EQ(rd.settingsRaw, 0x13u);
    EXPECT_EQ(rd.uvTransform.w, 16.0f);
}
} // namespace

TEST(SpriteTransfer, TheStoredFormReadsInBothByteOrdersAndWritesBackTheSameBytes)
{
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const Bytes fixture = HeroFixture(bigEndian);
        OwnedSprite sprite;
        EXPECT_EQ(Read(*sprite, fixture, bigEndian), fixture.size());
        ExpectHero(*sprite);
        if (!bigEndian)
        {
            EXPECT_EQ(Write(*sprite), fixture);
        }
    }
}

TEST(SpriteTransfer, WritingGeometryARenderNodeHoldsGivesTheSpriteItsOwnCopy)
{
    const Bytes fixture = HeroFixture(false);
    OwnedSprite sprite;
    Read(*sprite, fixture, false);
    SharedSpriteRenderData* held = &sprite->GetRenderData().GetSharedData();
    held->AddReference();
    EXPECT_EQ(Write(*sprite), fixture);
    EXPECT_NE(&sprite->GetRenderData().GetSharedData(), held);
    held->DropReference(kMemSprites);
}

TEST(SpriteTransfer, TypeTreeMarksAlignedFieldsAndVectors)
{
    OwnedSprite sprite;
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0);
    sprite->TransferTypeTree(transfer);
    const std::string dump = Dump(tree);
    for (const char* line :
         {"Base (Sprite) size=-1 index=0 flags=0x8000", "  m_Rect (Rectf) size=16 index=5 version=2 flags=0x0",
          "  m_Offset (Vector2f) size=8 index=10 flags=0x200000",
          "  m_Border (Vector4f) size=16 index=13 flags=0x200000", "  m_IsPolygon (bool) size=1 index=23 flags=0x4000",
          "  m_RD (SpriteRenderData) size=-1 index=24 flags=0xc000",
          "        data (SpriteVertex) size=12 index=34 version=2 flags=0x0",
          "          pos (Vector3f) size=12 index=35 flags=0x200000",
          "    indices (vector) size=-1 index=39 flags=0x4000", "        data (UInt16) size=2 index=42 flags=0x0",
          "    uvTransform (Vector4f) size=16 index=52 flags=0x200000"})
        EXPECT_NE(dump.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << dump;
}

TEST(SpriteTransfer, TrianglesNamingMissingVerticesAreRefusedAtRead)
{
    const Bytes fixture = HeroFixture(false, 3);
    OwnedSprite sprite;
    LogCapture log;
    EXPECT_EQ(Read(*sprite, fixture, false), fixture.size());
    EXPECT_TRUE(sprite->GetRenderData().GetSharedData().vertices.empty());
    EXPECT_TRUE(sprite->GetRenderData().GetSharedData().indices.empty());
    EXPECT_TRUE(log.Contains("Sprite 'hero' has a triangle index 3 past its 3 vertices; its geometry is dropped"));
    EXPECT_EQ(sprite->GetRenderData().settingsRaw, 0x13u) << "the rest of the sprite is read";
}

namespace
{
// The first stored form of a vertex kept its texture coordinate.
struct VersionOneVertex
{
    Vector3f pos;
    Vector2f uv;

    static const char* GetTypeString() { return "SpriteVertex"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(1);
        transfer.Transfer(pos, "pos");
        transfer.Transfer(uv, "uv");
    }
};

struct VersionOneRenderData
{
    dynamic_array<VersionOneVertex> vertices{kMemTempAlloc};
    dynamic_array<uint16_t> indices{kMemTempAlloc};
    uint32_t settingsRaw = 0;

    static const char* GetTypeString() { return "SpriteRenderData"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(vertices, "vertices");
        transfer.Transfer(indices, "indices");
        transfer.Align();
        transfer.Transfer(settingsRaw, "settingsRaw");
    }
};

struct VersionOneSprite
{
    EngineString m_Name;
    float m_PixelsToUnits = 0;
    VersionOneRenderData m_RD;

    static const char* GetTypeString() { return "Sprite"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Name, "m_Name");
        transfer.Align();
        transfer.Transfer(m_PixelsToUnits, "m_PixelsToUnits");
        transfer.Transfer(m_RD, "m_RD");
    }
};
} // namespace

TEST(SpriteTransfer, VersionOneVerticesKeepTheirTextureCoordinatesThroughTheConvertingRead)
{
    VersionOneSprite layout;
    TypeTree tree;
    StoredTree(layout, tree);
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        StoredBytes b(bigEndian);
        b.String("old");
        Floats(b, {32});
        b.U32(2);
        Floats(b, {1, 2, 0, 0.25f, 0.5f, 3, 4, 0, 0.75f, 1});
        b.U32(1).Value(1, 2).Value(0, 2);
        b.U32(0x5);
        OwnedSprite sprite;
        EXPECT_EQ(SafeRead(*sprite, tree, b.Get(), bigEndian ? kTransferOptionReadSwapped : 0), b.Get().size());
        EXPECT_EQ(sprite->m_PixelsToUnits, 32.0f);
        const SharedSpriteRenderData& shared = sprite->GetRenderData().GetSharedData();
        ASSERT_EQ(shared.vertices.size(), 2u);
        EXPECT_EQ(shared.vertices[1].pos.x, 3.0f);
        EXPECT_EQ(shared.vertices[0].uv.x, 0.25f);
        EXPECT_EQ(shared.vertices[1].uv.y, 1.0f);
        ASSERT_EQ(shared.indices.size(), 1u);
        EXPECT_EQ(shared.indices[0], 1);
        EXPECT_EQ(sprite->GetRenderData().settingsRaw, 0x5u);
        EXPECT_EQ(sprite->m_Rect, Rectf(0, 0, 0, 0)) << "a field the data lacks keeps its value";
    }
}
