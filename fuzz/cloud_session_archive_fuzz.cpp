// Reads a session folder from outside through the session container's loader, as the dispatcher
// reads the archive: the folder's name and its "e", "s" and "g" files, in the memory file system.
// Every record must be one line's text, the header and the group must come back byte for byte, and
// the records, saved and loaded again, must come back equal. Input: 1 byte for the read buffer's
// size (0 reads no events), three 2-byte little-endian lengths of the name, "e" and "s", then the
// four parts, "g" taking what is left.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/CloudServices/CloudEventRecord.h"
#include "Runtime/CloudServices/SessionContainer.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/FileUtilities.h"
#include "fuzz/FuzzLog.h"

namespace cloudarchivefuzz
{
using TessalyEngine::CloudWebService::CloudEventRecord;
using TessalyEngine::CloudWebService::SessionContainer;

constexpr const char* kArchive = "mem:/ArchivedEvents";

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

struct Input
{
    size_t bufferSize = 0;
    std::string name;
    std::string events;
    std::string header;
    std::string group;
};

bool Split(const uint8_t* data, size_t size, Input& input)
{
    if (size < 7)
        return false;
    input.bufferSize = data[0];
    const size_t nameLength = data[1] | size_t(data[2]) << 8;
    const size_t eventsLength = data[3] | size_t(data[4]) << 8;
    const size_t headerLength = data[5] | size_t(data[6]) << 8;
    const char* text = reinterpret_cast<const char*>(data + 7);
    const size_t rest = size - 7;
    if (nameLength > rest || eventsLength > rest - nameLength || headerLength > rest - nameLength - eventsLength)
        return false;
    input.name.assign(text, nameLength);
    input.events.assign(text + nameLength, eventsLength);
    input.header.assign(text + nameLength + eventsLength, headerLength);
    input.group.assign(text + nameLength + eventsLength + headerLength,
                       rest - nameLength - eventsLength - headerLength);
    // A name is one entry of the archive's listing: one component of a path that fits an entry.
    return !input.name.empty() && input.name.size() <= 200 &&
           input.name.find_first_of(std::string("/\\\0", 3)) == std::string::npos && input.name != "." &&
           input.name != "..";
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    Check(WriteBytesToFile(bytes.data(), bytes.size(), path.c_str()));
}

size_t FinishedLines(const std::string& events)
{
    size_t lines = 0;
    size_t start = 0;
    for (size_t feed = events.find('\n'); feed != std::string::npos; feed = events.find('\n', start))
    {
        lines += feed != start ? 1 : 0;
        start = feed + 1;
    }
    return lines;
}
} // namespace cloudarchivefuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetCurrentThreadAsMain();
    InitializeMemory();
    fuzzlog::DropEngineLog();
    CreateFileSystemRoot();
    FileSystemRootInstance()->AcquireMemoryFileSystem();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace cloudarchivefuzz;
    Input input;
    if (!Split(data, size, input))
        return 0;
    const std::string folder = std::string(kArchive) + "/" + input.name;
    Check(CreateDirectoryRecursive(folder.c_str()));
    WriteFile(folder + "/e", input.events);
    WriteFile(folder + "/s", input.header);
    WriteFile(folder + "/g", input.group);

    std::vector<char> buffer(input.bufferSize);
    const SessionContainer::ReadBuffer readBuffer{buffer.data(), buffer.size()};
    SessionContainer container;
    container.Init(nullptr, 0, kArchive);
    Check(container.Load(input.name.c_str(), readBuffer));
    const size_t expectedRecords = input.bufferSize != 0 ? FinishedLines(input.events) : 0;
    Check(container.GetRecords().size() == expectedRecords);
    for (const CloudEventRecord* record : container.GetRecords())
        Check(std::memchr(record->text.data(), '\n', record->text.size()) == nullptr);
    Check(std::string(container.GetHeader().data(), container.GetHeader().size()) == input.header);
    Check(std::string(container.GetGroupKey().data(), container.GetGroupKey().size()) == input.group);

    if (expectedRecords != 0)
    {
        container.dirty = true;
        Check(container.SaveEvents());
        SessionContainer reloaded;
        reloaded.Init(nullptr, 0, kArchive);
        std::vector<char> wide(2048);
        Check(reloaded.Load(input.name.c_str(), SessionContainer::ReadBuffer{wide.data(), wide.size()}));
        Check(reloaded.GetRecords().size() == expectedRecords);
        for (size_t i = 0; i < expectedRecords; i++)
        {
            const CloudEventRecord& before = *container.GetRecords()[i];
            const CloudEventRecord& after = *reloaded.GetRecords()[i];
            Check(before.flags == after.flags && before.text == after.text);
        }
    }
    Check(container.DeleteFolder(input.name.c_str()));
    return 0;
}
