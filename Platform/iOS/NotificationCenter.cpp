#include "Platform/iOS/NotificationCenter.h"

#include <algorithm>

namespace ios
{
NotificationCenter& NotificationCenter::Default()
{
    static NotificationCenter* center = new NotificationCenter();
    return *center;
}

int NotificationCenter::AddObserver(const std::string& name, Observer observer)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const int token = m_NextToken++;
    m_Entries.push_back({token, name, std::move(observer)});
    return token;
}

void NotificationCenter::RemoveObserver(int token)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Entries.erase(
        std::remove_if(m_Entries.begin(), m_Entries.end(), [token](const Entry& e) { return e.token == token; }),
        m_Entries.end());
}

void NotificationCenter::Post(const Notification& notification)
{
    // Observers run unlocked so that they may add or remove observers.
    std::vector<Observer> observers;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const Entry& entry : m_Entries)
        {
            if (entry.name == notification.name)
                observers.push_back(entry.observer);
        }
    }
    for (const Observer& observer : observers)
        observer(notification);
}
} // namespace ios
