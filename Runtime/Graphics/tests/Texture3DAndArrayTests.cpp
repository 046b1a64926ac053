#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/BaseClasses/tests/support/ObjectTestSupport.h"
#include "Runtime/Graphics/Texture2DArray.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Graphics/TextureInstanceMap.h"
#include "Runtime/Graphics/tests/TextureUploadRecorder.h"
#include "Runtime/Testing/LogCapture.h"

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

bool AllBytesAre(const uint8_t* data, size_t size, uint8_t value)
{
    return std::all_of(data, data + size, [value](uint8_t b) { return b == value; });
}

TEST(Texture3D, InitRefusesBadSizesAndFormatsWithTheirMessages)
{
    const ScopedTextureUploadRecorder device;
    const struct
    {
        int32_t w, h, d;
        TextureFormat format;
        const char* message;
    } cases[] = {
        {4096, 1, 1, kTexFormatRGBA32,
         "Texture3D has out of range width / height / depth (4096x1x1, max allowed 2048)"},
        {0, 4, 4, kTexFormatRGBA32, "Texture3D has out of range width / height / depth (0x4x4, max allowed 2048)"},
        {4, 4, 0, kTexFormatRGBA32, "Texture3D has out of range width / height / depth (4x4x0, max allowed 2048)"},
        {100, 64, 64, kTexFormatRGBA32, "Texture3D has non-power of two size (100x64x64)"},
        {-4, 4, 4, kTexFormatRGBA32, "Texture3D has non-power of two size (-4x4x4)"},
        {4, 4, 4, kTexFormatNone, "Invalid texture format (0) for Texture3D"},
        {4, 4, 4, TextureFormat(22), "Invalid texture format (22) for Texture3D"},
        {4, 4, 4, kTexFormatDXT1, "Texture3D does not support compressed formats (format 10)"},
        {2048, 2048, 2048, kTexFormatRGBAFloat,
         "Texture3D (2048x2048x2048) is too large, currently up to 2GB is allowed"},
    };
    for (const auto& c : cases)
    {
        Owned<Texture3D> volume;
        LogCapture log;
        EXPECT_FALSE(volume->InitTexture(c.w, c.h, c.d, c.format, false)) << c.message;
        EXPECT_EQ(log.Count(c.message), 1) << c.message;
        EXPECT_EQ(volume->GetPixelData(), nullptr) << c.message;
    }
}

TEST(Texture3D, AMipmappedVolumeHoldsEveryLevelAndOneSparePixelOf0xCD)
{
    const ScopedTextureUploadRecorder device;
    Owned<Texture3D> volume;
    ASSERT_TRUE(volume->InitTexture(16, 16, 16, kTexFormatRGBA32, true));
    EXPECT_EQ(volume->MipCount(), 5);
    EXPECT_EQ(volume->GetDataSize(), 16384u + 2048u + 256u + 32u + 4u);
    EXPECT_EQ(volume->GetExtraMemoryBytes(), 18724u);
    EXPECT_TRUE(AllBytesAre(volume->GetPixelData(), 18728, 0xCD));
    float x, y;
    volume->GetTexelSize(&x, &y);
    EXPECT_FLOAT_EQ(x, 1.0f / 16.0f);

    // A new size replaces the old buffer.
    ASSERT_TRUE(volume->InitTexture(2, 1, 1, kTexFormatRGB24, false));
    EXPECT_EQ(volume->GetDataSize(), 6u);
}

TEST(Texture3D, UploadSendsTheWholeChainAndLetsPixelsGoWhenNotReadable)
{
    const ScopedTextureUploadRecorder device;
    TextureUploadRecorder& recorder = TextureUploadRecorder::Get();
    Owned<Texture3D> volume;
    volume->SetName("fog");
    ASSERT_TRUE(volume->InitTexture(4, 2, 8, kTexFormatRGBA32, true));
    volume->Apply(false);
    ASSERT_EQ(recorder.uploads.size(), 1u);
    const TextureUploadRecorder::Upload& upload = recorder.uploads[0];
    EXPECT_EQ(upload.texture, volume->GetDeviceTextureId());
    EXPECT_EQ(upload.data, volume->GetPixelData());
    EXPECT_EQ(upload.dataSize, (4 * 2 * 8 + 2 * 1 * 4 + 1 * 1 * 2 + 1) * 4);
    EXPECT_EQ(upload.depth, 8);
    EXPECT_EQ(upload.mipCount, 4);
    EXPECT_EQ(TextureInstanceMap::Find(volume->GetDeviceTextureId()), volume.object);
    EXPECT_NE(std::find(recorder.calls.begin(), recorder.calls.end(), "Label fog"), recorder.calls.end());
    EXPECT_TRUE(volume->IsUploaded());

    volume->SetReadable(false);
    volume->Apply(false);
    EXPECT_EQ(volume->GetPixelData(), nullptr);
    EXPECT_EQ(volume->GetDataSize(), 0u);
    // Nothing is left to send.
    volume->Apply(false);
    EXPECT_EQ(recorder.uploads.size(), 2u);

    volume->UnloadFromGfxDevice(false);
    EXPECT_FALSE(volume->IsUploaded());
    EXPECT_EQ(recorder.calls.back(), "Delete " + std::to_string(volume->GetDeviceTextureId()));
}

// A volume that let its pixels go is read again from its file to come back; pixels kept, readable or
// not, are uploaded as they are.
TEST(Texture3D, AVolumeWithoutItsPixelsIsReadAgainFromItsFileWhileKeptPixelsUploadAgain)
{
    const ScopedTextureUploadRecorder device;
    TextureUploadRecorder& recorder = TextureUploadRecorder::Get();
    FakePersistentManager files;
    Owned<Texture3D> written;
    ASSERT_TRUE(written->InitTexture(2, 2, 2, kTexFormatRGBA32, false));
    written->SetReadable(false);
    const Bytes stored = Write(*written.object);
    files.rereader = [&stored](Object& object) { Read(object, stored, false); };

    const int32_t id = files.AddFileObject("volumes.assets", 1, Texture3D::GetStaticTypeRecord());
    Texture3D* volume = ProduceWithID<Texture3D>(id);
    Read(*volume, stored, false);
    volume->AwakeAfterLoad(kDidLoadThreaded);
    ASSERT_EQ(volume->GetPixelData(), nullptr);
    EXPECT_FALSE(volume->HasReloadableData());
    Object::SetIsPersistent(volume, true);
    EXPECT_TRUE(volume->HasReloadableData());
    recorder.uploads.clear();
    volume->UnloadFromGfxDevice(false);
    volume->ReloadToGfxDevice();
    EXPECT_EQ(files.reloaded, std::vector<int32_t>{id});
    ASSERT_EQ(recorder.uploads.size(), 1u);
    EXPECT_EQ(recorder.uploads[0].texture, volume->GetDeviceTextureId());
    EXPECT_TRUE(volume->IsUploaded());

    Owned<Texture2DArray> array;
    ASSERT_TRUE(array->InitTexture(4, 4, 2, kTexFormatRGBA32, false));
    array->SetReadable(false);
    recorder.uploads.clear();
    array->ReloadToGfxDevice();
    ASSERT_EQ(recorder.uploads.size(), 1u);
    EXPECT_EQ(recorder.uploads[0].texture, array->GetDeviceTextureId());
    EXPECT_EQ(files.reloaded.size(), 1u);
    volume->CleanupBeforeDestroy();
    Object::DestroyAndFree(volume);
}

// Pairs average with truncation along x, then y, then z: 25 here where the mean of all eight is 26.
TEST(Texture3D, RebuildingMipMapsAveragesPairByPair)
{
    const ScopedTextureUploadRecorder device;
    Owned<Texture3D> volume;
    ASSERT_TRUE(volume->InitTexture(2, 2, 2, kTexFormatAlpha8, true));
    const uint8_t level0[] = {10, 13, 20, 25, 30, 31, 40, 41};
    std::memcpy(volume->GetPixelData(), level0, sizeof(level0));
    volume->RebuildMipMap();
    EXPECT_EQ(volume->GetPixelData()[8], 25);

    Owned<Texture3D> floats;
    ASSERT_TRUE(floats->InitTexture(1, 1, 2, kTexFormatRFloat, true));
    const float planes[] = {1.0f, 4.0f};
    std::memcpy(floats->GetPixelData(), planes, sizeof(planes));
    floats->RebuildMipMap();
    float level1;
    std::memcpy(&level1, floats->GetPixelData() + 8, 4);
    EXPECT_FLOAT_EQ(level1, 2.5f);
}

// The stored form of a 2x2x1 RGBA32 volume without mip maps, by hand.
Bytes VolumeFixture(bool bigEndian, uint32_t imageBytes, int32_t mipCount = 1)
{
    StoredBytes b(bigEndian);
    b.String("vol").U32(2).U32(2).U32(1).U32(kTexFormatRGBA32).U32(uint32_t(mipCount)).U32(16);
    b.U32(0).U32(3).U32(0).U32(1);
    b.Value(1, 1).Value(0, 3);
    b.U32(imageBytes);
    for (uint32_t i = 0; i < imageBytes; ++i)
        b.Value(i, 1);
    while (b.Get().size() % 4 != 0)
        b.Value(0, 1);
    return b.Get();
}

TEST(Texture3D, TheStoredFormIsWrittenAndReadInBothByteOrders)
{
    const Bytes fixture = VolumeFixture(false, 16);
    for (bool swapped : {false, true})
    {
        Owned<Texture3D> volume;
        const Bytes input = swapped ? VolumeFixture(true, 16) : fixture;
        EXPECT_EQ(Read(*volume.object, input, swapped), input.size());
        EXPECT_EQ(volume->GetWidth(), 2);
        EXPECT_EQ(volume->GetDepth(), 1);
        EXPECT_EQ(volume->GetSettings().m_Aniso, 3);
        ASSERT_EQ(volume->GetDataSize(), 16u);
        // Pixel bytes keep their order in either byte order.
        EXPECT_EQ(volume->GetPixelData()[1], 1);
        EXPECT_EQ(volume->GetPixelData()[15], 15);
        EXPECT_EQ(Write(*volume.object), fixture);
    }
}

TEST(Texture3D, StoredImageDataThatIsNotTheChainIsRefused)
{
    const struct
    {
        Bytes bytes;
        const char* why;
    } cases[] = {
        {VolumeFixture(false, 12), "its byte count is not the volume's level chain"},
        {VolumeFixture(false, 20), "its byte count is not the volume's level chain"},
        {VolumeFixture(false, 16, 3), "its level count does not fit its size"},
    };
    for (const auto& c : cases)
    {
        Owned<Texture3D> volume;
        LogCapture log;
        EXPECT_EQ(Read(*volume.object, c.bytes, false), c.bytes.size());
        EXPECT_EQ(volume->GetPixelData(), nullptr) << c.why;
        EXPECT_EQ(volume->GetDataSize(), 0u) << c.why;
        EXPECT_EQ(log.Count(std::string("The stored image data of Texture3D 'vol' is refused: ") + c.why), 1) << c.why;
    }
}

TEST(Texture2DArray, AMipmappedArrayHoldsEachSlicesChainFilledWith0xFF)
{
    const ScopedTextureUploadRecorder device;
    Owned<Texture2DArray> array;
    ASSERT_TRUE(array->InitTexture(64, 64, 3, kTexFormatRGBA32, true));
    EXPECT_EQ(array->MipCount(), 7);
    EXPECT_EQ(array->GetSliceSize(), 21844u);
    EXPECT_EQ(array->GetDataSize(), 65532u);
    EXPECT_EQ(array->GetImageCount(), 3);
    EXPECT_TRUE(AllBytesAre(array->GetPixelData(), 65532, 0xFF));

    array->Apply(false);
    const TextureUploadRecorder::Upload& upload = TextureUploadRecorder::Get().uploads.at(0);
    EXPECT_EQ(upload.sliceSize, 21844);
    EXPECT_EQ(upload.dataSize, 65532);
    EXPECT_EQ(upload.depth, 3);
    EXPECT_EQ(upload.mipCount, 7);
    EXPECT_EQ(TextureInstanceMap::Find(array->GetDeviceTextureId()), array.object);
    // The pixels stay after the upload.
    EXPECT_NE(array->GetPixelData(), nullptr);
}

TEST(Texture2DArray, InitRefusesWhatTheDeviceCannotHoldWithItsMessages)
{
    const ScopedTextureUploadRecorder device;
    const struct
    {
        int32_t w, h, d;
        TextureFormat format;
        const char* message;
    } cases[] = {
        {48, 64, 2, kTexFormatRGBA32, "Texture2DArray has non-power of two size"},
        {64, 64, 2, TextureFormat(40), "Invalid texture format (40) for Texture2DArray"},
        {8192, 64, 2, kTexFormatRGBA32, "Texture2DArray has out of range width (got 8192 max supported 4096)"},
        {0, 64, 2, kTexFormatRGBA32, "Texture2DArray has out of range width (got 0 max supported 4096)"},
        {64, 8192, 2, kTexFormatRGBA32, "Texture2DArray has out of range height (got 8192 max supported 4096)"},
        {64, 64, 257, kTexFormatRGBA32, "Texture2DArray has out of range depth (got 257 max supported 256)"},
        {64, 64, 0, kTexFormatRGBA32, "Texture2DArray has out of range depth (got 0 max supported 256)"},
        {4096, 4096, 32, kTexFormatRGBA32, "Texture2DArray is too large; only support up to 2GB sizes"},
    };
    for (const auto& c : cases)
    {
        Owned<Texture2DArray> array;
        LogCapture log;
        EXPECT_FALSE(array->InitTexture(c.w, c.h, c.d, c.format, false)) << c.message;
        EXPECT_EQ(log.Count(c.message), 1) << c.message;
        EXPECT_EQ(array->GetPixelData(), nullptr) << c.message;
    }

    GraphicsCapsInstance()->has2DArrayTextures = false;
    Owned<Texture2DArray> array;
    LogCapture log;
    EXPECT_FALSE(array->InitTexture(4, 4, 1, kTexFormatRGBA32, false));
    EXPECT_EQ(log.Count("Texture2DArray is not supported on this platform/GPU"), 1);
}

TEST(Texture2DArray, MipMapsAreRebuiltPerSliceAndCompressedArraysStillUpload)
{
    const ScopedTextureUploadRecorder device;
    Owned<Texture2DArray> array;
    ASSERT_TRUE(array->InitTexture(2, 2, 2, kTexFormatAlpha8, true));
    const uint8_t slices[] = {10, 20, 30, 40, 0xFF, 100, 200, 60, 30, 0xFF};
    std::memcpy(array->GetPixelData(), slices, sizeof(slices));
    array->RebuildMipMap();
    EXPECT_EQ(array->GetPixelData()[4], 25);
    EXPECT_EQ(array->GetPixelData()[9], 97);

    Owned<Texture2DArray> compressed;
    ASSERT_TRUE(compressed->InitTexture(8, 8, 2, kTexFormatDXT1, true));
    LogCapture log;
    compressed->Apply(true);
    EXPECT_EQ(log.Count("Rebuilding mipmaps of compressed 2DArray textures is not supported"), 1);
    EXPECT_EQ(TextureUploadRecorder::Get().uploads.size(), 1u);
}

// A 4x4 RGBA32 array of `depth` slices without mip maps, by hand.
Bytes ArrayFixture(bool bigEndian, int32_t depth, uint32_t imageBytes)
{
    StoredBytes b(bigEndian);
    b.String("arr").U32(4).U32(4).U32(uint32_t(depth)).U32(kTexFormatRGBA32).U32(1).U32(imageBytes);
    b.U32(2).U32(1).U32(0).U32(1);
    b.U32(1);
    b.Value(0, 1).Value(0, 3);
    b.U32(imageBytes);
    for (uint32_t i = 0; i < imageBytes; ++i)
        b.Value(i & 0xFF, 1);
    while (b.Get().size() % 4 != 0)
        b.Value(0, 1);
    return b.Get();
}

TEST(Texture2DArray, TheStoredFormRoundTripsAndRefusesBytesThatAreNotDepthSlices)
{
    const Bytes fixture = ArrayFixture(false, 3, 192);
    for (bool swapped : {false, true})
    {
        Owned<Texture2DArray> array;
        const Bytes input = swapped ? ArrayFixture(true, 3, 192) : fixture;
        EXPECT_EQ(Read(*array.object, input, swapped), input.size());
        EXPECT_EQ(array->GetSliceSize(), 64u);
        EXPECT_EQ(array->GetStoredColorSpace(), 1);
        EXPECT_FALSE(array->IsReadable());
        EXPECT_EQ(array->GetPixelData()[191], 191);
        EXPECT_EQ(Write(*array.object), fixture);
    }

    for (const Bytes& refused : {ArrayFixture(false, 3, 1000), ArrayFixture(false, 2, 192)})
    {
        Owned<Texture2DArray> array;
        LogCapture log;
        EXPECT_EQ(Read(*array.object, refused, false), refused.size());
        EXPECT_EQ(array->GetPixelData(), nullptr);
        EXPECT_EQ(array->GetSliceSize(), 0u);
        EXPECT_EQ(log.Count("The stored image data of Texture2DArray 'arr' is refused: its byte count is not depth "
                            "times the slice's level chain."),
                  1);
    }
}
} // namespace

namespace
{
// The version 1 volume stored whether it had mip maps instead of their count.
struct VersionOneVolume
{
    EngineString m_Name;
    int32_t m_Width = 0, m_Height = 0, m_Depth = 0, m_Format = 0;
    bool m_MipMap = false;
    uint32_t m_DataSize = 0;
    GLTextureSettings m_TextureSettings;
    bool m_IsReadable = true;

    static const char* GetTypeString() { return "Texture3D"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(1);
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Width, "m_Width");
        transfer.Transfer(m_Height, "m_Height");
        transfer.Transfer(m_Depth, "m_Depth");
        transfer.Transfer(m_Format, "m_Format");
        transfer.Transfer(m_MipMap, "m_MipMap");
        transfer.Align();
        transfer.Transfer(m_DataSize, "m_DataSize");
        transfer.Transfer(m_TextureSettings, "m_TextureSettings");
        transfer.Transfer(m_IsReadable, "m_IsReadable");
        transfer.Align();
        int32_t size = 0;
        transfer.TransferTypelessDataHeader("image data", size);
        transfer.TransferTypelessData(0, nullptr);
    }
};

TEST(Texture3D, AVersionOneVolumeTakesItsLevelCountFromTheMipMapFlag)
{
    VersionOneVolume layout;
    TypeTree tree;
    StoredTree(layout, tree);
    for (const bool mipMap : {false, true})
    {
        const uint32_t bytes = mipMap ? 36 : 32;
        StoredBytes b(false);
        b.String("old").U32(2).U32(2).U32(2).U32(kTexFormatRGBA32).Value(mipMap ? 1 : 0, 1).Value(0, 3).U32(bytes);
        b.U32(1).U32(1).U32(0).U32(0).Value(1, 1).Value(0, 3).U32(bytes);
        for (uint32_t i = 0; i < bytes; ++i)
            b.Value(0x40, 1);
        Owned<Texture3D> volume;
        EXPECT_EQ(SafeRead(*volume.object, tree, b.Get()), b.Get().size());
        EXPECT_EQ(volume->MipCount(), mipMap ? 2 : 1);
        EXPECT_EQ(volume->GetDataSize(), bytes);
    }
}
} // namespace
