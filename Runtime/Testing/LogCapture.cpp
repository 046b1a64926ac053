#include "Runtime/Testing/LogCapture.h"

#include "Runtime/Core/Containers/EngineCallbacks.h"

LogCapture::LogCapture()
{
    EngineCallbacks::Get().logMessage.Register(nullptr, &LogCapture::OnLog, this);
}

LogCapture::~LogCapture()
{
    EngineCallbacks::Get().logMessage.Unregister(&LogCapture::OnLog, this);
}

std::vector<LogCapture::Entry> LogCapture::Entries() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Entries;
}

int LogCapture::Count(std::string_view text) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    int count = 0;
    for (const Entry& entry : m_Entries)
    {
        if (entry.message.find(text) != std::string::npos)
            count++;
    }
    return count;
}

void LogCapture::Clear()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Entries.clear();
}

void LogCapture::OnLog(void* self, const std::string& message, const std::string& stackTrace, int logType,
                       bool isMainThread)
{
    LogCapture* capture = static_cast<LogCapture*>(self);
    std::lock_guard<std::mutex> lock(capture->m_Mutex);
    capture->m_Entries.push_back(Entry{message, stackTrace, logType, isMainThread});
}
