#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Threads/EngineMutex.h"
#include "Runtime/Core/Threads/EngineThread.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Files/EngineFile.h"

enum AsyncReadState : int32_t
{
    kAsyncReadDone = 0,
    kAsyncReadQueued = 1,
    kAsyncReadFailed = 2,
    kAsyncReadNotQueued = 3,
};

enum AsyncReadKind : int32_t
{
    kAsyncReadBytes = 0,
    kAsyncCloseFile = 1,
    kAsyncCloseAllFiles = 2,
};

// One request to the read thread, filled and owned by the caller, who keeps it alive until it is
// done. The state and waiting flag belong to the manager's mutex while the command is queued.
struct AsyncReadCommand
{
    AsyncReadCommand() { semaphore.Create(); }
    AsyncReadCommand(const AsyncReadCommand&) = delete;
    AsyncReadCommand& operator=(const AsyncReadCommand&) = delete;

    std::string filePath;
    void* buffer = nullptr;
    uint64_t size = 0;
    uint64_t offset = 0;
    AsyncReadState state = kAsyncReadNotQueued;
    AsyncReadKind kind = kAsyncReadBytes;
    void* userData = nullptr;
    bool waiting = false;
    Semaphore semaphore;
};

// Reads byte ranges of files for other threads on its own thread "AsyncReadManager", keeping up to
// five files open between commands. Any thread may request and wait; only the read thread touches
// the open files.
class AsyncReadManager
{
public:
    static constexpr int kOpenFileCount = 5;

    AsyncReadManager();
    // Commands still queued fail, so that no caller waits forever.
    ~AsyncReadManager();
    AsyncReadManager(const AsyncReadManager&) = delete;
    AsyncReadManager& operator=(const AsyncReadManager&) = delete;

    void Request(AsyncReadCommand& command);
    // Returns once the command is no longer queued (at once for one never requested).
    void WaitDone(AsyncReadCommand& command);
    // The command's state as the read thread last set it, without waiting.
    AsyncReadState GetState(const AsyncReadCommand& command);
    // Afterwards no open file holds the path.
    void CloseFile(const char* path);

    // How often a file was opened for reading, for the tests of the open-file cache.
    uint32_t GetOpenCount() const { return m_OpenCount; }

private:
    struct OpenFile
    {
        EngineFile file;
        std::string path;
        uint32_t stamp = 0;
    };

    static void* ThreadEntry(void* self);
    void ThreadLoop();
    void Handle(AsyncReadCommand& command);
    void Complete(AsyncReadCommand& command, AsyncReadState state);
    EngineFile* OpenFileFor(const std::string& path);
    void CloseSlot(OpenFile& slot);

    dynamic_array<AsyncReadCommand*> m_Queue;
    EngineMutex m_Mutex;
    EngineThread m_Thread;
    Semaphore m_WorkAvailable;
    OpenFile m_Files[kOpenFileCount];
    uint32_t m_UseCounter = 0;
    uint32_t m_OpenCount = 0;
};

void CreateAsyncReadManager();
void DestroyAsyncReadManager();
// Null outside CreateAsyncReadManager and DestroyAsyncReadManager.
AsyncReadManager* AsyncReadManagerInstance();
