#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/AsyncUploadQueue.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/tests/AsyncUploadTestDevice.h"
#include "Runtime/Graphics/tests/MemoryUploadReader.h"
#include "Runtime/Image/TextureDecompression.h"
#include "Runtime/Image/TextureFormatUtilities.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
class AsyncUploadQueueTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetAsyncUploadFileReader(&reader);
        GraphicsCapsInstance()->npotTextureLevel = 2;
    }
    void TearDown() override
    {
        SetAsyncUploadFileReader(nullptr);
        Texture::SetMasterTextureLimit(0, false);
        *GraphicsCapsInstance() = GraphicsCaps();
    }

    // A request for an RGBA32 texture whose pixels are bytes 0, 1, 2, ... of a file of its own.
    AsyncUploadHandle Queue(TextureID id, int32_t width, int32_t height, int32_t mips = 1, const std::string& path = "")
    {
        AsyncUploadRequest* request = queue.AcquireRequest();
        request->streamPath = path.empty() ? "/tex" + std::to_string(id) : path;
        request->objectName = "tex" + std::to_string(id);
        request->width = width;
        request->height = height;
        request->mipCount = mips;
        request->hasMipMaps = mips > 1;
        request->format = kTexFormatRGBA32;
        request->textureId = id;
        request->streamSize = uint32_t(ComputeMipChainSize(width, height, kTexFormatRGBA32, mips));
        request->imageSize = int32_t(request->streamSize);
        request->imageCount = 1;
        std::vector<uint8_t>& bytes = reader.files[request->streamPath.c_str()];
        bytes.resize(request->streamSize);
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = uint8_t(i * 7 + id);
        return queue.QueueRequest(request);
    }

    void Frame(int32_t timeSliceMs = 1000, int32_t bufferMB = 4)
    {
        queue.ProcessUploads(device, timeSliceMs, bufferMB, 0);
    }

    MemoryUploadReader reader;
    AsyncUploadTestDevice device;
    AsyncUploadQueue queue;
};

TEST_F(AsyncUploadQueueTest, ARequestIsReadThenUploadedWithItsSettingsAndLabelAndCountsAsDone)
{
    const AsyncUploadHandle handle = Queue(7, 4, 2);
    Frame();
    EXPECT_TRUE(device.uploads.empty()) << "the read is still queued";
    EXPECT_EQ(queue.GetReadsIssued(), 1);
    EXPECT_TRUE(handle.IsPending());
    reader.FinishAll();
    Frame();
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.uploads[0].bytes, reader.files["/tex7"]);
    EXPECT_EQ(device.uploads[0].desc.width, 4);
    EXPECT_EQ(device.uploads[0].desc.uploadFlags, uint32_t(kUploadDataByReference));
    EXPECT_EQ(device.calls, (std::vector<std::string>{"Upload2D 7", "Sampling 7 dim 2 wrap 0 mips 0", "Label 7 tex7"}));
    EXPECT_FALSE(handle.IsPending());
}

TEST_F(AsyncUploadQueueTest, TheMasterLimitDropsTopLevelsOfAStoredUpload)
{
    Texture::SetMasterTextureLimit(1, false);
    Queue(3, 16, 16, 5);
    Frame();
    reader.FinishAll();
    Frame();
    ASSERT_EQ(device.uploads.size(), 1u);
    const TextureUpload2DDesc& desc = device.uploads[0].desc;
    EXPECT_EQ(desc.width, 8);
    EXPECT_EQ(desc.mipCount, 4);
    EXPECT_EQ(desc.dataSize, ComputeMipChainSize(8, 8, kTexFormatRGBA32, 4));
    EXPECT_EQ(device.uploads[0].bytes[0], reader.files["/tex3"][16 * 16 * 4]);
}

TEST_F(AsyncUploadQueueTest, AConvertedRequestUploadsItsRescaledCopyAndItsPaddedCopyUnderTheSecondId)
{
    AsyncUploadRequest* request = queue.AcquireRequest();
    request->streamPath = "/npot";
    request->width = 3;
    request->height = 3;
    request->format = kTexFormatRGBA32;
    request->textureId = 10;
    request->secondTextureId = 11;
    request->streamSize = 3 * 3 * 4;
    request->imageSize = 3 * 3 * 4;
    request->imageCount = 1;
    request->needsConversion = true;
    request->convertedFormat = kTexFormatRGBA32;
    request->rescaledWidth = request->rescaledHeight = 4;
    request->paddedWidth = request->paddedHeight = 4;
    request->rescaledSize = request->paddedSize = 4 * 4 * 4;
    std::vector<uint8_t>& pixels = reader.files["/npot"];
    for (int i = 0; i < 9; ++i)
        pixels.insert(pixels.end(), {uint8_t(i * 20), uint8_t(i), 0, 255});
    queue.QueueRequest(request);
    Frame();
    reader.FinishAll();
    Frame();
    ASSERT_EQ(device.uploads.size(), 2u);
    EXPECT_EQ(device.uploads[0].texture, 10u);
    EXPECT_EQ(device.uploads[1].texture, 11u);
    EXPECT_EQ(device.uploads[0].desc.width, 4);
    ASSERT_EQ(device.uploads[1].bytes.size(), 64u);
    // The padded copy holds the 3x3 pixels in its corner and repeats the last column and row.
    const std::vector<uint8_t>& padded = device.uploads[1].bytes;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const int source = std::min(y, 2) * 3 + std::min(x, 2);
            EXPECT_EQ(padded[size_t(y * 4 + x) * 4], uint8_t(source * 20)) << x << "," << y;
        }
    // Bilinear rescaling keeps the corners, within rounding.
    ASSERT_EQ(device.uploads[0].bytes.size(), 64u);
    EXPECT_EQ(device.uploads[0].bytes[0], 0);
    EXPECT_NEAR(device.uploads[0].bytes[size_t(15) * 4], 160, 2);
}

TEST_F(AsyncUploadQueueTest, ACompressedSourceIsDecodedForTheRescaledCopyAndCopiedByBlocksForThePaddedOne)
{
    const uint8_t block[8] = {0x84, 0x42, 0x21, 0x1A, 0x0F, 0xF0, 0x55, 0xAA};
    uint8_t decoded[16 * 4] = {};
    ASSERT_TRUE(DecompressNativeTextureFormat(kTexFormatETCRGB4, kTexFormatRGBA32, 4, 4, block, 8, 4, 4, decoded));
    struct Case
    {
        const char* what;
        TextureFormat format;
        bool decodes;
    };
    const Case cases[] = {{"ETC1", kTexFormatETCRGB4, true},
                          {"DXT1, which is never decoded here", kTexFormatDXT1, false}};
    TextureID id = 20;
    for (const Case& c : cases)
    {
        device.uploads.clear();
        AsyncUploadRequest* request = queue.AcquireRequest();
        request->streamPath = c.what;
        request->width = request->height = 4;
        request->format = c.format;
        request->textureId = id;
        request->secondTextureId = id + 1;
        request->streamSize = request->imageSize = 8;
        request->imageCount = 1;
        request->needsConversion = true;
        request->convertedFormat = kTexFormatRGBA32;
        request->rescaledWidth = request->rescaledHeight = 8;
        request->paddedWidth = request->paddedHeight = 8;
        request->rescaledSize = 8 * 8 * 4;
        request->paddedSize = 4 * 8;
        reader.files[c.what].assign(block, block + 8);
        const AsyncUploadHandle handle = queue.QueueRequest(request);
        Frame();
        reader.FinishAll();
        Frame();
        EXPECT_FALSE(handle.IsPending()) << c.what;
        ASSERT_EQ(device.uploads.size(), 2u) << c.what << ": a level that cannot be decoded still goes up";
        EXPECT_EQ(device.uploads[0].texture, id);
        ASSERT_EQ(device.uploads[0].bytes.size(), 256u);
        if (c.decodes)
        {
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_NEAR(device.uploads[0].bytes[size_t(channel)], decoded[channel], 2) << c.what;
        }
        // The padded copy holds the source block first and zero blocks after it.
        std::vector<uint8_t> padded(32, 0);
        std::copy(block, block + 8, padded.begin());
        EXPECT_EQ(device.uploads[1].texture, id + 1);
        EXPECT_EQ(device.uploads[1].bytes, padded) << c.what;
        id += 2;
    }
}

TEST_F(AsyncUploadQueueTest, FailedReadsPrintTheirPathAndCountAsDoneWithoutAnUpload)
{
    UploadConsoleCapture console;
    const AsyncUploadHandle handle = Queue(5, 4, 4);
    reader.files.erase("/tex5");
    Frame();
    reader.FinishAll();
    Frame();
    EXPECT_TRUE(device.uploads.empty());
    EXPECT_FALSE(handle.IsPending());
    EXPECT_NE(console.Text().find("async texture load: failed to load tex5 from /tex5\n"), std::string::npos);

    SetAsyncUploadFileReader(nullptr);
    const AsyncUploadHandle unread = Queue(6, 4, 4);
    Frame();
    Frame();
    EXPECT_FALSE(unread.IsPending()) << "without a file reader a read fails instead of waiting forever";
    EXPECT_NE(console.Text().find("failed to load tex6 from /tex6"), std::string::npos);
}

TEST_F(AsyncUploadQueueTest, AnUploadOfAnUnknownKindReportsAndCountsAsDone)
{
    LogCapture log;
    AsyncUploadRequest* request = queue.AcquireRequest();
    request->streamPath = "/volume";
    request->dimension = kTexDim3D;
    request->streamSize = 16;
    reader.files["/volume"].resize(16);
    const AsyncUploadHandle handle = queue.QueueRequest(request);
    Frame();
    reader.FinishAll();
    Frame();
    EXPECT_TRUE(device.uploads.empty());
    EXPECT_FALSE(handle.IsPending());
    EXPECT_EQ(log.Count("AsyncResourceUpload failed."), 1);
}

TEST_F(AsyncUploadQueueTest, ACubeGoesUpInOneCallWithItsFaceSizeAndFailsWhenTheDeviceRefusesIt)
{
    for (const bool refused : {false, true})
    {
        SCOPED_TRACE(refused);
        device.calls.clear();
        device.refuseCubes = refused;
        LogCapture log;
        AsyncUploadRequest* request = queue.AcquireRequest();
        request->streamPath = "/cube";
        request->dimension = kTexDimCube;
        request->width = request->height = 2;
        request->format = kTexFormatRGBA32;
        request->textureId = 4;
        request->imageSize = 16;
        request->imageCount = 6;
        request->streamSize = 96;
        reader.files["/cube"].assign(96, 9);
        const AsyncUploadHandle handle = queue.QueueRequest(request);
        Frame();
        reader.FinishAll();
        Frame();
        ASSERT_GE(device.calls.size(), 2u);
        EXPECT_EQ(device.calls[0], "UploadCube 4 96 16 2 4 1");
        EXPECT_EQ(device.calls[1], "Sampling 4 dim 4 wrap 0 mips 0");
        EXPECT_FALSE(handle.IsPending());
        EXPECT_EQ(log.Count("AsyncResourceUpload failed."), refused ? 1 : 0);
    }
}

TEST_F(AsyncUploadQueueTest, OnceEverythingIsDoneTheRingIsFreedAndTheCountersStartAgain)
{
    Queue(1, 4, 4);
    Queue(2, 4, 4);
    Frame();
    EXPECT_EQ(queue.GetRingCapacity(), 4u * 1048576);
    EXPECT_EQ(queue.GetReadsIssued(), 2);
    reader.FinishAll();
    Frame();
    EXPECT_EQ(device.uploads.size(), 2u);
    EXPECT_EQ(queue.GetRingCapacity(), 0u) << "the frame that uploads the last request finds the queue idle";
    EXPECT_EQ(queue.GetBufferCapacity(), 0);
    EXPECT_EQ(queue.GetReadsIssued(), 0);
    EXPECT_EQ(queue.GetRequestsCompleted(), 0);

    const AsyncUploadHandle again = Queue(3, 4, 4);
    Frame();
    reader.FinishAll();
    Frame();
    EXPECT_FALSE(again.IsPending());
    EXPECT_EQ(device.uploads.size(), 3u);
}

TEST_F(AsyncUploadQueueTest, MoreRequestsThanSlotsWaitForFreeSlotsAndRecordsAreReused)
{
    std::vector<AsyncUploadHandle> handles;
    for (TextureID id = 1; id <= 40; ++id)
        handles.push_back(Queue(id, 2, 2));
    Frame();
    EXPECT_EQ(queue.GetReadsIssued(), 32);
    reader.FinishAll();
    Frame();
    reader.FinishAll();
    Frame();
    ASSERT_EQ(device.uploads.size(), 40u);
    for (size_t i = 0; i < 40; ++i)
    {
        EXPECT_EQ(device.uploads[i].texture, TextureID(i + 1));
        EXPECT_FALSE(handles[i].IsPending());
    }
    AsyncUploadRequest* reused = queue.AcquireRequest();
    EXPECT_TRUE(reused->streamPath.empty()) << "a reused record starts from its defaults";
    for (const AsyncUploadHandle& handle : handles)
    {
        if (handle.request == reused)
        {
            EXPECT_FALSE(handle.IsPending()) << "an old handle to a reused record stays done";
        }
    }
    queue.QueueRequest(reused);
}

TEST(UploadImageData, ViewsALevelOfAnImageInsideItsStride)
{
    uint8_t bytes[48] = {};
    UploadImageData image{bytes, kTexFormatAlpha8, 4, 4, 3, 21};
    struct Case
    {
        int32_t image, mip;
        bool ok;
        int32_t width;
        ptrdiff_t offset;
    };
    const Case cases[] = {
        {0, 0, true, 4, 0}, {0, 1, true, 2, 16}, {1, 2, true, 1, 21 + 20}, {0, 3, false, 0, 0}, {-1, 0, false, 0, 0}};
    for (const Case& c : cases)
    {
        ImageView view;
        EXPECT_EQ(image.GetImageView(view, c.image, c.mip), c.ok) << c.image << " " << c.mip;
        if (!c.ok)
            continue;
        EXPECT_EQ(view.width, c.width);
        EXPECT_EQ(view.rowBytes, c.width);
        EXPECT_EQ(view.data - bytes, c.offset);
    }
    ImageView view;
    EXPECT_FALSE((UploadImageData{bytes, kTexFormatAlpha8, 4, 4, 3, 18}.GetImageView(view, 0, 2)))
        << "the level would reach past the stride";
    EXPECT_FALSE((UploadImageData{bytes, kTexFormatETCRGB4, 4, 4, 1, 8}.GetImageView(view, 0, 0)));
}
} // namespace
