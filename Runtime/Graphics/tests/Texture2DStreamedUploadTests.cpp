#include <gtest/gtest.h>

#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/BaseClasses/tests/support/ObjectTestSupport.h"
#include "Runtime/Graphics/AsyncUploadQueue.h"
#include "Runtime/Graphics/tests/MemoryUploadReader.h"
#include "Runtime/Graphics/tests/Texture2DTestDevice.h"

namespace
{
// Streamed textures going through the real upload queue to the recording device.
class Texture2DStreamedUpload : public Texture2DDeviceTest
{
protected:
    void SetUp() override
    {
        Texture2DDeviceTest::SetUp();
        SetAsyncUploadManager(&queue);
        SetAsyncUploadFileReader(&reader);
    }
    void TearDown() override
    {
        SetAsyncUploadFileReader(nullptr);
        SetAsyncUploadManager(nullptr);
        Texture2DDeviceTest::TearDown();
    }

    // A stored RGBA32 texture whose pixels are at offset 16 of the file, pixel (x, y) being (x, y, 5, 255).
    Texture2D& LoadStreamed(int32_t width, int32_t height, const char* path)
    {
        objecttransfertests::StoredBytes b(false);
        b.String("streamed").U32(width).U32(height).U32(uint32_t(width * height * 4)).U32(kTexFormatRGBA32).U32(1);
        b.Value(0, 1).Value(0, 3);
        b.U32(1).U32(2).U32(1).U32(2).U32(0).U32(1).U32(0).U32(0);
        b.U32(0);
        b.U32(16).U32(uint32_t(width * height * 4)).String(path);
        Texture2D& texture = NewTexture();
        const objecttransfertests::Bytes bytes = b.Get();
        EXPECT_EQ(objecttransfertests::Read(texture, bytes, false), bytes.size());
        std::vector<uint8_t>& file = reader.files[path];
        file.assign(16, 0);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                file.insert(file.end(), {uint8_t(x), uint8_t(y), 5, 255});
        texture.PostLoadPrepare();
        return texture;
    }

    MemoryUploadReader reader;
    AsyncUploadQueue queue;
};

TEST_F(Texture2DStreamedUpload, ASizeTheDeviceCannotTakeGoesUpRescaledAndPaddedAtItsDeviceSize)
{
    GraphicsCapsInstance()->npotTextureLevel = 0;
    Texture2D& texture = LoadStreamed(100, 60, "npot.resS");
    const AsyncUploadHandle handle = texture.GetUploadRequest();
    queue.ProcessUploads(*device, 1000, 4, 0);
    reader.FinishAll();
    queue.ProcessUploads(*device, 1000, 4, 0);
    EXPECT_FALSE(handle.IsPending());
    ASSERT_EQ(device->uploads.size(), 2u);
    const Texture2DTestDevice::Upload& rescaled = device->uploads[0];
    const Texture2DTestDevice::Upload& padded = device->uploads[1];
    EXPECT_EQ(rescaled.id, texture.GetOwnTextureId());
    EXPECT_EQ(padded.id, texture.GetSecondTextureId());
    for (const Texture2DTestDevice::Upload* upload : {&rescaled, &padded})
    {
        EXPECT_EQ(upload->desc.width, 128);
        EXPECT_EQ(upload->desc.height, 64);
        EXPECT_EQ(upload->bytes.size(), 128u * 64u * 4u);
    }
    const auto pixel = [&](int32_t x, int32_t y) { return padded.bytes.data() + (size_t(y) * 128 + size_t(x)) * 4; };
    EXPECT_EQ(pixel(99, 59)[0], 99);
    EXPECT_EQ(pixel(99, 59)[1], 59);
    EXPECT_EQ(pixel(127, 63)[0], 99) << "the last column and row repeat into the padding";
    EXPECT_EQ(pixel(127, 63)[1], 59);
}

TEST_F(Texture2DStreamedUpload, AnAwakeTextureWaitsForItsOwnUploadOnTheDevice)
{
    Texture2D& texture = LoadStreamed(8, 8, "fits.resS");
    texture.AwakeAfterLoad(kDidLoadThreaded);
    ASSERT_EQ(device->asyncUploads.size(), 1u);
    const Texture2DTestDevice::AsyncUpload& wait = device->asyncUploads[0];
    queue.UploadUntilDone(*device, wait.texture, wait.request, wait.counter, wait.bufferSizeMB);
    ASSERT_EQ(device->uploads.size(), 1u);
    EXPECT_EQ(device->uploads[0].id, texture.GetOwnTextureId());
    EXPECT_EQ(device->uploads[0].bytes,
              std::vector<uint8_t>(reader.files["fits.resS"].begin() + 16, reader.files["fits.resS"].end()));
    EXPECT_FALSE(texture.GetUploadRequest().IsPending());
}
} // namespace
