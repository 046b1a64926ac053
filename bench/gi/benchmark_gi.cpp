// The GI file stream reading a 4 MiB input workspace (four blocks of 1 MiB, read by the kit's reader
// through the stream from a file in the page cache) against one pread() of the same bytes; and the
// solver's thread group handing empty tasks to four "EnlightenWorker" threads against a plain
// semaphore ping-pong with four threads, which is the least such a hand-over can cost.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <semaphore.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Enlighten/GeoMemory.h"
#include "Platform/Enlighten/KitBlob.h"
#include "Runtime/Files/FileAccessor.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/GI/Enlighten/HLRTThreadGroup.h"
#include "Runtime/GI/Enlighten/TessalyGeoStream.h"

namespace gibench
{
constexpr size_t kBlockSize = 1024 * 1024;
constexpr int kThreads = 4;

Geo::AnsiAllocator g_Allocator;

// A workspace blob of four 1 MiB blocks in a temporary file, written through the stream.
class BlobFile
{
public:
    BlobFile()
        : m_Path(std::string(std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp") + "/tessaly-gi-bench-" +
                 std::to_string(getpid()) + ".iws.neo")
    {
        Geo::SetMemoryAllocator(&g_Allocator);
        if (FileSystemRootInstance() == nullptr)
            CreateFileSystemRoot();
        Enlighten::InputWorkspace* workspace = Enlighten::InputWorkspace::Create();
        std::vector<char> block(kBlockSize);
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = char(i * 31);
        for (size_t i = 0; i < 4; ++i)
            workspace->SetBlock(i, 0, 0, block.data(), int32_t(block.size()));
        FileAccessor accessor;
        if (!accessor.Open(m_Path.c_str(), kFileModeWrite))
            std::abort();
        TessalyGeoStream stream(accessor);
        if (!Enlighten::WriteKitBlob(stream, *workspace) || !stream.Flush())
            std::abort();
        workspace->Release();
        m_Size = accessor.Size();
    }
    ~BlobFile() { std::remove(m_Path.c_str()); }

    const std::string& Path() const { return m_Path; }
    uint64_t Size() const { return m_Size; }

private:
    std::string m_Path;
    uint64_t m_Size = 0;
};

BlobFile& Blob()
{
    static BlobFile blob;
    return blob;
}

void BM_GIStreamReadWorkspace(benchmark::State& state)
{
    BlobFile& blob = Blob();
    for (auto _ : state)
    {
        FileAccessor accessor;
        accessor.Open(blob.Path().c_str(), kFileModeRead);
        TessalyGeoStream stream(accessor);
        Enlighten::InputWorkspace* workspace = Enlighten::ReadInputWorkspace(stream);
        if (workspace == nullptr)
            state.SkipWithError("the workspace did not read back");
        benchmark::DoNotOptimize(workspace);
        if (workspace != nullptr)
            workspace->Release();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(blob.Size()));
}
BENCHMARK(BM_GIStreamReadWorkspace)->Unit(benchmark::kMicrosecond);

void BM_PreadWholeBlob(benchmark::State& state)
{
    BlobFile& blob = Blob();
    std::vector<char> bytes(blob.Size());
    for (auto _ : state)
    {
        const int fd = open(blob.Path().c_str(), O_RDONLY);
        const ssize_t read = pread(fd, bytes.data(), bytes.size(), 0);
        close(fd);
        if (read != ssize_t(bytes.size()))
            state.SkipWithError("short read");
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(blob.Size()));
}
BENCHMARK(BM_PreadWholeBlob)->Unit(benchmark::kMicrosecond);

class EmptyTask : public Enlighten::TaskContext
{
public:
    bool Step(uint32_t) override { return false; }
};

void BM_ThreadGroupExecuteEmptyTasks(benchmark::State& state)
{
    HLRTThreadGroup* group = HLRTThreadGroup::Create(kThreads);
    group->Launch();
    EmptyTask tasks[kThreads];
    Enlighten::ThreadGroupTask records[kThreads];
    for (int i = 0; i < kThreads; ++i)
        records[i] = {&tasks[i], nullptr, 0};
    for (auto _ : state)
        group->Execute(records);
    group->Release();
}
BENCHMARK(BM_ThreadGroupExecuteEmptyTasks)->UseRealTime();

// Each thread waits on its start semaphore and answers on its done semaphore.
void BM_SemaphorePingPong(benchmark::State& state)
{
    sem_t start[kThreads], done[kThreads];
    std::atomic<bool> quit{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
    {
        sem_init(&start[i], 0, 0);
        sem_init(&done[i], 0, 0);
        threads.emplace_back(
            [&, i]
            {
                for (;;)
                {
                    sem_wait(&start[i]);
                    if (quit.load())
                        return;
                    sem_post(&done[i]);
                }
            });
    }
    for (auto _ : state)
    {
        for (int i = 0; i < kThreads; ++i)
            sem_post(&start[i]);
        for (int i = 0; i < kThreads; ++i)
            sem_wait(&done[i]);
    }
    quit.store(true);
    for (int i = 0; i < kThreads; ++i)
        sem_post(&start[i]);
    for (std::thread& thread : threads)
        thread.join();
    for (int i = 0; i < kThreads; ++i)
    {
        sem_destroy(&start[i]);
        sem_destroy(&done[i]);
    }
}
BENCHMARK(BM_SemaphorePingPong)->UseRealTime();
} // namespace gibench
