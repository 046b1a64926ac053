#pragma once
#include <cstdint>
#include <functional>
#include <set>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/LabelledStlAllocator.h"

// The instance ids of the enabled GUI elements. Enabling and disabling only queue the change; the GUI
// layer's draw applies the queue, so elements toggled while a camera draws wait for the next draw.
// One global, made and destroyed by the GUI layer class's hooks. Main thread only.
class GUIElementRegistry
{
public:
    using IdSet = std::set<int32_t, std::less<int32_t>, LabelledStlAllocator<int32_t, kMemPoolAlloc>>;

    struct PendingChange
    {
        uint32_t add; // 1 add, 0 remove
        int32_t instanceID;
    };

    // Null outside the GUI layer class's lifetime.
    static GUIElementRegistry* Instance();
    static void Create();
    static void Destroy();

    void QueueAdd(int32_t instanceID) { m_Pending.push_back(PendingChange{1, instanceID}); }
    void QueueRemove(int32_t instanceID) { m_Pending.push_back(PendingChange{0, instanceID}); }
    // In call order; an id already there is not added twice, an absent one not removed.
    void ApplyPendingChanges();

    const IdSet& GetElements() const { return m_Elements; }
    const dynamic_array<PendingChange>& GetPendingChanges() const { return m_Pending; }

private:
    IdSet m_Elements;
    dynamic_array<PendingChange> m_Pending;
};
