// 10,000 event records of a session archived into its folder by the session container (the lines of
// "e" built from the records, "s" written beside it), against one plain write() of the same lines
// into a file of the same folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "Runtime/CloudServices/CloudEventRecord.h"
#include "Runtime/CloudServices/SessionContainer.h"
#include "Runtime/Files/FileSystemRoot.h"

namespace archivebench
{
using namespace TessalyEngine::CloudWebService;

constexpr int kRecords = 10000;

// A folder of its own below the system's temporary folder, removed afterwards; the file-system
// root stands while it lives.
class ArchiveFolder
{
public:
    ArchiveFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessaly-archive-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            m_Path = pattern;
        if (FileSystemRootInstance() == nullptr)
        {
            CreateFileSystemRoot();
            m_OwnsRoot = true;
        }
    }
    ~ArchiveFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
        if (m_OwnsRoot)
            DestroyFileSystemRoot();
    }
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
    bool m_OwnsRoot = false;
};

std::string EventText(int i)
{
    return "{\"type\":\"analytics.custom.v1\",\"msg\":{\"ts\":" + std::to_string(1700000000000ull + i) +
           ",\"name\":\"level_complete\",\"level\":" + std::to_string(i % 40) + "}}";
}

void FillContainer(SessionContainer& container)
{
    container.SetHeader(EngineString("{\"appid\":\"bench\",\"platform\":\"iOS\"}"));
    for (int i = 0; i < kRecords; i++)
    {
        CloudEventRecord* record = CloudEventRecord::Create();
        const std::string text = EventText(i);
        record->text.assign(text.c_str(), text.size());
        record->flags = i % 10 == 0 ? 4u : 0u;
        container.AddRecord(*record);
        record->Release();
    }
}

void BM_ArchiveSession(benchmark::State& state)
{
    ArchiveFolder folder;
    SessionContainer container;
    container.Init(nullptr, 0, folder.Path().c_str());
    FillContainer(container);
    for (auto _ : state)
    {
        container.dirty = true;
        if (!container.Save())
        {
            state.SkipWithError("the session could not be saved");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ArchiveSession)->Unit(benchmark::kMicrosecond);

void BM_PlainWriteOfTheLines(benchmark::State& state)
{
    ArchiveFolder folder;
    SessionContainer container;
    container.Init(nullptr, 0, folder.Path().c_str());
    FillContainer(container);
    EngineString lines;
    for (const CloudEventRecord* record : container.GetRecords())
        AppendArchiveLine(lines, *record);
    const std::string path = folder.Path() + "/e";
    for (auto _ : state)
    {
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const ssize_t written = write(file, lines.data(), lines.size());
        close(file);
        if (written != static_cast<ssize_t>(lines.size()))
        {
            state.SkipWithError("the lines could not be written");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_PlainWriteOfTheLines)->Unit(benchmark::kMicrosecond);
} // namespace archivebench
