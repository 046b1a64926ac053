#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/BaseClasses/tests/support/ObjectTestSupport.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureInstanceMap.h"
#include "Runtime/Graphics/tests/Texture2DTestDevice.h"
#include "Runtime/Image/TextureFormatUtilities.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
using Texture2DUpload = Texture2DDeviceTest;

const uint8_t* PixelOf(const Texture2DTestDevice::Upload& upload, int32_t x, int32_t y)
{
    return upload.bytes.data() + (size_t(y) * size_t(upload.desc.width) + size_t(x)) * 4;
}

TEST_F(Texture2DUpload, InitRefusesSidesAbove16384AndBadFormatsLeavingTheTextureAlone)
{
    struct Case
    {
        int32_t width, height, format;
        const char* message;
    };
    GraphicsCapsInstance()->supportsTextureFormat[kTexFormatRGBAHalf] = false;
    for (const Case& c : {Case{16385, 4, kTexFormatRGBA32, "Texture has out of range width / height"},
                          Case{4, -1, kTexFormatRGBA32, "Texture has out of range width / height"},
                          Case{4, 4, 28, "TextureFormat is invalid!"},
                          Case{4, 4, kTexFormatRGBAHalf, "TextureFormat 17 is not supported on this platform"}})
    {
        SCOPED_TRACE(c.message);
        Texture2D& texture = NewTexture();
        LogCapture log;
        EXPECT_FALSE(texture.InitTexture(c.width, c.height, c.format, 0, 1, -1, nullptr));
        EXPECT_EQ(log.Count(c.message), 1);
        EXPECT_EQ(texture.GetSharedTextureData(), nullptr);
        EXPECT_EQ(texture.GetTextureFormat(), -1);
    }
    Texture2D& widest = NewTexture();
    EXPECT_TRUE(widest.InitTexture(16384, 1, kTexFormatAlpha8, 0, 1, -1, nullptr));
    // Image count times image size beyond 32 bits fails without a message.
    Texture2D& overflowing = NewTexture();
    LogCapture log;
    EXPECT_FALSE(overflowing.InitTexture(16384, 16384, kTexFormatRGBA32, 0, 5, -1, nullptr));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(Texture2DUpload, TheMasterLimitSkipsTopLevelsButNeverBelowEightPixels)
{
    struct Case
    {
        int32_t width, height, limit;
        int32_t uploadedWidth, uploadedHeight, skippedLevels;
    };
    for (const Case& c : {Case{1024, 1024, 2, 256, 256, 2}, Case{8, 8, 2, 8, 8, 0}, Case{32, 8, 1, 32, 8, 0},
                          Case{64, 16, 3, 32, 8, 1}})
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " limit " << c.limit);
        device->uploads.clear();
        Texture::SetMasterTextureLimit(c.limit, false);
        Texture2D& texture = NewGradient(c.width, c.height, true);
        texture.Apply(false, false);
        ASSERT_EQ(device->uploads.size(), 1u);
        const Texture2DTestDevice::Upload& upload = device->uploads[0];
        EXPECT_EQ(upload.desc.width, c.uploadedWidth);
        EXPECT_EQ(upload.desc.height, c.uploadedHeight);
        const int32_t levels = ComputeMipCount(c.width, c.height, 1);
        EXPECT_EQ(upload.desc.mipCount, levels - c.skippedLevels);
        const int64_t skippedBytes = ComputeMipChainSize(c.width, c.height, kTexFormatRGBA32, c.skippedLevels);
        EXPECT_EQ(upload.desc.dataSize, texture.GetSharedTextureData()->GetImageSize() - skippedBytes);
        EXPECT_EQ(upload.desc.data, texture.GetSharedTextureData()->GetData() + skippedBytes);
    }
}

TEST_F(Texture2DUpload, AFittingTextureUploadsItsCpuCopyByReferenceAndGetsItsReferenceBack)
{
    GraphicsCapsInstance()->npotTextureLevel = 1;
    Texture2D& texture = NewGradient(100, 100, false, "plain");
    const SharedTextureData* copy = texture.GetSharedTextureData();
    texture.Apply(false, false);
    ASSERT_EQ(device->uploads.size(), 1u);
    const Texture2DTestDevice::Upload& upload = device->uploads[0];
    EXPECT_EQ(upload.id, texture.GetDeviceTextureId());
    EXPECT_EQ(upload.desc.data, copy->GetData());
    EXPECT_EQ(upload.desc.width, 100);
    EXPECT_EQ(upload.desc.mipCount, 1);
    EXPECT_EQ(upload.desc.uploadFlags, 0x11u);
    ASSERT_EQ(device->released.size(), 1u);
    EXPECT_EQ(device->released[0], copy);
    EXPECT_EQ(texture.GetSharedTextureData(), copy);
    EXPECT_EQ(copy->GetRefCount(), 1);
    EXPECT_TRUE(texture.IsUploaded());
    EXPECT_FALSE(texture.IsUnscaledCopyUploaded());
    EXPECT_EQ(TextureInstanceMap::Find(texture.GetDeviceTextureId()), &texture);
}

TEST_F(Texture2DUpload, RestrictedNonPowerOfTwoMipmapsUploadARescaledAndAPaddedCopy)
{
    GraphicsCapsInstance()->npotTextureLevel = 1;
    Texture2D& texture = NewGradient(100, 100, true, "npot");
    const TextureID mainId = texture.GetDeviceTextureId();
    texture.Apply(false, false);
    ASSERT_EQ(device->uploads.size(), 2u);
    const Texture2DTestDevice::Upload& rescaled = device->uploads[0];
    const Texture2DTestDevice::Upload& padded = device->uploads[1];
    EXPECT_EQ(rescaled.id, mainId);
    EXPECT_EQ(padded.id, texture.GetSecondTextureId());
    EXPECT_EQ(texture.GetDeviceTextureId(), texture.GetSecondTextureId());
    EXPECT_TRUE(texture.IsUnscaledCopyUploaded());
    for (const Texture2DTestDevice::Upload* upload : {&rescaled, &padded})
    {
        EXPECT_EQ(upload->desc.width, 128);
        EXPECT_EQ(upload->desc.height, 128);
        EXPECT_EQ(upload->desc.mipCount, 8);
        EXPECT_NE(upload->desc.data, texture.GetSharedTextureData()->GetData());
    }
    EXPECT_EQ(padded.desc.uploadFlags, 0x01u);
    // The padded copy keeps the pixels in place and repeats the last column and row.
    EXPECT_EQ(PixelOf(padded, 37, 52)[0], 37);
    EXPECT_EQ(PixelOf(padded, 37, 52)[1], 52);
    EXPECT_EQ(PixelOf(padded, 120, 5)[0], 99);
    EXPECT_EQ(PixelOf(padded, 120, 5)[1], 5);
    EXPECT_EQ(PixelOf(padded, 3, 127)[1], 99);
    // The rescaled copy stretches the 100 columns over 128.
    EXPECT_GT(PixelOf(rescaled, 127, 0)[0], 95);
    EXPECT_LT(PixelOf(rescaled, 64, 0)[0], 55);
    // Texel size follows the pixels at their own size.
    float x = 0, y = 0;
    texture.GetTexelSize(&x, &y);
    EXPECT_FLOAT_EQ(x, 1.0f / 100.0f);
    // Both copies went back to the device; only the CPU copy is left, held once.
    EXPECT_EQ(device->released.size(), 2u);
    EXPECT_EQ(texture.GetSharedTextureData()->GetRefCount(), 1);

    texture.DeleteGpuTextures();
    EXPECT_EQ(device->deleted, (std::vector<TextureID>{mainId, texture.GetSecondTextureId()}));
    EXPECT_EQ(texture.GetDeviceTextureId(), mainId);
}

TEST_F(Texture2DUpload, PaddedUsageUploadsOnlyThePaddedCopyAtItsSize)
{
    GraphicsCapsInstance()->npotTextureLevel = 1;
    Texture2D& texture = NewGradient(100, 100, true, "padded");
    texture.SetUsageMode(Texture2D::kUsagePadded);
    texture.Apply(false, false);
    ASSERT_EQ(device->uploads.size(), 1u);
    const Texture2DTestDevice::Upload& upload = device->uploads[0];
    EXPECT_EQ(upload.id, texture.GetDeviceTextureId());
    EXPECT_EQ(upload.desc.width, 128);
    EXPECT_EQ(upload.desc.usageMode, Texture2D::kUsagePadded);
    EXPECT_EQ(PixelOf(upload, 110, 10)[0], 99);
    EXPECT_EQ(texture.GetGPUWidth(), 128);
    EXPECT_EQ(texture.GetGPUHeight(), 128);
    float x = 0, y = 0;
    texture.GetTexelSize(&x, &y);
    EXPECT_FLOAT_EQ(x, 1.0f / 128.0f);
    EXPECT_FLOAT_EQ(y, 1.0f / 128.0f);
    EXPECT_FALSE(texture.IsUnscaledCopyUploaded());
    EXPECT_EQ(texture.GetSharedTextureData()->GetRefCount(), 1);
}

TEST_F(Texture2DUpload, ATextureTooLargeForTheDeviceBecomesTheOnePixelSubstituteWithAWarning)
{
    GraphicsCapsInstance()->maxTextureSize = 64;
    Texture2D& texture = NewGradient(128, 100, false, "huge");
    LogCapture log;
    texture.Apply(false, false);
    ASSERT_EQ(device->uploads.size(), 1u);
    const Texture2DTestDevice::Upload& upload = device->uploads[0];
    EXPECT_EQ(upload.desc.width, 1);
    EXPECT_EQ(upload.desc.height, 1);
    EXPECT_EQ(upload.desc.format, kTexFormatARGB32);
    EXPECT_EQ(upload.desc.mipCount, 1);
    EXPECT_EQ(upload.bytes, (std::vector<uint8_t>{0xFF, 0x80, 0x80, 0xFF}));
    EXPECT_EQ(log.Count("Texture 'huge' (128x100) is larger than the device's maximum texture size 64"), 1);

    // With levels to spare the oversized levels are skipped instead.
    device->uploads.clear();
    Texture2D& mipmapped = NewGradient(256, 256, true, "big");
    mipmapped.Apply(false, false);
    ASSERT_EQ(device->uploads.size(), 1u);
    EXPECT_EQ(device->uploads[0].desc.width, 64);
    EXPECT_EQ(device->uploads[0].desc.mipCount, 7);
}

TEST_F(Texture2DUpload, ApplyMakingNoLongerReadableFreesTheCopyOnceItIsUploaded)
{
    Texture2D& texture = NewGradient(16, 16, false);
    texture.Apply(false, true);
    ASSERT_EQ(device->uploads.size(), 1u);
    EXPECT_EQ(device->uploads[0].desc.uploadFlags, 0x01u);
    EXPECT_EQ(device->uploads[0].bytes[4 * 5], 5);
    EXPECT_EQ(texture.GetSharedTextureData(), nullptr);
    EXPECT_FALSE(texture.IsReadable());
    EXPECT_FALSE(texture.HasReloadableData());
    // Unloading leaves a discarded texture on the device unless forced.
    texture.UnloadFromGfxDevice(false);
    EXPECT_TRUE(device->deleted.empty());
    LogCapture log;
    texture.SetPixel(0, 0, 0, ColorRGBAf(1, 0, 0, 1));
    EXPECT_EQ(log.Count("Texture 'tex' is not readable"), 1);
}

// Pixels that only its file holds come back to the device by reading the texture again from the file,
// with the sampling settings it was given since; a texture of no file keeps its settings and stays off
// the device.
TEST_F(Texture2DUpload, ATextureWhosePixelsOnlyItsFileHoldsIsReadAgainKeepingItsSettings)
{
    using namespace objecttransfertests;
    Texture2D& written = NewGradient(8, 8, false);
    written.SetIsReadable(false);
    const Bytes stored = Write(written);

    FakePersistentManager files;
    files.rereader = [&stored](Object& object) { Read(object, stored, false); };
    const int32_t id = files.AddFileObject("textures.assets", 1, Texture2D::GetStaticTypeRecord());
    Texture2D& texture = *ProduceWithID<Texture2D>(id);
    textures.push_back(&texture);
    texture.ResetToDefaults();
    Read(texture, stored, false);
    texture.AwakeAfterLoad(kDidLoadThreaded);
    ASSERT_EQ(texture.GetSharedTextureData(), nullptr) << "not readable: the copy goes once uploaded";
    EXPECT_FALSE(texture.HasReloadableData()) << "not persistent yet";
    Object::SetIsPersistent(&texture, true);
    EXPECT_TRUE(texture.IsReloadableFromDisk());
    EXPECT_TRUE(texture.HasReloadableData());

    texture.GetSettings().m_FilterMode = 2;
    device->uploads.clear();
    texture.UnloadFromGfxDevice(false);
    texture.ReloadToGfxDevice();
    EXPECT_EQ(files.reloaded, std::vector<int32_t>{id});
    ASSERT_EQ(device->uploads.size(), 1u);
    EXPECT_EQ(device->uploads[0].id, texture.GetDeviceTextureId());
    EXPECT_EQ(PixelOf(device->uploads[0], 3, 5)[0], 3);
    EXPECT_EQ(PixelOf(device->uploads[0], 3, 5)[1], 5);
    EXPECT_EQ(texture.GetSettings().m_FilterMode, 2);

    // A readable texture uploads its own pixels; one of no file is not read.
    Texture2D& readable = NewGradient(4, 4, false);
    Object::SetIsPersistent(&texture, false);
    EXPECT_FALSE(texture.HasReloadableData());
    device->uploads.clear();
    texture.ReloadToGfxDevice();
    readable.ReloadToGfxDevice();
    ASSERT_EQ(device->uploads.size(), 1u);
    EXPECT_EQ(device->uploads[0].id, readable.GetDeviceTextureId());
    EXPECT_EQ(files.reloaded.size(), 1u);
}

TEST_F(Texture2DUpload, ApplyWithMipmapsRebuildsTheChainBeforeUploading)
{
    Texture2D& texture = NewGradient(4, 4, true);
    texture.Apply(true, false);
    ASSERT_EQ(device->uploads.size(), 1u);
    const std::vector<uint8_t>& bytes = device->uploads[0].bytes;
    // Level 1 starts after the 64 bytes of level 0: (0..1, 0..1) averages to (0.5, 0.5) and truncates.
    ASSERT_GE(bytes.size(), 64u + 16u);
    EXPECT_EQ(bytes[64 + 4 * 1], 2);
    EXPECT_EQ(bytes[64 + 2], 9);

    Texture2D& compressed = NewTexture("dxt");
    ASSERT_TRUE(compressed.InitTexture(8, 8, kTexFormatDXT1, Texture2D::kMipMapsRequested, 1, -1, nullptr));
    LogCapture log;
    compressed.RebuildMipMap();
    EXPECT_EQ(log.Count("Rebuilding mipmaps of compressed textures is not supported"), 1);
}

TEST_F(Texture2DUpload, AMasterLimitChangeReloadsReadableTexturesAtTheirNewSize)
{
    Texture2D& texture = NewGradient(64, 64, true);
    texture.Apply(false, false);
    Texture2D& discarded = NewGradient(64, 64, true);
    discarded.Apply(false, true);
    device->uploads.clear();
    Texture::SetMasterTextureLimit(1, true);
    ASSERT_EQ(device->uploads.size(), 1u);
    EXPECT_EQ(device->uploads[0].id, texture.GetDeviceTextureId());
    EXPECT_EQ(device->uploads[0].desc.width, 32);
    EXPECT_EQ(device->deleted, std::vector<TextureID>{texture.GetDeviceTextureId()});
}

TEST_F(Texture2DUpload, ReinitialisingReplacesTheCopyAndKeepsTheDeviceTextureOnlyWhenAsked)
{
    Texture2D& texture = NewGradient(8, 8, false);
    texture.Apply(false, false);
    const TextureID id = texture.GetDeviceTextureId();
    ASSERT_TRUE(texture.InitTexture(4, 4, kTexFormatRGB24, Texture2D::kKeepDeviceTexture, 1, -1, nullptr));
    EXPECT_TRUE(device->deleted.empty());
    EXPECT_TRUE(texture.IsUploaded());
    EXPECT_EQ(texture.GetSharedTextureData()->GetFormat(), kTexFormatRGB24);
    ASSERT_TRUE(texture.InitTexture(4, 4, kTexFormatRGB24, 0, 1, -1, nullptr));
    EXPECT_EQ(device->deleted, std::vector<TextureID>{id});
    EXPECT_FALSE(texture.IsUploaded());

    // A native texture is the device's own: no CPU copy, and its registration goes with the texture.
    int native = 0;
    Texture2D& external = NewTexture();
    ASSERT_TRUE(external.InitTexture(16, 16, kTexFormatRGBA32, 0, 1, -1, &native));
    ASSERT_EQ(device->natives.size(), 1u);
    EXPECT_EQ(device->natives[0].first, external.GetDeviceTextureId());
    EXPECT_EQ(device->natives[0].second, &native);
    EXPECT_EQ(external.GetSharedTextureData(), nullptr);
    EXPECT_NE(external.GetCreationFlags() & Texture2D::kExternalNativeTexture, 0u);
    external.DeleteGpuTextures();
    EXPECT_EQ(device->unregisteredNatives, std::vector<TextureID>{external.GetDeviceTextureId()});
}

TEST_F(Texture2DUpload, UploadWithoutDataReportsAndAnEmptyCopyIsSilent)
{
    Texture2D& texture = NewTexture();
    LogCapture log;
    texture.UploadToGfxDevice();
    EXPECT_EQ(log.Count("No texture data available to upload"), 1);
    Texture2D& empty = NewTexture();
    ASSERT_TRUE(empty.InitTexture(0, 4, kTexFormatRGBA32, 0, 1, -1, nullptr));
    log.Clear();
    empty.UploadToGfxDevice();
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(device->uploads.empty());
}

// A manager that hands out one record and keeps what it was given.
class FakeUploadManager : public AsyncUploadManager
{
public:
    AsyncUploadRequest* AcquireRequest() override
    {
        record = AsyncUploadRequest();
        record.generation = generation;
        return &record;
    }
    AsyncUploadHandle QueueRequest(AsyncUploadRequest* request) override
    {
        queued++;
        return {request, request->generation};
    }
    int32_t GetUploadBufferSizeMB() const override { return 16; }
    void ApplyQualitySettings() override {}

    AsyncUploadRequest record;
    int32_t generation = 5;
    int queued = 0;
};

class Texture2DStreaming : public Texture2DDeviceTest
{
protected:
    void SetUp() override
    {
        Texture2DDeviceTest::SetUp();
        SetAsyncUploadManager(&manager);
    }
    void TearDown() override
    {
        SetAsyncUploadManager(nullptr);
        Texture2DDeviceTest::TearDown();
    }

    FakeUploadManager manager;
};

// A stored streamed texture: no image data, its pixels at offset 4096 of the path.
objecttransfertests::Bytes StreamedTexture(int32_t width, int32_t height, const char* path)
{
    objecttransfertests::StoredBytes b(false);
    b.String("streamed").U32(width).U32(height).U32(uint32_t(width * height * 4)).U32(kTexFormatRGBA32).U32(1);
    b.Value(0, 1).Value(0, 3);
    b.U32(1).U32(2).U32(1).U32(2).U32(0).U32(1).U32(0).U32(0);
    b.U32(0);
    b.U32(4096).U32(uint32_t(width * height * 4)).String(path);
    return b.Get();
}

TEST_F(Texture2DStreaming, ALoadedStreamedTextureQueuesItsRequestAndStartsItAtAwake)
{
    GraphicsCapsInstance()->npotTextureLevel = 1;
    Texture2D& texture = NewTexture();
    const objecttransfertests::Bytes bytes = StreamedTexture(100, 60, "sharedassets0.resS");
    ASSERT_EQ(objecttransfertests::Read(texture, bytes, false), bytes.size());
    ASSERT_NE(texture.GetSharedTextureData(), nullptr);
    EXPECT_EQ(texture.GetSharedTextureData()->GetDataSize(), 0u);
    texture.PostLoadPrepare();
    ASSERT_EQ(manager.queued, 1);
    const AsyncUploadRequest& request = manager.record;
    EXPECT_STREQ(request.streamPath.c_str(), "sharedassets0.resS");
    EXPECT_STREQ(request.objectName.c_str(), "streamed");
    EXPECT_EQ(request.streamOffset, 4096u);
    EXPECT_EQ(request.streamSize, 24000u);
    EXPECT_EQ(request.width, 100);
    EXPECT_EQ(request.format, kTexFormatRGBA32);
    EXPECT_EQ(request.imageSize, 24000);
    EXPECT_EQ(request.wrapMode, 1);
    EXPECT_EQ(request.textureId, texture.GetDeviceTextureId());
    EXPECT_FALSE(request.needsConversion);
    EXPECT_EQ(request.secondTextureId, 0u);
    EXPECT_TRUE(texture.IsUploaded());

    texture.AwakeAfterLoad(kDidLoadThreaded);
    ASSERT_EQ(device->asyncUploads.size(), 1u);
    EXPECT_EQ(device->asyncUploads[0].request, &manager.record);
    EXPECT_EQ(device->asyncUploads[0].counter, 5);
    EXPECT_EQ(device->asyncUploads[0].bufferSizeMB, 16);
    EXPECT_EQ(texture.GetSharedTextureData(), nullptr);
}

TEST_F(Texture2DStreaming, AStaleRequestStartsNothingAndNoRequestReportsNoData)
{
    Texture2D& texture = NewTexture();
    ASSERT_EQ(objecttransfertests::Read(texture, StreamedTexture(64, 64, "a.resS"), false),
              StreamedTexture(64, 64, "a.resS").size());
    texture.PostLoadPrepare();
    manager.record.generation++;
    LogCapture log;
    texture.AwakeAfterLoad(kDidLoadThreaded);
    EXPECT_TRUE(device->asyncUploads.empty());
    EXPECT_TRUE(log.Entries().empty());

    SetAsyncUploadManager(nullptr);
    Texture2D& orphan = NewTexture();
    ASSERT_GT(objecttransfertests::Read(orphan, StreamedTexture(64, 64, "b.resS"), false), 0u);
    orphan.PostLoadPrepare();
    orphan.AwakeAfterLoad(kDidLoadThreaded);
    EXPECT_EQ(log.Count("No texture data available. Please mark the texture readable or don't instantiate it."), 1);
}

TEST_F(Texture2DStreaming, ASizeTheDeviceCannotTakeAsksForConversionAndTheSecondId)
{
    GraphicsCapsInstance()->npotTextureLevel = 0;
    Texture2D& texture = NewTexture();
    ASSERT_GT(objecttransfertests::Read(texture, StreamedTexture(100, 60, "c.resS"), false), 0u);
    texture.PostLoadPrepare();
    const AsyncUploadRequest& request = manager.record;
    EXPECT_TRUE(request.needsConversion);
    EXPECT_EQ(request.rescaledWidth, 128);
    EXPECT_EQ(request.rescaledHeight, 64);
    EXPECT_EQ(request.paddedSize, 128 * 64 * 4);
    EXPECT_EQ(request.secondTextureId, texture.GetSecondTextureId());
    EXPECT_TRUE(texture.IsUnscaledCopyUploaded());
}
} // namespace
