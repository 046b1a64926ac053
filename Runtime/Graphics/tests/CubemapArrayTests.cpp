#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Graphics/CubemapArray.h"
#include "Runtime/Graphics/TextureInstanceMap.h"
#include "Runtime/Graphics/tests/TextureUploadRecorder.h"
#include "Runtime/Testing/LogCapture.h"

using namespace objecttransfertests;

namespace
{
struct OwnedArray
{
    CubemapArray* object = ProduceNew<CubemapArray>();
    ~OwnedArray()
    {
        object->CleanupBeforeDestroy();
        Object::DestroyAndFree(object);
    }
    CubemapArray* operator->() const { return object; }
};

// A device allowing 2048 array slices and 2048-pixel cube faces.
struct CubeArrayDevice
{
    CubeArrayDevice()
    {
        GraphicsCaps& caps = *GraphicsCapsInstance();
        caps.maxTextureArraySlices = 2048;
        caps.maxCubemapSize = 2048;
    }
    const ScopedTextureUploadRecorder recorder;
};

TEST(CubemapArray, InitAllocatesEveryFacesChainFilledWith0xFF)
{
    const CubeArrayDevice device;
    OwnedArray array;
    ASSERT_TRUE(array->InitTexture(256, 256, 2, kTexFormatRGBA32, true));
    EXPECT_EQ(array->MipCount(), 9);
    EXPECT_EQ(array->GetCubemapCount(), 2);
    EXPECT_EQ(array->GetImageCount(), 12);
    EXPECT_EQ(array->GetTextureDimension(), kTexDimCubeArray);
    EXPECT_EQ(array->GetFaceSize(), 349524u);
    EXPECT_EQ(array->GetDataSize(), 12u * 349524u);
    EXPECT_EQ(array->GetExtraMemoryBytes(), 12u * 349524u);
    const uint8_t* data = array->GetPixelData();
    EXPECT_TRUE(std::all_of(data, data + array->GetDataSize(), [](uint8_t b) { return b == 0xFF; }));
    float x, y;
    array->GetTexelSize(&x, &y);
    EXPECT_FLOAT_EQ(x, 1.0f / 256.0f);
    EXPECT_FLOAT_EQ(y, 1.0f / 256.0f);
}

// Every failure leaves what the texture held before in place.
TEST(CubemapArray, InitRefusesWhatTheDeviceCannotHoldWithItsMessages)
{
    const CubeArrayDevice device;
    const struct
    {
        int32_t width, height, count;
        TextureFormat format;
        const char* message;
    } cases[] = {
        {48, 64, 1, kTexFormatRGBA32, "TextureCubeArray has non-power of two size"},
        {64, 64, 1, TextureFormat(40), "Invalid texture format (40) for TextureCubeArray"},
        {4096, 4096, 1, kTexFormatRGBA32, "TextureCubeArray has out of range width (got 4096 max supported 2048)"},
        {0, 64, 1, kTexFormatRGBA32, "TextureCubeArray has out of range width (got 0 max supported 2048)"},
        {64, 4096, 1, kTexFormatRGBA32, "TextureCubeArray has out of range height (got 4096 max supported 2048)"},
        {256, 256, 342, kTexFormatRGBA32,
         "TextureCubeArray has out of range cubemap count (got 342 max supported 341)"},
        {256, 256, 0, kTexFormatRGBA32, "TextureCubeArray has out of range cubemap count (got 0 max supported 341)"},
        {2048, 2048, 30, kTexFormatRGBA32, "TextureCubeArray is too large; only support up to 2GB sizes"},
    };
    for (const auto& c : cases)
    {
        OwnedArray array;
        ASSERT_TRUE(array->InitTexture(4, 4, 1, kTexFormatAlpha8, true));
        const uint8_t* before = array->GetPixelData();
        LogCapture log;
        EXPECT_FALSE(array->InitTexture(c.width, c.height, c.count, c.format, true)) << c.message;
        EXPECT_EQ(log.Count(c.message), 1) << c.message;
        EXPECT_EQ(array->GetPixelData(), before) << c.message;
        EXPECT_EQ(array->GetWidth(), 4) << c.message;
        EXPECT_EQ(array->GetCubemapCount(), 1) << c.message;
        EXPECT_EQ(array->GetTextureFormat(), kTexFormatAlpha8) << c.message;
        EXPECT_EQ(array->MipCount(), 3) << c.message;
    }

    GraphicsCapsInstance()->hasCubemapArrays = false;
    OwnedArray array;
    LogCapture log;
    EXPECT_FALSE(array->InitTexture(4, 4, 1, kTexFormatRGBA32, false));
    EXPECT_EQ(log.Count("TextureCubeArray is not supported on this platform/GPU"), 1);
}

TEST(CubemapArray, ApplyRebuildsEachFacesMipsAndUploadsTheWholeBlock)
{
    const CubeArrayDevice device;
    TextureUploadRecorder& recorder = TextureUploadRecorder::Get();
    OwnedArray array;
    array->SetName("probes");
    ASSERT_TRUE(array->InitTexture(2, 2, 2, kTexFormatAlpha8, true));
    for (int32_t face = 0; face < 12; ++face)
        std::memset(array->GetPixelData() + face * 5, 10 * face, 4);
    array->Apply(true);
    for (int32_t face = 0; face < 12; ++face)
        EXPECT_EQ(array->GetPixelData()[face * 5 + 4], 10 * face) << face;

    ASSERT_EQ(recorder.uploads.size(), 1u);
    const TextureUploadRecorder::Upload& upload = recorder.uploads[0];
    EXPECT_EQ(upload.dimension, kTexDimCubeArray);
    EXPECT_EQ(upload.data, array->GetPixelData());
    EXPECT_EQ(upload.dataSize, 60);
    EXPECT_EQ(upload.sliceSize, 5);
    EXPECT_EQ(upload.width, 2);
    EXPECT_EQ(upload.depth, 2);
    EXPECT_EQ(upload.mipCount, 2);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"Label probes"}));
    EXPECT_TRUE(array->IsUploaded());
    EXPECT_EQ(TextureInstanceMap::Find(array->GetOwnTextureId()), array.object);

    array->UnloadFromGfxDevice(false);
    EXPECT_FALSE(array->IsUploaded());
    EXPECT_EQ(recorder.calls.back(), "Delete " + std::to_string(array->GetOwnTextureId()));

    // Without cube arrays on the device nothing goes up.
    GraphicsCapsInstance()->hasCubemapArrays = false;
    array->Apply(false);
    EXPECT_EQ(recorder.uploads.size(), 1u);
}

TEST(CubemapArray, OneMipOrCompressedFacesAreNotRebuilt)
{
    const CubeArrayDevice device;
    OwnedArray single;
    ASSERT_TRUE(single->InitTexture(4, 4, 1, kTexFormatRGBA32, false));
    OwnedArray compressed;
    ASSERT_TRUE(compressed->InitTexture(8, 8, 1, kTexFormatDXT1, true));
    LogCapture log;
    single->RebuildMipMap();
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(std::all_of(single->GetPixelData(), single->GetPixelData() + single->GetDataSize(),
                            [](uint8_t b) { return b == 0xFF; }));
    compressed->RebuildMipMap();
    EXPECT_EQ(log.Count("Rebuilding mipmaps of compressed CubemapArray textures is not supported"), 1);
}

TEST(CubemapArray, TheFirstFacesTopLevelIsExtracted)
{
    const CubeArrayDevice device;
    OwnedArray array;
    ASSERT_TRUE(array->InitTexture(2, 2, 1, kTexFormatRGBA32, false));
    for (int32_t i = 0; i < 16; ++i)
        array->GetPixelData()[i] = uint8_t(i);
    uint8_t pixels[16] = {};
    ImageView destination;
    destination.Init(kTexFormatRGBA32, 2, 2, 8, pixels);
    ASSERT_TRUE(array->ExtractImage(destination, kBlitFilterNone, false, 0));
    for (int32_t i = 0; i < 16; ++i)
        EXPECT_EQ(pixels[i], i);

    OwnedArray empty;
    EXPECT_FALSE(empty->ExtractImage(destination, kBlitFilterNone, false, 0));
}

// The stored form of a cube array of `count` cubes without mip maps (1x1 RGBA32 faces unless given), by hand.
Bytes CubeArrayFixture(bool bigEndian, int32_t count, uint32_t imageBytes, int32_t width = 1,
                       TextureFormat format = kTexFormatRGBA32)
{
    StoredBytes b(bigEndian);
    b.String("cubes").U32(uint32_t(width)).U32(uint32_t(count)).U32(format).U32(1).U32(imageBytes);
    b.U32(0).U32(2).U32(0).U32(1);
    b.U32(1);
    b.Value(1, 1).Value(0, 3);
    b.U32(imageBytes);
    for (uint32_t i = 0; i < imageBytes; ++i)
        b.Value(i & 0xFF, 1);
    while (b.Get().size() % 4 != 0)
        b.Value(0, 1);
    return b.Get();
}

TEST(CubemapArray, TheStoredFormRoundTripsInBothByteOrders)
{
    const CubeArrayDevice device;
    const Bytes fixture = CubeArrayFixture(false, 2, 48);
    for (bool swapped : {false, true})
    {
        OwnedArray array;
        const Bytes input = swapped ? CubeArrayFixture(true, 2, 48) : fixture;
        EXPECT_EQ(Read(*array.object, input, swapped), input.size());
        EXPECT_EQ(array->GetWidth(), 1);
        EXPECT_EQ(array->GetCubemapCount(), 2);
        EXPECT_EQ(array->GetFaceSize(), 4u);
        EXPECT_EQ(array->GetStoredColorSpace(), 1);
        ASSERT_EQ(array->GetDataSize(), 48u);
        EXPECT_EQ(array->GetPixelData()[47], 47);
        EXPECT_EQ(Write(*array.object), fixture);
    }
}

// Stored bytes that are not count x 6 faces are refused, and the array keeps what it held; a count of
// 0 without bytes leaves no faces, and the upload then does nothing.
TEST(CubemapArray, StoredBytesThatAreNotWholeCubesAreRefused)
{
    const CubeArrayDevice device;
    const struct
    {
        Bytes bytes;
        const char* why;
    } cases[] = {
        {CubeArrayFixture(false, 2, 44), "its byte count is not the cubemap count times six faces' level chains"},
        {CubeArrayFixture(false, 2, 52), "its byte count is not the cubemap count times six faces' level chains"},
        {CubeArrayFixture(false, 0, 24), "its width or cubemap count is out of range"},
        // 41005² RGFloat texels times six faces times this count is 127120 modulo 2⁶⁴.
        {CubeArrayFixture(false, 1142812171, 127120, 41005, kTexFormatRGFloat),
         "its byte count is not the cubemap count times six faces' level chains"},
    };
    for (const auto& c : cases)
    {
        OwnedArray array;
        ASSERT_TRUE(array->InitTexture(4, 4, 1, kTexFormatRGBA32, false));
        const uint8_t* before = array->GetPixelData();
        LogCapture log;
        EXPECT_EQ(Read(*array.object, c.bytes, false), c.bytes.size());
        EXPECT_EQ(log.Count(std::string("The stored image data of CubemapArray 'cubes' is refused: ") + c.why), 1)
            << c.why;
        EXPECT_EQ(array->GetPixelData(), before) << c.why;
        EXPECT_EQ(array->GetWidth(), 4) << c.why;
        EXPECT_EQ(array->GetCubemapCount(), 1) << c.why;
        EXPECT_EQ(array->GetFaceSize(), 64u) << c.why;
    }

    OwnedArray empty;
    EXPECT_EQ(Read(*empty.object, CubeArrayFixture(false, 0, 0), false), CubeArrayFixture(false, 0, 0).size());
    EXPECT_EQ(empty->GetFaceSize(), 0u);
    EXPECT_EQ(empty->GetPixelData(), nullptr);
    empty->Apply(false);
    EXPECT_TRUE(TextureUploadRecorder::Get().uploads.empty());
    EXPECT_FALSE(empty->IsUploaded());
}
} // namespace
