#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Texture2DTransfer.h"
#include "Runtime/Image/ImageView.h"
#include "Runtime/Image/TextureFormatUtilities.h"
#include "Runtime/Testing/LogCapture.h"

using namespace objecttransfertests;

namespace
{
class Texture2DTransfer : public testing::Test
{
protected:
    void TearDown() override
    {
        for (Texture2D* texture : m_Textures)
            Object::DestroyAndFree(texture);
        *GraphicsCapsInstance() = GraphicsCaps();
    }

    Texture2D& NewTexture()
    {
        Texture2D* texture = ProduceNew<Texture2D>();
        texture->ResetToDefaults();
        m_Textures.push_back(texture);
        return *texture;
    }

    static TypeTree Tree(Texture2D& texture)
    {
        TypeTree tree;
        TypeTreeTransfer transfer(tree, 0);
        texture.TransferTypeTree(transfer);
        return tree;
    }

    std::vector<Texture2D*> m_Textures;
};

// A readable 4x4 RGBA32 texture "chk" without mip maps, pixel i holding bytes (i, 2i, 3i, 255), point
// filtered, clamped, usage mode 6, colour space 1.
Bytes Fixture(bool bigEndian)
{
    StoredBytes b(bigEndian);
    b.String("chk");
    b.U32(4).U32(4).U32(64).U32(kTexFormatRGBA32).U32(1);
    b.Value(1, 1).Value(0, 3);
    b.U32(1).U32(2);
    b.U32(0).U32(3).U32(std::bit_cast<uint32_t>(-0.5f)).U32(1);
    b.U32(6).U32(1);
    b.U32(64);
    Bytes bytes = b.Get();
    for (int i = 0; i < 16; i++)
        bytes.insert(bytes.end(), {uint8_t(i), uint8_t(2 * i), uint8_t(3 * i), 255});
    StoredBytes tail(bigEndian);
    tail.U32(0).U32(0).String("");
    bytes.insert(bytes.end(), tail.Get().begin(), tail.Get().end());
    return bytes;
}

void ExpectFixture(const Texture2D& texture)
{
    EXPECT_STREQ(texture.GetName(), "chk");
    const SharedTextureData* data = texture.GetSharedTextureData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetWidth(), 4);
    EXPECT_EQ(data->GetImageSize(), 64);
    EXPECT_EQ(data->GetMipCount(), 1);
    EXPECT_EQ(data->GetImageCount(), 1);
    ASSERT_GE(data->GetDataSize(), 64u);
    EXPECT_EQ(data->GetData()[4 * 5 + 2], 15);
    EXPECT_TRUE(texture.IsReadable());
    EXPECT_EQ(texture.GetTextureDimension(), kTexDim2D);
    EXPECT_EQ(texture.GetSettings().m_Aniso, 3);
    EXPECT_EQ(texture.GetSettings().m_MipBias, -0.5f);
    EXPECT_EQ(texture.GetSettings().m_WrapMode, 1);
    EXPECT_EQ(texture.GetUsageMode(), 6);
    EXPECT_EQ(texture.GetStoredColorSpace(), 1);
    EXPECT_EQ(texture.GetGPUWidth(), 4);
}

TEST_F(Texture2DTransfer, TheFixtureReadsAlikeInEveryReadAndBothByteOrdersAndWritesBackByteForByte)
{
    const Bytes little = Fixture(false);
    const TypeTree tree = Tree(NewTexture());
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const Bytes bytes = Fixture(bigEndian);
        Texture2D& read = NewTexture();
        EXPECT_EQ(Read(read, bytes, bigEndian), bytes.size());
        ExpectFixture(read);
        EXPECT_EQ(Write(read), little);

        Texture2D& converted = NewTexture();
        EXPECT_EQ(SafeRead(converted, tree, bytes, bigEndian ? kTransferOptionReadSwapped : 0), bytes.size());
        ExpectFixture(converted);
        EXPECT_EQ(Write(converted), little);
    }
}

TEST_F(Texture2DTransfer, ANewTextureWritesItsInitialisedPixelsAndAnEmptyStreamRecord)
{
    Texture2D& texture = NewTexture();
    texture.SetName("chk");
    ASSERT_TRUE(texture.InitTexture(4, 4, kTexFormatRGBA32, 0, 1, -1, nullptr));
    texture.GetSettings() = {0, 3, -0.5f, 1};
    texture.SetUsageMode(6);
    texture.SetStoredColorSpaceNoApply(1);
    ImageView view;
    ASSERT_TRUE(texture.GetImageView(view, 0, 0));
    for (int i = 0; i < 16; i++)
    {
        const uint8_t pixel[4] = {uint8_t(i), uint8_t(2 * i), uint8_t(3 * i), 255};
        std::memcpy(view.data + 4 * i, pixel, 4);
    }
    EXPECT_EQ(Write(texture), Fixture(false));

    // Without a CPU copy the sizes are those of no pixels.
    Texture2D& empty = NewTexture();
    StoredBytes b(false);
    b.String("").U32(0).U32(0).U32(0).U32(0).U32(1).Value(1, 1).Value(0, 3).U32(0).U32(0);
    b.U32(1).U32(1).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).String("");
    EXPECT_EQ(Write(empty), b.Get());
}

TEST_F(Texture2DTransfer, TheTypeTreeIsThePublishedTable)
{
    const std::string expected = "Base (Texture2D) size=-1 index=0 version=2 flags=0x8000\n"
                                 "  m_Name (string) size=-1 index=1 flags=0x8001\n"
                                 "    Array (Array) size=-1 index=2 array flags=0x4001\n"
                                 "      size (int) size=4 index=3 flags=0x1\n"
                                 "      data (char) size=1 index=4 flags=0x1\n"
                                 "  m_Width (int) size=4 index=5 flags=0x10\n"
                                 "  m_Height (int) size=4 index=6 flags=0x10\n"
                                 "  m_CompleteImageSize (int) size=4 index=7 flags=0x10\n"
                                 "  m_TextureFormat (int) size=4 index=8 flags=0x1\n"
                                 "  m_MipCount (int) size=4 index=9 flags=0x10\n"
                                 "  m_IsReadable (bool) size=1 index=10 flags=0x4000\n"
                                 "  m_ImageCount (int) size=4 index=11 flags=0x10\n"
                                 "  m_TextureDimension (int) size=4 index=12 flags=0x1\n"
                                 "  m_TextureSettings (GLTextureSettings) size=16 index=13 flags=0x0\n"
                                 "    m_FilterMode (int) size=4 index=14 flags=0x0\n"
                                 "    m_Aniso (int) size=4 index=15 flags=0x0\n"
                                 "    m_MipBias (float) size=4 index=16 flags=0x0\n"
                                 "    m_WrapMode (int) size=4 index=17 flags=0x0\n"
                                 "  m_LightmapFormat (int) size=4 index=18 flags=0x0\n"
                                 "  m_ColorSpace (int) size=4 index=19 flags=0x0\n"
                                 "  image data (TypelessData) size=-1 index=20 array flags=0x4001\n"
                                 "    size (int) size=4 index=21 flags=0x1\n"
                                 "    data (UInt8) size=1 index=22 flags=0x1\n"
                                 "  m_StreamData (StreamingInfo) size=-1 index=23 flags=0x8000\n"
                                 "    offset (unsigned int) size=4 index=24 flags=0x0\n"
                                 "    size (unsigned int) size=4 index=25 flags=0x0\n"
                                 "    path (string) size=-1 index=26 flags=0x8000\n"
                                 "      Array (Array) size=-1 index=27 array flags=0x4001\n"
                                 "        size (int) size=4 index=28 flags=0x1\n"
                                 "        data (char) size=1 index=29 flags=0x1\n";
    EXPECT_EQ(Dump(Tree(NewTexture())), expected);
}

// The stored form of version 1: "m_MipMap" in place of the mip count.
struct VersionOneTexture
{
    EngineString m_Name;
    int32_t m_Width = 100, m_Height = 60, m_CompleteImageSize = 0, m_TextureFormat = kTexFormatRGBA32;
    bool m_MipMap = true;

    static const char* GetTypeString() { return "Texture2D"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(1);
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Width, "m_Width");
        transfer.Transfer(m_Height, "m_Height");
        transfer.Transfer(m_CompleteImageSize, "m_CompleteImageSize");
        transfer.Transfer(m_TextureFormat, "m_TextureFormat");
        transfer.Transfer(m_MipMap, "m_MipMap");
        transfer.Align();
    }
};

TEST_F(Texture2DTransfer, VersionOneMipMapFlagsCountTheLevelsOfTheDeviceSize)
{
    VersionOneTexture layout;
    TypeTree tree;
    StoredTree(layout, tree);
    const int64_t chain = ComputeMipChainSize(100, 60, kTexFormatRGBA32, 7);
    StoredBytes b(false);
    b.String("old").U32(100).U32(60).U32(uint32_t(chain)).U32(kTexFormatRGBA32).Value(1, 1).Value(0, 3);
    for (const auto& [npotLevel, mips] : {std::pair{2, 7}, std::pair{0, 8}})
    {
        SCOPED_TRACE(npotLevel);
        GraphicsCapsInstance()->npotTextureLevel = npotLevel;
        Texture2D& texture = NewTexture();
        EXPECT_EQ(SafeRead(texture, tree, b.Get()), b.Get().size());
        ASSERT_NE(texture.GetSharedTextureData(), nullptr);
        EXPECT_EQ(texture.GetSharedTextureData()->GetMipCount(), mips);
        EXPECT_EQ(texture.MipCount(), mips);
    }
}

TEST_F(Texture2DTransfer, RebuildingAStoredShortChainWritesOnlyTheLevelsItHolds)
{
    // Two 4x4 RGBA32 images holding two of their three levels; every byte of level 0 is 40 x column.
    StoredBytes b(false);
    b.String("short").U32(4).U32(4).U32(80).U32(kTexFormatRGBA32).U32(2).Value(1, 1).Value(0, 3).U32(2);
    b.U32(2).U32(1).U32(1).U32(0).U32(0).U32(0).U32(0).U32(160);
    Bytes bytes = b.Get();
    for (int image = 0; image < 2; image++)
    {
        for (int pixel = 0; pixel < 16; pixel++)
            bytes.insert(bytes.end(), 4, uint8_t(40 * (pixel % 4)));
        bytes.insert(bytes.end(), 16, 0xEE);
    }
    StoredBytes tail(false);
    tail.U32(0).U32(0).String("");
    bytes.insert(bytes.end(), tail.Get().begin(), tail.Get().end());
    Texture2D& texture = NewTexture();
    ASSERT_EQ(Read(texture, bytes, false), bytes.size());
    ASSERT_NE(texture.GetSharedTextureData(), nullptr);
    texture.RebuildMipMap();
    const uint8_t* pixels = texture.GetSharedTextureData()->GetData();
    for (int image = 0; image < 2; image++)
    {
        SCOPED_TRACE(image);
        const uint8_t* chain = pixels + 80 * image;
        EXPECT_EQ(chain[0], 0);
        EXPECT_EQ(chain[4 * 3], 120);
        // Level 1 holds the means of the 2x2 blocks: (0 + 40) / 2 and (80 + 120) / 2.
        for (int pixel = 0; pixel < 4; pixel++)
            EXPECT_EQ(chain[64 + 4 * pixel], pixel % 2 == 0 ? 20 : 100) << pixel;
    }
}

TEST_F(Texture2DTransfer, NoStoredBytesAndAStreamPathLeaveNoBufferOnANonReadableTexture)
{
    StoredBytes b(false);
    b.String("far").U32(8).U32(8).U32(256).U32(kTexFormatRGBA32).U32(1).Value(0, 1).Value(0, 3);
    b.U32(1).U32(2).U32(1).U32(1).U32(0).U32(0).U32(0).U32(0);
    b.U32(0).U32(128).U32(256).String("archive:/CAB-1/far.resS");
    Texture2D& texture = NewTexture();
    EXPECT_EQ(Read(texture, b.Get(), false), b.Get().size());
    ASSERT_NE(texture.GetSharedTextureData(), nullptr);
    EXPECT_EQ(texture.GetSharedTextureData()->GetDataSize(), 0u);
    EXPECT_EQ(texture.GetSharedTextureData()->GetImageSize(), 256);
    EXPECT_STREQ(texture.GetStreamData().path.c_str(), "archive:/CAB-1/far.resS");
    EXPECT_EQ(texture.GetStreamData().offset, 128u);
    EXPECT_EQ(Write(texture), b.Get());
}

TEST_F(Texture2DTransfer, HalfAndFloatPixelsOfTheOtherByteOrderAreSwappedByTheirElementSize)
{
    struct Case
    {
        int32_t format;
        int32_t bytesPerPixel;
        int32_t element;
    };
    for (const Case& c : {Case{kTexFormatRGB565, 2, 2}, Case{kTexFormatRGBAHalf, 8, 2}, Case{kTexFormatRFloat, 4, 4},
                          Case{kTexFormatARGBFloat, 16, 4}, Case{kTexFormatRGBA32, 4, 1}})
    {
        SCOPED_TRACE(c.format);
        const int32_t size = 2 * 2 * c.bytesPerPixel;
        StoredBytes b(true);
        b.String("").U32(2).U32(2).U32(uint32_t(size)).U32(uint32_t(c.format)).U32(1).Value(1, 1).Value(0, 3);
        b.U32(1).U32(2).U32(1).U32(1).U32(0).U32(0).U32(0).U32(0).U32(uint32_t(size));
        Bytes bytes = b.Get();
        for (int i = 0; i < size; i++)
            bytes.push_back(uint8_t(i));
        StoredBytes tail(true);
        tail.U32(0).U32(0).String("");
        bytes.insert(bytes.end(), tail.Get().begin(), tail.Get().end());
        Texture2D& read = NewTexture();
        ASSERT_EQ(Read(read, bytes, true), bytes.size());
        Texture2D& converted = NewTexture();
        ASSERT_EQ(SafeRead(converted, Tree(NewTexture()), bytes, kTransferOptionReadSwapped), bytes.size());
        for (Texture2D* texture : {&read, &converted})
        {
            const uint8_t* pixels = texture->GetSharedTextureData()->GetData();
            for (int i = 0; i < size; i++)
            {
                const int element = i / c.element;
                const int within = i % c.element;
                EXPECT_EQ(pixels[i], element * c.element + (c.element - 1 - within)) << i;
            }
        }
    }
}

TEST_F(Texture2DTransfer, StoredSizesThatDoNotDescribeTheStoredBytesRefuseThePixels)
{
    struct Case
    {
        int32_t width, height, imageSize, mipCount, imageCount, byteCount;
        const char* path;
        const char* fault;
        int32_t format = kTexFormatRGBA32;
    };
    for (const Case& c :
         {Case{4, 4, 60, 1, 1, 60, "", "its image size does not match its mip chain"},
          Case{4, 4, 64, 2, 1, 64, "", "its image size does not match its mip chain"},
          Case{4, 4, 64, 1, 1, 128, "", "its image data is not its image size times its image count"},
          Case{4, 4, 64, 1, 2, 64, "", "its image data is not its image size times its image count"},
          Case{4, 4, 64, 0, 1, 64, "", "its mip or image count is negative"},
          Case{0, 0, 0, 1, INT32_MAX, 0, "", "its image count is above a cube's six faces"},
          Case{255, 0, 0, 2, 1, 0, "", "its texture format is invalid", 1000},
          Case{4, 4, 64, 1, 7, 64 * 7, "", "its image count is above a cube's six faces"},
          Case{20000, 4, 64, 1, 1, 64, "", "its width or height is out of range"},
          Case{4, 4, 64, 1, 1, 64, "a.resS", "it holds image data and streams its pixels too"},
          Case{4, 4, 64, 1, 1, 0, "", "it has neither image data nor a stream path"},
          Case{16384, 16384, 1 << 30, 1, 2, 0, "", "its images are larger than 2 GB"},
          Case{4, 4, 64, 1, 1, 0, "../../etc/passwd", "its stream data path leaves the data it was read with"},
          Case{4, 4, 64, 1, 1, 0, "/tmp/x.resS", "its stream data path leaves the data it was read with"},
          Case{4, 4, 64, 1, 1, 0, "data/..\\x.resS", "its stream data path leaves the data it was read with"}})
    {
        SCOPED_TRACE(c.fault);
        StoredBytes b(false);
        b.String("bad").U32(uint32_t(c.width)).U32(uint32_t(c.height)).U32(uint32_t(c.imageSize));
        b.U32(uint32_t(c.format)).U32(uint32_t(c.mipCount)).Value(1, 1).Value(0, 3).U32(uint32_t(c.imageCount));
        b.U32(2).U32(1).U32(1).U32(0).U32(0).U32(0).U32(0).U32(uint32_t(c.byteCount));
        Bytes bytes = b.Get();
        bytes.insert(bytes.end(), size_t(c.byteCount), 0xAB);
        StoredBytes tail(false);
        tail.U32(0).U32(64).String(c.path);
        bytes.insert(bytes.end(), tail.Get().begin(), tail.Get().end());
        Texture2D& texture = NewTexture();
        LogCapture log;
        EXPECT_EQ(Read(texture, bytes, false), bytes.size());
        EXPECT_EQ(log.Count(std::string("Texture 'bad' is refused: ") + c.fault), 1);
        EXPECT_EQ(texture.GetSharedTextureData(), nullptr);
        EXPECT_EQ(texture.GetWidth(), 0);
        EXPECT_TRUE(texture.GetStreamData().path.empty());
    }
}
} // namespace

// A 5x3 texture on a device that rounds mipmapped sizes up to 8x4 counts four levels, and its pixels hold
// the three of its own size: a rebuild fills those three.
TEST_F(Texture2DTransfer, RebuildingAChainTheDeviceCountsLongerFillsTheLevelsThePixelsHold)
{
    GraphicsCapsInstance()->npotTextureLevel = 0;
    Texture2D& texture = NewTexture();
    ASSERT_TRUE(texture.InitTexture(5, 3, kTexFormatAlpha8, Texture2D::kMipMapsRequested, 1, -1, nullptr));
    ASSERT_EQ(texture.GetSharedTextureData()->GetMipCount(), 4);
    for (int32_t mip = 0; mip < 3; mip++)
    {
        ImageView level;
        ASSERT_TRUE(texture.GetImageView(level, 0, mip));
        for (int32_t row = 0; row < level.height; row++)
            std::fill(level.Row(row), level.Row(row) + level.width, uint8_t(mip == 0 ? 200 : 0));
    }
    texture.RebuildMipMap();
    for (int32_t mip = 1; mip < 3; mip++)
    {
        ImageView level;
        ASSERT_TRUE(texture.GetImageView(level, 0, mip));
        for (int32_t row = 0; row < level.height; row++)
            EXPECT_EQ(std::vector<uint8_t>(level.Row(row), level.Row(row) + level.width),
                      std::vector<uint8_t>(size_t(level.width), 200))
                << mip;
    }
}
