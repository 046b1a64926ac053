#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "Runtime/WebRequest/DownloadHandlerBuffer.h"
#include "Runtime/WebRequest/UploadHandlerRaw.h"
#include "Runtime/WebRequest/WebRequestObject.h"

namespace
{
struct EmptyBodyCase
{
    const char* data;
    uint64_t length;
};

class EmptyUploadTest : public ::testing::TestWithParam<EmptyBodyCase>
{
};

TEST_P(EmptyUploadTest, HasNoBody)
{
    UploadHandlerRaw* upload = NewWebRequestObject<UploadHandlerRaw>(GetParam().data, GetParam().length);
    char destination[4];
    EXPECT_EQ(upload->Read(destination, 1, 4), UploadHandler::kReadFailed);
    EXPECT_EQ(upload->GetRemainingBytes(), 0u);
    EXPECT_EQ(upload->GetProgress(), 1.0f);
    EXPECT_EQ(upload->GetData(), nullptr);
    upload->Release();
}

INSTANTIATE_TEST_SUITE_P(Bodies, EmptyUploadTest,
                         ::testing::Values(EmptyBodyCase{nullptr, 0}, EmptyBodyCase{nullptr, 10},
                                           EmptyBodyCase{"body", 0}));

TEST(UploadHandlerRawTest, ReadsACopyOfTheBodyInPieces)
{
    char body[] = "0123456789";
    UploadHandlerRaw* upload = NewWebRequestObject<UploadHandlerRaw>(body, 10);
    body[0] = 'X';
    char piece[4] = {};
    EXPECT_EQ(upload->Read(piece, 1, 4), 4u);
    EXPECT_EQ(std::memcmp(piece, "0123", 4), 0);
    EXPECT_EQ(upload->GetProgress(), 0.4f);
    EXPECT_EQ(upload->Read(piece, 1, 4), 4u);
    EXPECT_EQ(upload->GetRemainingBytes(), 2u);
    EXPECT_EQ(upload->Read(piece, 1, 4), 2u);
    EXPECT_EQ(std::memcmp(piece, "89", 2), 0);
    EXPECT_EQ(upload->Read(piece, 1, 4), 0u);
    EXPECT_EQ(upload->GetBytesRead(), 10u);
    EXPECT_EQ(upload->GetProgress(), 1.0f);
    upload->Rewind();
    EXPECT_EQ(upload->Read(piece, 2, 2), 4u);
    EXPECT_EQ(piece[0], '0');
    upload->SetContentType("application/octet-stream");
    EXPECT_EQ(upload->GetContentType(), "application/octet-stream");
    upload->Release();
}

TEST(DownloadHandlerBufferTest, ProgressFollowsTheAnnouncedLength)
{
    DownloadHandlerBuffer* download = NewWebRequestObject<DownloadHandlerBuffer>();
    EXPECT_EQ(download->Progress(), 0.0f);
    download->ReserveForContentLength(100);
    EXPECT_EQ(download->GetContentLength(), 100u);
    EXPECT_EQ(download->Progress(), 0.0f);
    const std::vector<uint8_t> bytes(150, 7);
    EXPECT_EQ(download->AppendReceivedBytes(bytes.data(), 50), 50u);
    EXPECT_EQ(download->Progress(), 0.5f);
    // Reserving less changes nothing.
    download->ReserveForContentLength(10);
    EXPECT_EQ(download->GetContentLength(), 100u);
    EXPECT_EQ(download->Progress(), 0.5f);
    EXPECT_EQ(download->AppendReceivedBytes(bytes.data(), 100), 100u);
    EXPECT_LE(download->Progress(), 1.0f);
    EXPECT_FALSE(download->IsDone());
    download->MarkDone();
    EXPECT_TRUE(download->IsDone());
    EXPECT_EQ(download->Progress(), 1.0f);
    EXPECT_EQ(download->GetDataSize(), 150u);
    EXPECT_EQ(download->GetReceivedCount(), 150u);
    EXPECT_EQ(std::vector<uint8_t>(download->GetData(), download->GetData() + 150), bytes);
    download->Release();
}

TEST(DownloadHandlerBufferTest, WithoutAnAnnouncedLengthProgressMeasuresTheCapacity)
{
    DownloadHandlerBuffer* download = NewWebRequestObject<DownloadHandlerBuffer>();
    const uint8_t bytes[3] = {1, 2, 3};
    download->AppendReceivedBytes(bytes, 3);
    EXPECT_GE(download->GetContentLength(), 3u);
    EXPECT_GT(download->Progress(), 0.0f);
    EXPECT_LE(download->Progress(), 1.0f);
    EXPECT_EQ(download->OnRequestStart(), kWebRequestOK);
    EXPECT_EQ(download->GetResultCode(), kWebRequestOK);
    EXPECT_FALSE(download->IsBusy());
    download->Release();
}

TEST(DownloadHandlerBufferTest, AHugeAnnouncedLengthIsNotReservedUpFront)
{
    DownloadHandlerBuffer* download = NewWebRequestObject<DownloadHandlerBuffer>();
    download->ReserveForContentLength(0xFFFFFFFFu);
    EXPECT_EQ(download->GetContentLength(), 0xFFFFFFFFu);
    EXPECT_EQ(download->GetDataSize(), 0u);
    const std::vector<uint8_t> bytes(1000, 1);
    download->AppendReceivedBytes(bytes.data(), 1000);
    EXPECT_LT(download->Progress(), 0.001f);
    download->Release();
}

TEST(DownloadHandlerBufferTest, ProgressMayBeReadWhileTheConnectionAppends)
{
    DownloadHandlerBuffer* download = NewWebRequestObject<DownloadHandlerBuffer>();
    download->ReserveForContentLength(100000);
    download->Retain();
    std::atomic<bool> finished{false};
    std::thread connection(
        [&]
        {
            const uint8_t chunk[100] = {};
            for (int i = 0; i < 1000; i++)
                download->AppendReceivedBytes(chunk, sizeof(chunk));
            download->MarkDone();
            finished.store(true);
            download->Release();
        });
    float last = 0;
    while (!finished.load())
    {
        const float progress = download->Progress();
        EXPECT_GE(progress, last);
        EXPECT_LE(progress, 1.0f);
        last = progress;
    }
    connection.join();
    EXPECT_EQ(download->Progress(), 1.0f);
    download->Release();
}
} // namespace
