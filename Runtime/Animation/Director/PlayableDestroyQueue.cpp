#include "Runtime/Animation/Director/PlayableDestroyQueue.h"

#include "Runtime/Animation/Director/Playable.h"

void PlayableDestroyQueue::Enqueue(Playable* node)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Queued.push_back(node);
}

void PlayableDestroyQueue::DeleteQueued()
{
    for (;;)
    {
        Playable* node;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_Queued.empty())
                return;
            node = m_Queued.back();
            m_Queued.resize(m_Queued.size() - 1);
        }
        node->ReleaseResources();
        Playable::Delete(node);
    }
}

bool PlayableDestroyQueue::IsEmpty() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Queued.empty();
}
