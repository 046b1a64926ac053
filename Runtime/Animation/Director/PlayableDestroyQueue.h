#pragma once
#include <mutex>

#include "Runtime/Core/Containers/DynamicArray.h"

class Playable;

// Nodes destroyed while a director stage may still be walking them wait here until the next stage
// begins; then they are deleted. Any thread may queue.
class PlayableDestroyQueue
{
public:
    PlayableDestroyQueue() = default;
    PlayableDestroyQueue(const PlayableDestroyQueue&) = delete;
    PlayableDestroyQueue& operator=(const PlayableDestroyQueue&) = delete;

    void Enqueue(Playable* node);
    // Releases and deletes every queued node, the ones queued meanwhile too (an "OnDestroy" may queue).
    void DeleteQueued();
    bool IsEmpty() const;

private:
    mutable std::mutex m_Mutex;
    dynamic_array<Playable*> m_Queued{kMemDirector};
};
