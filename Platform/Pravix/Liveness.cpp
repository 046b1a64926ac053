#define GC_THREADS
#include <gc/gc.h>
#include <gc/gc_inline.h>
#include <gc/gc_mark.h>

#include "Platform/Pravix/Liveness.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "Platform/Pravix/CollectorGate.h"

namespace pravix
{
class LivenessState
{
public:
    LivenessState(Class* filter, int32_t maxCount, LivenessBatchCallback callback, void* userData,
                  LivenessWorldCallback onWorldStart)
        : m_Filter(filter), m_MaxCount(std::max<int32_t>(maxCount, 1)), m_Callback(callback), m_UserData(userData),
          m_OnWorldStart(onWorldStart)
    {
        m_Batch.reserve(static_cast<size_t>(m_MaxCount));
    }

    LivenessWorldCallback OnWorldStart() const { return m_OnWorldStart; }

    // Scans a range of words (an object, a static field) for references to collected blocks.
    void ScanRange(const void* start, size_t size)
    {
        const auto* words = static_cast<void* const*>(start);
        for (size_t i = 0; i < size / sizeof(void*); i++)
            Visit(words[i]);
    }

    void Visit(void* pointer)
    {
        if (pointer == nullptr)
            return;
        void* base = GC_base(pointer);
        if (base != nullptr && m_Visited.insert(base).second)
            m_Pending.push_back(base);
    }

    void Drain()
    {
        while (!m_Pending.empty())
        {
            void* block = m_Pending.back();
            m_Pending.pop_back();
            size_t size = 0;
            const int kind = GC_get_kind_and_size(block, &size);
            Report(block, size);
            if (kind != GC_I_PTRFREE)
                ScanRange(block, size);
        }
        Flush();
    }

    void Flush()
    {
        if (!m_Batch.empty())
            m_Callback(m_Batch.data(), static_cast<int32_t>(m_Batch.size()), m_UserData);
        m_Batch.clear();
    }

private:
    // A block is a managed object when its class word names a class record.
    void Report(void* block, size_t size)
    {
        if (m_Filter == nullptr || size < 2 * sizeof(void*))
            return;
        const void* classWord = static_cast<void* const*>(block)[1];
        if (!IsClassRecord(classWord) || !static_cast<const Class*>(classWord)->HasParent(m_Filter))
            return;
        m_Batch.push_back(static_cast<Object*>(block));
        if (static_cast<int32_t>(m_Batch.size()) == m_MaxCount)
            Flush();
    }

    Class* m_Filter;
    int32_t m_MaxCount;
    LivenessBatchCallback m_Callback;
    void* m_UserData;
    LivenessWorldCallback m_OnWorldStart;
    std::unordered_set<void*> m_Visited;
    std::vector<void*> m_Pending;
    std::vector<Object*> m_Batch;
};

LivenessState* LivenessBegin(Class* filter, int32_t maxCount, LivenessBatchCallback callback, void* userData,
                             LivenessWorldCallback onWorldStop, LivenessWorldCallback onWorldStart)
{
    if (onWorldStop != nullptr)
        onWorldStop();
    // Nothing is freed while the walk holds plain addresses in memory the collector does not scan.
    {
        const CollectorGate gate;
        GC_disable();
    }
    return new LivenessState(filter, maxCount, callback, userData, onWorldStart);
}

void LivenessFromRoot(Object* root, LivenessState* state)
{
    state->Visit(root);
    state->Drain();
}

void LivenessFromStatics(LivenessState* state)
{
    auto scanStatics = [state](const Class* klass)
    {
        for (const Field& field : klass->fields)
        {
            if ((field.flags & (kFieldStatic | kFieldLiteral)) == kFieldStatic && field.staticAddress != nullptr)
                state->ScanRange(field.staticAddress, field.size);
        }
    };
    for (Image* image : LoadedImages())
    {
        for (Class* klass : image->GetClasses())
            scanStatics(klass);
    }
    for (Class* klass : GenericInstances())
        scanStatics(klass);
    state->Drain();
}

void LivenessEnd(LivenessState* state)
{
    state->Flush();
    const LivenessWorldCallback onWorldStart = state->OnWorldStart();
    delete state;
    {
        const CollectorGate gate;
        GC_enable();
    }
    if (onWorldStart != nullptr)
        onWorldStart();
}
} // namespace pravix
