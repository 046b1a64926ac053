#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace ios
{
struct Notification
{
    std::string name;
    const void* object = nullptr;
    std::map<std::string, std::string> userInfo;
};

// Delivers posted notifications to the observers of their name, synchronously on the posting thread.
class NotificationCenter
{
public:
    using Observer = std::function<void(const Notification&)>;

    static NotificationCenter& Default();

    // Answers a token for RemoveObserver.
    int AddObserver(const std::string& name, Observer observer);
    void RemoveObserver(int token);
    void Post(const Notification& notification);

private:
    struct Entry
    {
        int token;
        std::string name;
        Observer observer;
    };

    std::mutex m_Mutex;
    std::vector<Entry> m_Entries;
    int m_NextToken = 1;
};
} // namespace ios
