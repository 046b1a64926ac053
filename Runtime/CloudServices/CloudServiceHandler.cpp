#include "Runtime/CloudServices/CloudServiceHandler.h"

#include "Runtime/Core/Allocator/MemoryManager.h"

#include "Runtime/CloudServices/CloudWebServicesManager.h"
#include "Runtime/CloudServices/ICloudServiceHandlerListener.h"
#include "Runtime/CloudServices/WebFileDownloader.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Files/FileUtilities.h"

namespace TessalyEngine::CloudWebService
{
const char* CloudServiceTypeName(CloudServiceType type)
{
    static const char* const kNames[kCloudServiceTypeCount] = {"UnknownType", "Analytics", "Editor"};
    return type >= 0 && type < kCloudServiceTypeCount ? kNames[type] : "";
}

struct CloudServiceHandler::ReadJobData
{
    CloudServiceHandler* handler;
    EngineString fileName;
};

CloudServiceHandler::CloudServiceHandler(CloudWebServicesManager& manager, CloudServiceType type)
    : m_Manager(manager), m_Type(type), m_TypeName(CloudServiceTypeName(type))
{
}

CloudServiceHandler::~CloudServiceHandler()
{
    Shutdown();
}

void CloudServiceHandler::Release()
{
    if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    Shutdown();
    m_Manager.RemoveHandler(*this);
    // Allocated by the manager under the cloud services' label.
    this->~CloudServiceHandler();
    FreeWithLabel(this, kMemCloudService);
}

EngineString CloudServiceHandler::PathOf(const char* fileName) const
{
    return EngineString(FormatToString("%s/%s", m_ServiceFolder.c_str(), fileName));
}

bool CloudServiceHandler::Initialize(const char* key, uint32_t resetFlags)
{
    if (m_Initialized.load())
        return false;
    m_Key = key;
    EngineString base = GetPersistentDataPath();
    if (base.empty())
        base = GetTemporaryCachePath();
    m_ServiceFolder =
        EngineString(FormatToString("%s%c%s%c%s%c%s", base.c_str(), '/', "Tessaly", '/', key, '/', m_TypeName.c_str()));
    m_ArchiveFolder = PathOf("ArchivedEvents");
    if ((resetFlags & kResetServiceFolder) != 0)
        DeletePath(m_ServiceFolder.c_str(), true);
    if ((resetFlags & kResetArchive) != 0)
        DeletePath(m_ArchiveFolder.c_str(), true);
    // A folder that cannot be made is not reported: the archive's saves then fail quietly.
    CreateDirectoryRecursive(m_ArchiveFolder.c_str());
    m_Scheduler.Start();
    m_ReadBuffer = std::make_unique<char[]>(kReadBufferSize);
    m_Store.Init(m_ArchiveFolder.c_str(), &m_Scheduler);
    m_Dispatcher.Init(m_ArchiveFolder.c_str(), m_ReadBuffer.get(), kReadBufferSize, &m_Scheduler);
    m_Store.SetListener(&m_Dispatcher);
    m_Manager.AddToUpdateList(*this);
    m_Initialized.store(true);
    return true;
}

bool CloudServiceHandler::Shutdown()
{
    if (!m_Initialized.exchange(false))
        return false;
    m_Manager.RemoveFromUpdateList(*this);
    m_Store.Shutdown();
    m_Dispatcher.Shutdown();
    // Waits for the queued jobs, which may still save their containers, before their buffer goes.
    m_Scheduler.Stop();
    m_ReadBuffer.reset();
    m_Downloads.clear();
    return true;
}

bool CloudServiceHandler::Update()
{
    if (!m_Initialized.load() || m_Type == kCloudServiceEditor)
        return true;
    ProcessDownloads();
    m_Store.Tick();
    m_Dispatcher.Tick();
    return false;
}

void CloudServiceHandler::ProcessDownloads()
{
    if (m_Downloads.empty())
        return;
    WebFileDownloader& downloader = *m_Downloads.front();
    WWWRestClient& client = downloader.GetClient();
    client.Update();
    if (!downloader.IsDone())
        return;
    bool changed = true;
    if (const EngineString* etag = client.GetResponseHeader("ETag"))
    {
        downloader.m_ETag = *etag;
        if (const EngineString* sent = client.GetRequestHeader("If-None-Match"))
            changed = *sent != *etag;
    }
    if (m_Listener != nullptr)
        m_Listener->OnFileDownloaded(downloader.m_FileName, downloader.m_ETag, changed, client.GetResponseCode());
    m_Downloads.erase(m_Downloads.begin());
    if (!m_Downloads.empty())
        m_Downloads.front()->GetClient().Get();
}

bool CloudServiceHandler::StartSession(const EngineString& header, int32_t maximumPerContainer,
                                       int32_t timeLimitSeconds)
{
    return m_Store.Start(header, maximumPerContainer, timeLimitSeconds);
}

bool CloudServiceHandler::PauseSession(bool flush)
{
    return m_Store.Pause(flush);
}

bool CloudServiceHandler::StopSession()
{
    return m_Store.Stop();
}

bool CloudServiceHandler::QueueEvent(CloudEventRecord& record)
{
    return m_Store.QueueEvent(record);
}

bool CloudServiceHandler::SetDispatchConfig(const CloudDispatchConfig& config, const WWWRestHeaderMap& headers)
{
    m_DispatchConfig = config;
    m_Client.ReplaceRequestHeaders(headers);
    return m_Dispatcher.Start(&m_DispatchConfig);
}

bool CloudServiceHandler::StopDispatch()
{
    return m_Dispatcher.Stop();
}

void CloudServiceHandler::ResetDispatchRetry()
{
    m_Dispatcher.ResetRetry();
}

bool CloudServiceHandler::Flush()
{
    if (!m_Initialized.load())
        return false;
    m_Dispatcher.Kick();
    return m_Store.Flush();
}

bool CloudServiceHandler::DownloadFile(const char* url, const char* fileName, const WWWRestHeaderMap* headers)
{
    if (!m_Initialized.load())
        return false;
    auto downloader = std::make_unique<WebFileDownloader>();
    WWWRestClient& client = downloader->GetClient();
    client.SetUrl(url);
    client.SetDownloader(downloader.get());
    downloader->m_FileName = fileName;
    if (!downloader->SetFilePath(PathOf(fileName).c_str()))
        return false;
    if (headers != nullptr)
        client.ReplaceRequestHeaders(*headers);
    m_Downloads.push_back(std::move(downloader));
    if (m_Downloads.size() == 1)
        client.Get();
    return true;
}

bool CloudServiceHandler::WriteFile(const char* fileName, const void* bytes, size_t length)
{
    if (!m_Initialized.load())
        return false;
    RestFileDownloader writer;
    if (!writer.SetFilePath(PathOf(fileName).c_str()))
        return false;
    const size_t written = length == 0 ? 0 : writer.OnData(bytes, length);
    if (written != length)
    {
        writer.OnFailure();
        return false;
    }
    writer.OnSuccess();
    return !writer.HasFailed();
}

bool CloudServiceHandler::ReadFile(const char* fileName, EngineString& text)
{
    if (!m_Initialized.load())
        return false;
    EngineString content;
    if (!ReadTextFile(content, PathOf(fileName).c_str()) || content.empty())
        return false;
    text = std::move(content);
    return true;
}

void CloudServiceHandler::ReadFileJob(void* data)
{
    std::unique_ptr<ReadJobData> job(static_cast<ReadJobData*>(data));
    CloudServiceHandler& handler = *job->handler;
    if (!handler.m_Initialized.load())
        return;
    EngineString content;
    const bool read = handler.ReadFile(job->fileName.c_str(), content);
    if (handler.m_Listener != nullptr)
        handler.m_Listener->OnFileRead(job->fileName, content, read);
}

bool CloudServiceHandler::ReadFileAsync(const char* fileName)
{
    if (!m_Initialized.load())
        return false;
    auto job = std::make_unique<ReadJobData>(ReadJobData{this, EngineString(fileName)});
    if (!m_Scheduler.Schedule(&ReadFileJob, job.get()))
        return false;
    job.release();
    return true;
}
} // namespace TessalyEngine::CloudWebService
