// Blocks of an archived session posted by the data dispatcher through the REST client, the WWW object
// and the shell's connections to the loopback server, against a plain libcurl loop posting the same
// bodies with the same headers to the same server.
#include <benchmark/benchmark.h>

#include <curl/curl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Services/TessalyWWWConnectionDelegate.h"
#include "Platform/iOS/Services/tests/support/LoopbackHTTPServer.h"
#include "Runtime/CloudServices/CloudDispatchConfig.h"
#include "Runtime/CloudServices/CloudJobScheduler.h"
#include "Runtime/CloudServices/DataDispatcher.h"
#include "Runtime/CloudServices/WWWRestClient.h"
#include "Runtime/Files/FileSystemRoot.h"

namespace dispatcherbench
{
using namespace TessalyEngine::CloudWebService;

constexpr int kRecords = 100;
constexpr int kRecordsPerBlock = 10;
constexpr int kBlocks = kRecords / kRecordsPerBlock;

std::string EventLine(int i)
{
    return "{\"type\":\"analytics.custom.v1\",\"msg\":{\"ts\":" + std::to_string(1700000000000ull + i) +
           ",\"name\":\"level_complete\",\"level\":" + std::to_string(i % 40) + "}}\n";
}

LoopbackHTTPServer::Response Accepted()
{
    return LoopbackHTTPServer::Response();
}

// A temporary archive folder and the file-system root while it lives.
class ArchiveFolder
{
public:
    ArchiveFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessaly-dispatch-bench-XXXXXX").string();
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

    // A closed session of kRecords lines, named after the current second and the counter. It is
    // written beside the archive and moved in whole, as the running dispatcher may scan at any time.
    std::string WriteSession(uint32_t counter) const
    {
        const uint64_t id = uint64_t(CloudSystemTimeSeconds()) * 100000 + counter % 100000;
        const std::string name = std::to_string(id) + ".00000000";
        const std::string staging = m_Path + "-staging";
        std::filesystem::create_directory(staging);
        std::string lines;
        for (int i = 0; i < kRecords; i++)
            lines += EventLine(i);
        WriteFile(staging + "/e", lines);
        WriteFile(staging + "/s", "{\"appid\":\"bench\",\"platform\":\"iOS\"}");
        const std::string folder = m_Path + "/" + name;
        std::filesystem::rename(staging, folder);
        return folder;
    }

private:
    static void WriteFile(const std::string& path, const std::string& bytes)
    {
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }

    std::string m_Path;
    bool m_OwnsRoot = false;
};

void BM_DispatcherPostsBlocks(benchmark::State& state)
{
    RegisterShellWWWConnections();
    LoopbackHTTPServer server;
    server.Script("/v1/events", {Accepted()});
    ArchiveFolder archive;
    CloudJobScheduler scheduler;
    scheduler.Start();
    WWWRestClient client;
    CloudDispatchConfig config;
    config.firstEndpoint = server.URL("/v1/events").c_str();
    config.secondEndpoint = server.URL("/v1/events/nd").c_str();
    config.maxRecordsPerRequest = kRecordsPerBlock;
    config.maxContinuousRequests = 0;
    char buffer[4096];
    DataDispatcher dispatcher(client);
    dispatcher.Init(archive.Path().c_str(), buffer, sizeof(buffer), &scheduler);
    dispatcher.Start(&config);
    uint32_t counter = 0;
    for (auto _ : state)
    {
        const std::string folder = archive.WriteSession(++counter);
        dispatcher.Kick();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::filesystem::exists(folder) || !dispatcher.IsIdle())
        {
            dispatcher.Tick();
            std::this_thread::yield();
            if (std::chrono::steady_clock::now() > deadline)
            {
                state.SkipWithError("the session was not delivered");
                break;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kBlocks);
    dispatcher.Stop();
    scheduler.Stop();
    dispatcher.Shutdown();
    client.Reset();
    SetWWWConnectionService(nullptr);
}
BENCHMARK(BM_DispatcherPostsBlocks)->Unit(benchmark::kMillisecond)->UseRealTime();

size_t Discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

void BM_CurlPostsTheSameBodies(benchmark::State& state)
{
    LoopbackHTTPServer server;
    server.Script("/v1/events", {Accepted()});
    std::vector<std::string> bodies;
    for (int block = 0; block < kBlocks; block++)
    {
        std::string body = "{\"header\":{\"appid\":\"bench\",\"platform\":\"iOS\"},\"events\":[";
        for (int i = 0; i < kRecordsPerBlock; i++)
        {
            std::string line = EventLine(block * kRecordsPerBlock + i);
            line.pop_back();
            body += (i != 0 ? "," : "") + line;
        }
        bodies.push_back(body + "]}");
    }
    const std::string url = server.URL("/v1/events");
    CURL* curl = curl_easy_init();
    for (auto _ : state)
    {
        for (const std::string& body : bodies)
        {
            curl_slist* headers = nullptr;
            headers = curl_slist_append(headers, "Content-Type: application/json");
            headers = curl_slist_append(headers, "event_count: 10");
            headers = curl_slist_append(headers, "data_block_id: 00000000000000000000000000000000");
            headers = curl_slist_append(headers, "data_retry_count: 1");
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
            const CURLcode result = curl_easy_perform(curl);
            curl_slist_free_all(headers);
            if (result != CURLE_OK)
            {
                state.SkipWithError("a post failed");
                break;
            }
        }
    }
    curl_easy_cleanup(curl);
    state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(BM_CurlPostsTheSameBodies)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace dispatcherbench
