#include "Runtime/CloudServices/DataDispatcher.h"

#include <cstdio>
#include <cstring>

#include "Runtime/CloudServices/CloudDispatchConfig.h"
#include "Runtime/CloudServices/CloudEventRecord.h"
#include "Runtime/CloudServices/ICloudJobScheduler.h"
#include "Runtime/CloudServices/IRestClient.h"
#include "Runtime/CloudServices/SessionEventStore.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Core/Utilities/NumberParsing.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Core/Utilities/SpookyHash.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Files/HexText.h"

namespace TessalyEngine::CloudWebService
{
namespace
{
constexpr uint32_t kDefaultRetrySeconds = 60;
constexpr uint32_t kFoldersOnly = kEnumerationSkipHiddenFiles | kEnumerationSkipVisibleFiles;

// Answers of the service's client errors are final, but for a timed-out request and a request
// refused for its rate, which are worth sending again like a server error.
bool IsFinalClientError(int32_t code)
{
    return code >= 400 && code <= 499 && code != 408 && code != 429;
}

void AppendNumber(EngineString& out, uint64_t value)
{
    out.append(UInt64ToString(value).c_str());
}

// A JSON string of arbitrary bytes: quotes, backslashes and control bytes escaped.
void AppendJsonString(EngineString& out, const EngineString& text)
{
    out.push_back('"');
    for (char c : text)
    {
        if (c == '"' || c == '\\')
        {
            out.push_back('\\');
            out.push_back(c);
        }
        else if (static_cast<unsigned char>(c) < 0x20)
        {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
            out.append(escaped);
        }
        else
            out.push_back(c);
    }
    out.push_back('"');
}

void AppendKey(EngineString& out, const EngineString& name)
{
    out.push_back('"');
    out.append(name);
    out.append("\":");
}

std::vector<EngineString> ListSessionFolders(const EngineString& archiveFolder)
{
    std::vector<EngineString> names;
    FileSystemRoot* root = FileSystemRootInstance();
    if (root == nullptr)
        return names;
    dynamic_array<FileEnumerationRecord> records(kMemDynamicArray);
    root->Enumerate(MakeAbsolutePath(archiveFolder.c_str()).c_str(), records, false, kFoldersOnly);
    for (const FileEnumerationRecord& record : records)
        names.push_back(GetPathLastComponent(EngineString(record.path)));
    return names;
}
} // namespace

DataDispatcher::DataDispatcher(IRestClient& client) : m_Client(client)
{
    m_Downloader.SetListener(this);
}

bool DataDispatcher::Init(const char* archiveFolder, char* buffer, size_t bufferSize, ICloudJobScheduler* scheduler)
{
    if (m_State.load() != kNotInitialized)
        return false;
    m_ArchiveFolder.assign(archiveFolder);
    m_ReadBuffer = SessionContainer::ReadBuffer{buffer, bufferSize};
    m_Scheduler = scheduler;
    m_Current.store(nullptr);
    m_Reading.Init(nullptr, 0, archiveFolder);
    m_OpenSessionName.clear();
    m_Client.SetDownloader(&m_Downloader);
    m_State.store(kStopped);
    return true;
}

bool DataDispatcher::Start(const CloudDispatchConfig* config)
{
    const uint32_t state = m_State.load();
    if (state == kNotInitialized)
        return false;
    if (state == kRunning)
        return true;
    m_Config = config;
    m_Client.SetRequestHeader("Accept", "*/*");
    m_Client.SetRequestHeader("Content-Type", "application/json");
    m_State.store(kRunning);
    if (m_Current.load() == nullptr)
        m_Scheduler->Schedule(DispatchLoopJob, this);
    return true;
}

bool DataDispatcher::Stop()
{
    if (m_State.load() != kRunning)
        return false;
    m_State.store(kStopped);
    return true;
}

bool DataDispatcher::Shutdown()
{
    if (m_State.load() == kNotInitialized)
        return false;
    m_State.store(kNotInitialized);
    m_Scheduler = nullptr;
    return true;
}

void DataDispatcher::Kick()
{
    if (m_State.load() != kNotInitialized)
        m_Scheduler->Schedule(DispatchLoopJob, this);
}

uint32_t DataDispatcher::RetryInterval(size_t index) const
{
    if (m_Config == nullptr || m_Config->retryIntervals.empty())
        return kDefaultRetrySeconds;
    // An interval below a second would retry every frame.
    const int32_t interval = m_Config->retryIntervals[index];
    return interval < 1 ? 1u : static_cast<uint32_t>(interval);
}

void DataDispatcher::ResetRetry()
{
    m_RetryIndex = 0;
    if (m_Wait.load() != 0)
        m_Wait.store(RetryInterval(0));
}

void DataDispatcher::Tick()
{
    if (!IsRunning())
        return;
    if (m_Client.NeedsUpdate())
        m_Client.Update();
    const uint32_t wait = m_Wait.load();
    if (wait != 0 && static_cast<int32_t>(Now() - m_LastFailureTime.load()) >= static_cast<int32_t>(wait))
    {
        m_Wait.store(0);
        m_Scheduler->Schedule(RetryJob, this);
    }
}

void DataDispatcher::OnSessionOpened(SessionContainer& container)
{
    m_OpenSessionName = container.GetFolderName();
}

void DataDispatcher::OnSessionClosed(SessionContainer& container)
{
    m_OpenSessionName.clear();
    if (m_Idle.load())
        TakeContainer(container);
}

void DataDispatcher::OnDownloadDone(RestDownloader& downloader)
{
    if (!IsRunning())
        return;
    const int32_t code = m_Client.GetResponseCode();
    if (downloader.HasFailed() && !IsFinalClientError(code))
    {
        if (m_Config == nullptr)
            return;
        if (m_RetryIndex + 1 < m_Config->retryIntervals.size())
            m_RetryIndex++;
        m_LastFailureTime.store(Now());
        m_Wait.store(RetryInterval(m_RetryIndex));
        return;
    }
    m_Wait.store(0);
    m_RetryIndex = 0;
    m_Scheduler->Schedule(BlockDeliveredJob, this);
}

void DataDispatcher::DispatchLoopJob(void* dispatcher)
{
    static_cast<DataDispatcher*>(dispatcher)->RunDispatchLoop();
}

void DataDispatcher::BlockDeliveredJob(void* dispatcher)
{
    static_cast<DataDispatcher*>(dispatcher)->OnBlockDelivered();
}

void DataDispatcher::RetryJob(void* dispatcher)
{
    static_cast<DataDispatcher*>(dispatcher)->RetryBlock();
}

void DataDispatcher::RunDispatchLoop()
{
    while (m_Current.load() == nullptr)
    {
        SessionContainer* found = IsRunning() ? FindNextArchivedSession() : nullptr;
        if (found == nullptr)
        {
            m_Idle.store(true);
            m_ContinuousRequests = 0;
            return;
        }
        TakeContainer(*found);
    }
}

bool DataDispatcher::IsExpired(uint32_t creationTime, uint32_t now) const
{
    const uint32_t expiry = m_Config != nullptr ? m_Config->sessionExpirySeconds : 0;
    return creationTime >= 1 && creationTime <= now && expiry != 0 && now - creationTime >= expiry;
}

void DataDispatcher::DeleteSession(SessionContainer& container, const EngineString& name)
{
    if (container.DeleteFolder(name.c_str()))
        m_DeleteFailed.erase(name);
    else
        m_DeleteFailed.insert(name);
}

SessionContainer* DataDispatcher::FindNextArchivedSession()
{
    const uint32_t now = Now();
    std::vector<EngineString> names = ListSessionFolders(m_ArchiveFolder);
    for (int pass = 0; pass < 2; pass++)
    {
        for (size_t i = 0; i < names.size(); i++)
        {
            const EngineString name = names[i];
            if (name == m_OpenSessionName)
                return nullptr;
            // The second pass meets the first's entries again: those already deleted are passed over,
            // so an expired session is counted once.
            if (!PathExists(JoinPathComponents(m_ArchiveFolder, name).c_str()))
                continue;
            if (m_DeleteFailed.count(name) != 0)
            {
                DeleteSession(m_Reading, name);
                continue;
            }
            const uint32_t creationTime = static_cast<uint32_t>(ParseUInt64(name.c_str()) / 100000);
            if (IsExpired(creationTime, now))
            {
                m_ExpiredDropped++;
                DeleteSession(m_Reading, name);
                continue;
            }
            if (!m_Reading.IsMarkedDelivered(name.c_str()) && m_Reading.Load(name.c_str(), m_ReadBuffer))
                return &m_Reading;
            DeleteSession(m_Reading, name);
        }
        if (pass == 0)
        {
            const std::vector<EngineString> again = ListSessionFolders(m_ArchiveFolder);
            names.insert(names.end(), again.begin(), again.end());
        }
    }
    return nullptr;
}

void DataDispatcher::ReleaseCurrent()
{
    if (SessionContainer* current = m_Current.exchange(nullptr))
        current->Reset();
    m_Idle.store(true);
}

bool DataDispatcher::TakeContainer(SessionContainer& container)
{
    if (!IsRunning())
        return false;
    m_Idle.store(false);
    container.inUse = true;
    container.dispatching = true;
    m_Current.store(&container);
    if (SendNextBlock() > 0)
        return true;
    // Nothing to send: the folder goes, and one that stays is not loaded again.
    const EngineString name = container.GetFolderName();
    DeleteSession(container, name);
    ReleaseCurrent();
    return false;
}

size_t DataDispatcher::SendNextBlock()
{
    SessionContainer& container = *m_Current.load();
    const std::vector<CloudEventRecord*>& records = container.GetRecords();
    size_t count = records.size();
    if (m_Config->maxRecordsPerRequest != 0 && m_Config->maxRecordsPerRequest < count)
        count = m_Config->maxRecordsPerRequest;
    m_RecordsInRequest = count;
    if (count == 0)
        return 0;
    uint32_t format = m_Config->format;
    if (!container.GetGroupKey().empty())
        format = static_cast<uint32_t>(ParseUInt64(container.GetGroupKey().c_str()));

    m_RequestBody.clear();
    const EngineString& header = container.GetHeader();
    if (format == CloudDispatchConfig::kOwnTarget)
    {
        const EngineString& key = container.GetGroupKey();
        const size_t bar = key.find('|');
        const EngineString target =
            bar != EngineString::npos && bar + 1 < key.size() ? EngineString(key.substr(bar + 1)) : key;
        m_Client.SetUrl(target.c_str());
        m_RequestBody = records[0]->text;
        m_RecordsInRequest = 1;
    }
    else if (format == CloudDispatchConfig::kJsonObject)
    {
        m_Client.SetUrl(m_Config->firstEndpoint.c_str());
        m_RequestBody.push_back('{');
        if (!header.empty())
        {
            AppendKey(m_RequestBody, m_Config->headerName);
            m_RequestBody.append(header);
            m_RequestBody.push_back(',');
        }
        AppendKey(m_RequestBody, m_Config->eventsName);
        m_RequestBody.push_back('[');
        bool first = true;
        for (size_t i = 0; i < count; i++)
        {
            if (records[i]->text.empty())
                continue;
            if (!first)
                m_RequestBody.push_back(',');
            m_RequestBody.append(records[i]->text);
            first = false;
        }
        m_RequestBody.append("]}");
    }
    else
    {
        m_Client.SetUrl(m_Config->secondEndpoint.c_str());
        if (!header.empty())
        {
            m_RequestBody.push_back('{');
            AppendKey(m_RequestBody, m_Config->commonName);
            m_RequestBody.append(header);
            m_RequestBody.append("}\n");
        }
        for (size_t i = 0; i < count; i++)
        {
            if (records[i]->text.empty())
                continue;
            m_RequestBody.append(records[i]->text);
            m_RequestBody.push_back('\n');
        }
    }
    SetBlockHeaders();

    m_ContinuousRequests++;
    if (m_Config->maxContinuousRequests != 0 && m_ContinuousRequests > m_Config->maxContinuousRequests &&
        m_Config->continuousPauseSeconds != 0)
    {
        m_LastFailureTime.store(Now());
        m_Wait.store(m_Config->continuousPauseSeconds);
        m_ContinuousRequests = 1;
    }
    else
        SendBlock();
    return m_RecordsInRequest;
}

void DataDispatcher::SetBlockHeaders()
{
    m_DataRetryCount = 0;
    m_Client.SetRequestHeader("event_count", UInt64ToString(m_RecordsInRequest).c_str());
    m_Client.SetBody(m_RequestBody.data(), m_RequestBody.size());
    uint64_t hash[2] = {0, 0};
    SpookyHash128(m_RequestBody.data(), m_RequestBody.size(), &hash[0], &hash[1]);
    uint8_t bytes[16];
    std::memcpy(bytes, hash, sizeof(bytes));
    m_Client.SetRequestHeader("data_block_id", FormatHash128Hex(bytes).c_str());
    m_Client.SetRequestHeader("expired_session_dropped", UIntToString(m_ExpiredDropped).c_str());
    m_ExpiredDropped = 0;
    const uint32_t dropped = m_Store != nullptr ? m_Store->TakeDroppedCount() : 0;
    m_Client.SetRequestHeader("dropped_event_count", UIntToString(dropped).c_str());
}

void DataDispatcher::SendBlock()
{
    m_DataRetryCount++;
    m_Client.SetRequestHeader("data_retry_count", UInt64ToString(m_DataRetryCount).c_str());
    m_Client.SetRequestHeader("continuous_request", UIntToString(m_ContinuousRequests).c_str());
    m_Client.Post();
}

void DataDispatcher::OnBlockDelivered()
{
    if (SessionContainer* current = m_Current.load())
    {
        current->RemoveFirst(m_RecordsInRequest);
        if (!IsRunning())
        {
            if (current->GetRecords().empty())
                current->DeleteFolder(current->GetFolderName().c_str());
            else
                current->SaveEvents();
            ReleaseCurrent();
            return;
        }
        if (SendNextBlock() > 0)
            return;
        if (!FinishContainer(true))
            return;
    }
    RunDispatchLoop();
}

bool DataDispatcher::FinishContainer(bool marking)
{
    SessionContainer& container = *m_Current.load();
    const EngineString name = container.GetFolderName();
    if (!container.DeleteFolder(name.c_str()) && marking)
    {
        container.MarkDelivered(name.c_str());
        SendDeleteFailedReport();
        return false;
    }
    ReleaseCurrent();
    return true;
}

void DataDispatcher::SendDeleteFailedReport()
{
    SessionContainer& container = *m_Current.load();
    m_DeleteFailed.insert(container.GetFolderName());
    const SessionDeletionResults& results = container.GetDeletionResults();
    m_RequestBody.clear();
    m_RequestBody.push_back('{');
    if (!container.GetHeader().empty())
    {
        AppendKey(m_RequestBody, m_Config->headerName);
        m_RequestBody.append(container.GetHeader());
        m_RequestBody.push_back(',');
    }
    AppendKey(m_RequestBody, m_Config->eventsName);
    m_RequestBody.append("[{\"type\":\"error\",\"name\":\"delete_failed\",\"custom_params\":{\"path\":");
    AppendJsonString(m_RequestBody, m_ArchiveFolder);
    m_RequestBody.append(",\"folder\":");
    AppendJsonString(m_RequestBody, container.GetFolderName());
    m_RequestBody.append(",\"files\":[{\"name\":\"e\",\"result\":");
    AppendNumber(m_RequestBody, results.eventsDeleted != 0);
    m_RequestBody.append(",\"locked\":");
    AppendNumber(m_RequestBody, results.eventsLocked != 0);
    m_RequestBody.append("},{\"name\":\"s\",\"result\":");
    AppendNumber(m_RequestBody, results.headerDeleted != 0);
    m_RequestBody.append(",\"locked\":");
    AppendNumber(m_RequestBody, results.headerLocked != 0);
    m_RequestBody.append("}]}}]}");
    m_RecordsInRequest = 1;
    ReleaseCurrent();
    SetBlockHeaders();
    SendBlock();
}

void DataDispatcher::RetryBlock()
{
    SessionContainer* current = m_Current.load();
    if (current == nullptr || !IsRunning())
        return;
    if (IsExpired(current->GetCreationTime(), Now()))
    {
        m_ExpiredDropped++;
        if (FinishContainer(true))
            RunDispatchLoop();
        return;
    }
    SendBlock();
}
} // namespace TessalyEngine::CloudWebService
