#include "Runtime/CloudServices/tests/CloudStoreTestSupport.h"

#include <algorithm>
#include <filesystem>

namespace cloudstoretest
{
std::atomic<uint32_t> g_Now{1700000000};

uint32_t TestNow()
{
    return g_Now.load();
}

void RecordingListener::OnSessionOpened(SessionContainer& container)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Opened.emplace_back(container.GetFolderName().c_str());
}

void RecordingListener::OnSessionClosed(SessionContainer& container)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Closed.emplace_back(container.GetFolderName().c_str());
    if (hold)
        container.dispatching = true;
}

std::vector<std::string> RecordingListener::Opened()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Opened;
}

std::vector<std::string> RecordingListener::Closed()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Closed;
}

SessionStoreTest::SessionStoreTest() : m_ArchiveFolder(m_Folder / "ArchivedEvents")
{
    filesystemtest::MakeFolder(m_ArchiveFolder);
    m_Scheduler.Start();
    m_Store.SetTimeSource(TestNow);
    m_Store.Init(m_ArchiveFolder.c_str(), &m_Scheduler);
    m_Store.SetListener(&m_Listener);
}

SessionStoreTest::~SessionStoreTest()
{
    m_Store.Stop();
    m_Scheduler.Stop();
    m_Store.Shutdown();
}

namespace
{
void SignalJob(void* promise)
{
    static_cast<std::promise<void>*>(promise)->set_value();
}
} // namespace

void SessionStoreTest::Drain()
{
    std::promise<void> done;
    std::future<void> ran = done.get_future();
    ASSERT_TRUE(m_Scheduler.Schedule(SignalJob, &done));
    ran.wait();
}

bool SessionStoreTest::Queue(const std::string& text, uint32_t flags, CloudEventKind kind, const char* target)
{
    CloudEventRecord* record = CloudEventRecord::Create();
    record->text.assign(text.c_str(), text.size());
    record->flags = flags;
    record->kind = kind;
    record->target.assign(target);
    const bool queued = m_Store.QueueEvent(*record);
    record->Release();
    return queued;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size())
    {
        const size_t feed = text.find('\n', start);
        if (feed == std::string::npos)
        {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, feed - start));
        start = feed + 1;
    }
    return lines;
}

std::vector<ArchivedSession> SessionStoreTest::Archive() const
{
    std::vector<ArchivedSession> sessions;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(m_ArchiveFolder, ignored))
    {
        ArchivedSession session;
        session.name = entry.path().filename().string();
        const std::string folder = entry.path().string();
        session.lines = SplitLines(filesystemtest::ReadFileBytes(folder + "/e"));
        session.header = filesystemtest::ReadFileBytes(folder + "/s");
        session.hasGroup = filesystemtest::PathIsThere(folder + "/g");
        session.group = filesystemtest::ReadFileBytes(folder + "/g");
        sessions.push_back(session);
    }
    std::sort(sessions.begin(), sessions.end(),
              [](const ArchivedSession& a, const ArchivedSession& b) { return a.name < b.name; });
    return sessions;
}
} // namespace cloudstoretest
