#include <gtest/gtest.h>

#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/tests/TextureUploadRecorder.h"

using namespace objecttransfertests;

namespace
{
template <class T> struct Owned
{
    T* object = ProduceNew<T>();
    ~Owned()
    {
        object->CleanupBeforeDestroy();
        Object::DestroyAndFree(object);
    }
    T* operator->() const { return object; }
};

void ExpectVector(const Vector4f& actual, const Vector4f& expected, const char* what)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    EXPECT_FLOAT_EQ(actual.z, expected.z) << what;
    EXPECT_FLOAT_EQ(actual.w, expected.w) << what;
}

// A 128 x 64 texture; the sprite's image of 44 x 36 pixels was trimmed to 40 x 30 at (2, 3) and packed at
// (10, 20), and its one vertex sits at (0.1, 0.2) with the stored texture coordinate (0.25, 0.75).
class SpriteTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(texture->InitTexture(128, 64, kTexFormatRGBA32, 0, 1, -1, nullptr));
        sprite->m_Rect = Rectf(0, 0, 44, 36);
        sprite->m_Pivot = Vector2f(0.5f, 0.5f);
        sprite->m_Border = Vector4f(4, 5, 6, 7);
        SpriteRenderData& rd = sprite->GetRenderData();
        rd.texture = PPtr<Texture2D>(texture.object);
        rd.textureRect = Rectf(10, 20, 40, 30);
        rd.textureRectOffset = Vector2f(2, 3);
        rd.uvTransform = Vector4f(100, 64, 100, 32);
        rd.GetSharedData().vertices.push_back(SpriteVertex{Vector3f(0.1f, 0.2f, 0), Vector2f(0.25f, 0.75f)});
    }
    Vector2f FirstUV() { return sprite->GetRenderData().GetSharedData().vertices[0].uv; }

    const ScopedTextureUploadRecorder device;
    Owned<Texture2D> texture;
    Owned<Sprite> sprite;
};
} // namespace

TEST(Sprite, BoundsComeFromTheRectangleOffsetAndFlips)
{
    Owned<Sprite> sprite;
    sprite->m_Rect = Rectf(5, 7, 64, 32);
    const struct
    {
        Vector2f offset;
        bool flipX, flipY;
        Vector3f centre;
    } cases[] = {
        {{0, 0}, false, false, {0, 0, 0}},
        {{16, 0}, false, false, {-0.16f, 0, 0}},
        {{16, 0}, true, false, {0.16f, 0, 0}},
        {{0, 8}, false, true, {0, 0.08f, 0}},
    };
    for (const auto& c : cases)
    {
        sprite->m_Offset = c.offset;
        const AABB bounds = sprite->GetBounds(Vector2f(0, 0), c.flipX, c.flipY);
        EXPECT_FLOAT_EQ(bounds.m_Center.x, c.centre.x) << c.offset.x << " " << c.flipX;
        EXPECT_FLOAT_EQ(bounds.m_Center.y, c.centre.y) << c.offset.y << " " << c.flipY;
        EXPECT_EQ(bounds.m_Center.z, 0.0f);
        EXPECT_FLOAT_EQ(bounds.m_Extent.x, 0.32f);
        EXPECT_FLOAT_EQ(bounds.m_Extent.y, 0.16f);
        EXPECT_FLOAT_EQ(bounds.m_Extent.z, 0.1f) << "never flat";
    }
    sprite->m_Offset = Vector2f(0, 0);
    const AABB moved = sprite->GetBounds(Vector2f(1, 2), false, false);
    EXPECT_FLOAT_EQ(moved.m_Center.x, 1.0f);
    EXPECT_FLOAT_EQ(moved.m_Center.y, 2.0f);
}

TEST_F(SpriteTest, TextureCoordinatesFollowThePackingRotation)
{
    // The vertex lands on texel (74, 52); the packed area spans 44 to 84 across and 17 to 47 up.
    const struct
    {
        uint32_t rotation;
        Vector2f uv;
    } cases[] = {
        {0, {74.0f / 128, 52.0f / 64}},
        {1, {54.0f / 128, 52.0f / 64}},
        {2, {74.0f / 128, 12.0f / 64}},
        {3, {54.0f / 128, 12.0f / 64}},
        {4, {84.0f / 128, 42.0f / 64}},
        {5, {0.25f, 0.75f}},
        {9, {0.25f, 0.75f}},
        {15, {0.25f, 0.75f}},
    };
    SpriteRenderData& rd = sprite->GetRenderData();
    for (const auto& c : cases)
    {
        rd.GetSharedData().vertices[0].uv = Vector2f(0.25f, 0.75f);
        rd.settingsRaw = 0x40000001u | (c.rotation << 2);
        rd.UpdateUVs(true, sprite->m_Pivot, sprite->m_Rect);
        EXPECT_FLOAT_EQ(FirstUV().x, c.uv.x) << "rotation " << c.rotation;
        EXPECT_FLOAT_EQ(FirstUV().y, c.uv.y) << "rotation " << c.rotation;
        EXPECT_FALSE(rd.AreUVsStale());
    }

    // Fresh coordinates are made again only when stale: after loading, and after textures reloaded.
    rd.settingsRaw = 0;
    rd.UpdateUVs(false, sprite->m_Pivot, sprite->m_Rect);
    EXPECT_FLOAT_EQ(FirstUV().x, 0.25f);
    Sprite::InvalidateAllUVs();
    EXPECT_TRUE(rd.AreUVsStale());
    sprite->AwakeAfterLoad(kDidLoadThreaded);
    EXPECT_FLOAT_EQ(FirstUV().x, 74.0f / 128);
    EXPECT_FALSE(rd.AreUVsStale());
    Texture::ReloadAll(false, true, false);
    EXPECT_TRUE(rd.AreUVsStale());
}

TEST_F(SpriteTest, NineSliceMeasures)
{
    ExpectVector(sprite->GetPadding(), Vector4f(2, 3, 2, 3), "padding");
    ExpectVector(sprite->GetOuterUV(), Vector4f(10.0f / 128, 20.0f / 64, 50.0f / 128, 50.0f / 64), "outer");
    ExpectVector(sprite->GetInnerUV(), Vector4f(12.0f / 128, 22.0f / 64, 46.0f / 128, 46.0f / 64), "inner");
    EXPECT_FLOAT_EQ(sprite->GetMinSize().x, 10.0f);
    EXPECT_FLOAT_EQ(sprite->GetMinSize().y, 12.0f);
}

TEST_F(SpriteTest, WithoutItsTextureASpriteKeepsItsStoredCoordinatesAndStaysStale)
{
    sprite->GetRenderData().texture = PPtr<Texture2D>();
    sprite->AwakeAfterLoad(kDidLoadThreaded);
    EXPECT_TRUE(sprite->GetRenderData().AreUVsStale());
    EXPECT_FLOAT_EQ(FirstUV().x, 0.25f);
    EXPECT_FLOAT_EQ(FirstUV().y, 0.75f);
    ExpectVector(sprite->GetOuterUV(), Vector4f(0, 0, 1, 1), "outer");
    ExpectVector(sprite->GetInnerUV(), Vector4f(0, 0, 1, 1), "inner");
    ExpectVector(sprite->GetPadding(), Vector4f(2, 3, 2, 3), "padding");
}

TEST_F(SpriteTest, NewCoordinatesLeaveGeometryARenderNodeHoldsUntouched)
{
    SpriteRenderData& rd = sprite->GetRenderData();
    SharedSpriteRenderData* held = &rd.GetSharedData();
    held->AddReference();
    rd.UpdateUVs(true, sprite->m_Pivot, sprite->m_Rect);
    EXPECT_NE(&rd.GetSharedData(), held);
    EXPECT_FLOAT_EQ(held->vertices[0].uv.x, 0.25f);
    EXPECT_FLOAT_EQ(FirstUV().x, 74.0f / 128);
    EXPECT_EQ(held->GetRefCount(), 1) << "the sprite let go of it";
    held->DropReference(kMemSprites);

    // Alone with its geometry, the sprite changes it in place.
    SharedSpriteRenderData* own = &rd.GetSharedData();
    rd.UpdateUVs(true, sprite->m_Pivot, sprite->m_Rect);
    EXPECT_EQ(&rd.GetSharedData(), own);
}
