#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Core/Logging/ConsoleOutput.h"
#include "Runtime/Files/tests/support/FileSystemTestSupport.h"
#include "Runtime/GfxDevice/tests/NullGfxDevice.h"
#include "Runtime/Graphics/AsyncUploadFileReader.h"
#include "Runtime/Graphics/AsyncUploadQueue.h"
#include "Runtime/Image/TextureFormatUtilities.h"

namespace
{
// Records each 2D upload with its texture id and a copy of its bytes.
class UploadRecordingDevice : public NullGfxDevice
{
public:
    struct Upload
    {
        TextureID texture;
        std::vector<uint8_t> bytes;
    };

    UploadRecordingDevice() : NullGfxDevice(kGfxRendererOpenGLES3x) {}

    void UploadTexture2D(TextureID texture, const TextureUpload2DDesc& upload) override
    {
        uploads.push_back({texture, std::vector<uint8_t>(upload.data, upload.data + upload.dataSize)});
    }

    std::vector<TextureID> Textures() const
    {
        std::vector<TextureID> textures;
        for (const Upload& upload : uploads)
            textures.push_back(upload.texture);
        return textures;
    }

    std::vector<Upload> uploads;
};

class ConsoleToFile
{
public:
    ConsoleToFile() : m_File(std::tmpfile()) { SetConsoleOutputStream(m_File); }
    ~ConsoleToFile()
    {
        SetConsoleOutputStream(nullptr);
        std::fclose(m_File);
    }
    ConsoleToFile(const ConsoleToFile&) = delete;
    ConsoleToFile& operator=(const ConsoleToFile&) = delete;

    std::string Text() const
    {
        std::fflush(m_File);
        std::rewind(m_File);
        std::string text;
        char buffer[512];
        for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), m_File)) > 0;)
            text.append(buffer, n);
        return text;
    }

private:
    FILE* m_File;
};

// Streamed textures read by the scenes module's file reader, as start-up connects them.
class AsyncUploadReadsTest : public filesystemtest::FileSystemRootTest
{
protected:
    // A resource file with an RGBA32 texture of the size at offset 12, its bytes a pattern of the id.
    std::string WriteTexture(TextureID id, int32_t width, int32_t height)
    {
        std::string bytes(12 + size_t(width) * size_t(height) * 4, '\0');
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 13 + id);
        const std::string path = m_Folder / ("tex" + std::to_string(id) + ".resS");
        filesystemtest::WriteFileBytes(path, bytes);
        return path;
    }

    AsyncUploadHandle Queue(TextureID id, int32_t width, int32_t height, const std::string& path)
    {
        AsyncUploadRequest* request = queue.AcquireRequest();
        request->streamPath = path.c_str();
        request->objectName = ("tex" + std::to_string(id)).c_str();
        request->streamOffset = 12;
        request->streamSize = uint32_t(width * height * 4);
        request->width = width;
        request->height = height;
        request->format = kTexFormatRGBA32;
        request->textureId = id;
        request->imageSize = int32_t(request->streamSize);
        request->imageCount = 1;
        return queue.QueueRequest(request);
    }

    AsyncUploadHandle QueueTexture(TextureID id, int32_t width = 4, int32_t height = 4)
    {
        return Queue(id, width, height, WriteTexture(id, width, height));
    }

    std::vector<uint8_t> Pixels(TextureID id, size_t size)
    {
        std::vector<uint8_t> pixels(size);
        for (size_t i = 0; i < size; ++i)
            pixels[i] = uint8_t((i + 12) * 13 + id);
        return pixels;
    }

    UploadRecordingDevice device;
    AsyncUploadQueue queue;
};

TEST_F(AsyncUploadReadsTest, StartUpConnectsTheUploadQueueToTheFileReader)
{
    EXPECT_NE(AsyncUploadFileReaderInstance(), nullptr);
}

TEST_F(AsyncUploadReadsTest, ATimeSliceOfZeroIssuesReadsButUploadsNothing)
{
    const AsyncUploadHandle handle = QueueTexture(1);
    queue.ProcessUploads(device, 0, 4, 0);
    EXPECT_EQ(queue.GetReadsIssued(), 1);
    queue.WaitForCurrentRead();
    queue.ProcessUploads(device, 0, 4, 0);
    EXPECT_TRUE(device.uploads.empty());
    EXPECT_TRUE(handle.IsPending());
    queue.ProcessUploads(device, 1000, 4, 0);
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.uploads[0].bytes, Pixels(1, 64));
    EXPECT_FALSE(handle.IsPending());
}

TEST_F(AsyncUploadReadsTest, ATextureLargerThanTheBufferIsDeferredUntilTheRingIsRemadeForIt)
{
    // 5 MB of pixels under a 4 MB setting.
    const AsyncUploadHandle handle = QueueTexture(2, 1024, 1280);
    queue.ProcessUploads(device, 1000, 4, 0);
    EXPECT_EQ(queue.GetRingCapacity(), 4u * 1048576);
    EXPECT_EQ(queue.GetReadsIssued(), 0) << "deferred";
    EXPECT_EQ(queue.GetNeededSize(), 5 * 1048576 + 4);
    queue.ProcessUploads(device, 1000, 4, 0);
    EXPECT_EQ(queue.GetBufferCapacity(), 5 * 1048576 + 4);
    EXPECT_EQ(queue.GetRingCapacity(), 8u * 1048576);
    EXPECT_EQ(queue.GetReadsIssued(), 1);
    queue.UploadUntilDone(device, 2, handle.request, handle.generation, 4);
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_TRUE(device.uploads[0].bytes == Pixels(2, 5 * 1048576));
}

TEST_F(AsyncUploadReadsTest, AMissingFileIsReportedOnTheConsoleAndItsRequestCountsAsDone)
{
    ConsoleToFile console;
    const std::string path = m_Folder / "missing.resS";
    const AsyncUploadHandle handle = Queue(3, 4, 4, path);
    queue.UploadUntilDone(device, 3, handle.request, handle.generation, 4);
    EXPECT_FALSE(handle.IsPending());
    EXPECT_TRUE(device.uploads.empty());
    EXPECT_NE(console.Text().find("async texture load: failed to load tex3 from " + path + "\n"), std::string::npos)
        << console.Text();
}

TEST_F(AsyncUploadReadsTest, AWaitUploadsTheTexturesAheadInReadOrderAndStopsAtTheAwaitedOne)
{
    std::vector<AsyncUploadHandle> handles;
    for (TextureID id = 11; id <= 14; ++id)
        handles.push_back(QueueTexture(id));
    queue.ProcessUploads(device, 0, 4, 0);
    const AsyncUploadHandle& awaited = handles[2];
    queue.UploadUntilDone(device, 13, awaited.request, awaited.generation, 4);
    EXPECT_EQ(device.Textures(), (std::vector<TextureID>{11, 12, 13}));
    EXPECT_FALSE(awaited.IsPending());
    EXPECT_TRUE(handles[3].IsPending());
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(device.uploads[i].bytes, Pixels(TextureID(11 + i), 64));
}

TEST_F(AsyncUploadReadsTest, TheMainThreadQueuesWhileTheDeviceThreadUploads)
{
    constexpr int kTextures = 96;
    std::vector<std::string> paths;
    for (TextureID id = 1; id <= 8; ++id)
        paths.push_back(WriteTexture(id, 8, 8));
    std::atomic<bool> stop{false};
    std::thread deviceThread(
        [&]
        {
            while (!stop.load(std::memory_order_acquire))
            {
                queue.ProcessUploads(device, 1, 1, 0);
                std::this_thread::yield();
            }
        });
    std::vector<AsyncUploadHandle> handles;
    for (int i = 0; i < kTextures; ++i)
    {
        const TextureID id = TextureID(100 + i);
        AsyncUploadRequest* request = queue.AcquireRequest();
        request->streamPath = paths[size_t(i) % paths.size()].c_str();
        request->streamOffset = 12;
        request->streamSize = 8 * 8 * 4;
        request->width = request->height = 8;
        request->format = kTexFormatRGBA32;
        request->textureId = id;
        handles.push_back(queue.QueueRequest(request));
    }
    for (const AsyncUploadHandle& handle : handles)
    {
        while (handle.IsPending())
            std::this_thread::yield();
    }
    stop.store(true, std::memory_order_release);
    deviceThread.join();
    ASSERT_EQ(device.uploads.size(), size_t(kTextures));
    for (int i = 0; i < kTextures; ++i)
    {
        EXPECT_EQ(device.uploads[size_t(i)].texture, TextureID(100 + i));
        EXPECT_EQ(device.uploads[size_t(i)].bytes, Pixels(TextureID(1 + i % 8), 256)) << i;
    }
}
} // namespace
