#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Files/tests/support/FileSystemTestSupport.h"
#include "Runtime/Scenes/AsyncReadManager.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
class AsyncReadManagerTest : public filesystemtest::FileSystemRootTest
{
protected:
    std::string MakeFile(const std::string& name, const std::string& bytes)
    {
        const std::string path = m_Folder / name;
        filesystemtest::WriteFileBytes(path, bytes);
        return path;
    }

    static void Read(AsyncReadManager& manager, AsyncReadCommand& command, const std::string& path, void* buffer,
                     uint64_t size, uint64_t offset)
    {
        command.filePath = path;
        command.buffer = buffer;
        command.size = size;
        command.offset = offset;
        manager.Request(command);
        manager.WaitDone(command);
    }
};

TEST_F(AsyncReadManagerTest, ReadsRangesAndFailsWhatIsNotThere)
{
    const std::string path = MakeFile("data", "0123456789");
    struct Case
    {
        const char* what;
        std::string path;
        uint64_t offset;
        uint64_t size;
        AsyncReadState state;
        const char* bytes;
    };
    const Case cases[] = {
        {"inside", path, 2, 4, kAsyncReadDone, "2345"},
        {"up to the end", path, 6, 4, kAsyncReadDone, "6789"},
        {"past the end", path, 8, 4, kAsyncReadFailed, nullptr},
        {"starting past the end", path, 20, 1, kAsyncReadFailed, nullptr},
        {"missing file", m_Folder / "missing", 0, 1, kAsyncReadFailed, nullptr},
    };
    LogCapture log;
    AsyncReadManager manager;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        char buffer[8] = {};
        AsyncReadCommand command;
        Read(manager, command, c.path, buffer, c.size, c.offset);
        EXPECT_EQ(command.state, c.state);
        if (c.bytes != nullptr)
        {
            EXPECT_EQ(std::string(buffer, c.size), c.bytes);
        }
    }
    EXPECT_EQ(log.Count("Could not open file " + (m_Folder / "missing") + " for read"), 1);
}

TEST_F(AsyncReadManagerTest, KeepsFiveFilesOpenAndReplacesTheLeastRecentlyUsed)
{
    std::vector<std::string> paths;
    for (int i = 0; i < 6; i++)
        paths.push_back(MakeFile("file" + std::to_string(i), "abcd"));
    AsyncReadManager manager;
    char buffer[4];
    auto readFile = [&](int index)
    {
        AsyncReadCommand command;
        Read(manager, command, paths[index], buffer, 4, 0);
        EXPECT_EQ(command.state, kAsyncReadDone);
    };
    for (int i = 0; i < 5; i++)
        readFile(i);
    readFile(0);
    readFile(4);
    EXPECT_EQ(manager.GetOpenCount(), 5u);
    // The sixth replaces file 1, the least recently used; cycling through six then reopens each.
    readFile(5);
    EXPECT_EQ(manager.GetOpenCount(), 6u);
    readFile(0);
    EXPECT_EQ(manager.GetOpenCount(), 6u);
    for (int i = 1; i < 6; i++)
        readFile(i);
    // Each of the five evicts the oldest of the files read since, so every one reopens.
    EXPECT_EQ(manager.GetOpenCount(), 11u);

    // Closing a path that is not open changes nothing; closing an open one makes the next read reopen it.
    manager.CloseFile((m_Folder / "never").c_str());
    readFile(5);
    EXPECT_EQ(manager.GetOpenCount(), 11u);
    manager.CloseFile(paths[5].c_str());
    readFile(5);
    EXPECT_EQ(manager.GetOpenCount(), 12u);
}

TEST_F(AsyncReadManagerTest, WaitingOnACommandThatIsNotQueuedReturnsAtOnce)
{
    AsyncReadManager manager;
    AsyncReadCommand never;
    manager.WaitDone(never);
    EXPECT_EQ(never.state, kAsyncReadNotQueued);
    char buffer[2];
    AsyncReadCommand done;
    Read(manager, done, MakeFile("small", "xy"), buffer, 2, 0);
    manager.WaitDone(done);
    EXPECT_EQ(done.state, kAsyncReadDone);
}

TEST_F(AsyncReadManagerTest, DestroyingTheManagerFailsTheReadsStillQueued)
{
    // A FIFO holds the read thread in its open until a writer comes, so the next read stays queued.
    const std::string fifo = m_Folder / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string path = MakeFile("data", "abcd");
    char fifoBuffer[4];
    char buffer[4];
    AsyncReadCommand blocked;
    AsyncReadCommand queued;
    auto* manager = new AsyncReadManager();
    blocked.filePath = fifo;
    blocked.buffer = fifoBuffer;
    blocked.size = 4;
    manager->Request(blocked);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    queued.filePath = path;
    queued.buffer = buffer;
    queued.size = 4;
    manager->Request(queued);
    std::thread writer(
        [&]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            FILE* end = std::fopen(fifo.c_str(), "w");
            if (end != nullptr)
                std::fclose(end);
        });
    delete manager;
    writer.join();
    EXPECT_EQ(blocked.state, kAsyncReadFailed);
    EXPECT_EQ(queued.state, kAsyncReadFailed);
}
} // namespace
