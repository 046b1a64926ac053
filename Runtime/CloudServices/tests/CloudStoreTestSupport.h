#pragma once
#include <atomic>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "Runtime/CloudServices/CloudEventRecord.h"
#include "Runtime/CloudServices/CloudJobScheduler.h"
#include "Runtime/CloudServices/IDataProducerListener.h"
#include "Runtime/CloudServices/SessionContainer.h"
#include "Runtime/CloudServices/SessionEventStore.h"
#include "Runtime/Files/tests/support/FileSystemTestSupport.h"

namespace cloudstoretest
{
using namespace TessalyEngine::CloudWebService;

// The clock every store under test reads.
extern std::atomic<uint32_t> g_Now;
uint32_t TestNow();

// The dispatcher's side: what it was told, on the worker thread. With hold set it takes every closed
// container, as the dispatcher does while it sends one.
class RecordingListener : public IDataProducerListener
{
public:
    void OnSessionOpened(SessionContainer& container) override;
    void OnSessionClosed(SessionContainer& container) override;

    std::vector<std::string> Opened();
    std::vector<std::string> Closed();

    bool hold = false;

private:
    std::mutex m_Mutex;
    std::vector<std::string> m_Opened;
    std::vector<std::string> m_Closed;
};

struct ArchivedSession
{
    std::string name;
    std::vector<std::string> lines;
    std::string header;
    bool hasGroup = false;
    std::string group;
};

// A store on a started scheduler over an archive folder in a temporary folder, on the test clock.
class SessionStoreTest : public filesystemtest::FileSystemRootTest
{
protected:
    SessionStoreTest();
    ~SessionStoreTest() override;

    // Returns once every job scheduled so far has run.
    void Drain();
    // A queued record of the given text, flags and kind; the test's own reference is dropped.
    bool Queue(const std::string& text, uint32_t flags = 0, CloudEventKind kind = kCloudEventDefault,
               const char* target = "");
    // Session folders by name (which sorts them by id within one second).
    std::vector<ArchivedSession> Archive() const;

    std::string m_ArchiveFolder;
    CloudJobScheduler m_Scheduler;
    SessionEventStore m_Store;
    RecordingListener m_Listener;
    EngineString m_Header{"{\"appid\":\"test\"}"};
};

// Splits at line feeds; a last piece without one is returned as its own line.
std::vector<std::string> SplitLines(const std::string& text);
} // namespace cloudstoretest
