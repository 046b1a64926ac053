#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Graphics/RenderTexture.h"

using namespace objecttransfertests;

namespace
{
class RenderTextureTransfer : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Source = ProduceNew<RenderTexture>();
        RenderTexture& t = *m_Source;
        t.SetName("Tex");
        t.m_Width = 512;
        t.m_Height = 128;
        t.m_AntiAliasing = 4;
        t.m_DepthFormat = 1;
        t.m_ColorFormat = 9;
        t.m_MipMap = true;
        t.m_GenerateMips = false;
        t.m_SRGB = true;
        t.GetSettings() = GLTextureSettings{2, 8, -0.5f, 0};
    }
    void TearDown() override
    {
        Object::DestroyAndFree(m_Source);
        if (m_Copy != nullptr)
            Object::DestroyAndFree(m_Copy);
    }

    // The source as stored: the name, the description (depth format before colour format), one byte of
    // padding after the flags, the sampling settings.
    static Bytes SourceBytes(bool bigEndian)
    {
        StoredBytes b(bigEndian);
        b.String("Tex").U32(512).U32(128).U32(4).U32(1).U32(9);
        b.Value(1, 1).Value(0, 1).Value(1, 1).Value(0, 1);
        b.U32(2).U32(8).U32(std::bit_cast<uint32_t>(-0.5f)).U32(0);
        return b.Get();
    }

    RenderTexture& NewCopy()
    {
        if (m_Copy != nullptr)
            Object::DestroyAndFree(m_Copy);
        m_Copy = ProduceNew<RenderTexture>();
        return *m_Copy;
    }

    static void ExpectSourceValues(const RenderTexture& t)
    {
        EXPECT_STREQ(t.GetName(), "Tex");
        EXPECT_EQ(t.m_Width, 512);
        EXPECT_EQ(t.m_Height, 128);
        EXPECT_EQ(t.m_AntiAliasing, 4);
        EXPECT_EQ(t.m_DepthFormat, 1);
        EXPECT_EQ(t.m_ColorFormat, 9);
        EXPECT_TRUE(t.m_MipMap);
        EXPECT_FALSE(t.m_GenerateMips);
        EXPECT_TRUE(t.m_SRGB);
        const GLTextureSettings& s = t.GetSettings();
        EXPECT_EQ(s.m_FilterMode, 2);
        EXPECT_EQ(s.m_Aniso, 8);
        EXPECT_EQ(s.m_MipBias, -0.5f);
        EXPECT_EQ(s.m_WrapMode, 0);
    }

    RenderTexture* m_Source = nullptr;
    RenderTexture* m_Copy = nullptr;
};

TEST_F(RenderTextureTransfer, WritesTheNameTheDescriptionAndTheSamplingSettings)
{
    EXPECT_EQ(Write(*m_Source), SourceBytes(false));
}

TEST_F(RenderTextureTransfer, ANewRenderTextureStoresTheDefaultDescriptionAndClamps)
{
    StoredBytes b(false);
    b.String("").U32(256).U32(256).U32(1).U32(2).U32(0);
    b.Value(0, 1).Value(1, 1).Value(0, 1).Value(0, 1);
    b.U32(1).U32(1).U32(0).U32(1);
    EXPECT_EQ(Write(NewCopy()), b.Get());
}

TEST_F(RenderTextureTransfer, EveryReadBringsBackEveryFieldInEitherByteOrder)
{
    TypeTree tree;
    GenerateTypeTree(*m_Source, tree, 0);
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian ? "byte-swapped" : "plain");
        const Bytes bytes = SourceBytes(bigEndian);
        EXPECT_EQ(Read(NewCopy(), bytes, bigEndian), bytes.size());
        ExpectSourceValues(*m_Copy);
        EXPECT_EQ(SafeRead(NewCopy(), tree, bytes, bigEndian ? kTransferOptionReadSwapped : 0), bytes.size());
        ExpectSourceValues(*m_Copy);
    }
}

TEST_F(RenderTextureTransfer, TypeTreeHasTheTextureBaseThenTheDescription)
{
    TypeTree tree;
    GenerateTypeTree(*m_Source, tree, 0);
    EXPECT_EQ(Dump(tree), R"(Base (RenderTexture) size=-1 index=0 flags=0x8000
  m_Name (string) size=-1 index=1 flags=0x8001
    Array (Array) size=-1 index=2 array flags=0x4001
      size (int) size=4 index=3 flags=0x1
      data (char) size=1 index=4 flags=0x1
  m_Width (int) size=4 index=5 flags=0x0
  m_Height (int) size=4 index=6 flags=0x0
  m_AntiAliasing (int) size=4 index=7 flags=0x0
  m_DepthFormat (int) size=4 index=8 flags=0x0
  m_ColorFormat (int) size=4 index=9 flags=0x0
  m_MipMap (bool) size=1 index=10 flags=0x0
  m_GenerateMips (bool) size=1 index=11 flags=0x0
  m_SRGB (bool) size=1 index=12 flags=0x4000
  m_TextureSettings (GLTextureSettings) size=16 index=13 flags=0x0
    m_FilterMode (int) size=4 index=14 flags=0x0
    m_Aniso (int) size=4 index=15 flags=0x0
    m_MipBias (float) size=4 index=16 flags=0x0
    m_WrapMode (int) size=4 index=17 flags=0x0
)");
}
} // namespace
