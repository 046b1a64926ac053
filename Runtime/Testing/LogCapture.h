#pragma once
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// Test helper: collects every report that reaches the log listeners, from any thread, while alive.
class LogCapture
{
public:
    struct Entry
    {
        std::string message;
        std::string stackTrace;
        int logType;
        bool isMainThread;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> Entries() const;
    // Number of captured messages that contain the text.
    int Count(std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    void Clear();

private:
    static void OnLog(void* self, const std::string& message, const std::string& stackTrace, int logType,
                      bool isMainThread);

    mutable std::mutex m_Mutex;
    std::vector<Entry> m_Entries;
};
