#include "Runtime/Shaders/DynamicPropertySheet.h"

#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"

namespace dynamicpropertysheetdetail
{
constexpr int kPendingKindCount = 3;

// Moves count entries from `from` to the higher position `to`, last entry first, so that an
// overlapping block is read before it is overwritten.
template <class T> void MoveBlockUp(T* entries, int32_t from, int32_t to, int32_t count)
{
    for (int32_t i = count - 1; i >= 0; --i)
        entries[to + i] = entries[from + i];
}
} // namespace dynamicpropertysheetdetail

bool DynamicPropertySheet::QueueAddition(ShaderPropertyType kind, int32_t name, const float* value)
{
    if (kind != kShaderPropFloat && kind != kShaderPropVector && kind != kShaderPropMatrix)
        return false;
    const size_t byteSize = ElementBytes(kind);
    const size_t offset = m_Values.size();
    if (offset + byteSize > size_t(kOffsetMask) + 1)
    {
        ErrorString("ShaderPropertySheet: the property values exceed the sheet's addressable size");
        return false;
    }
    if (!OwnStorage() || !m_Values.resize(offset + byteSize))
        return false;
    if (!m_Pending.push_back(PendingAddition{kind, name, uint32_t(offset)}))
    {
        m_Values.resize(offset);
        return false;
    }
    std::memcpy(m_Values.data() + offset, value, byteSize);
    return true;
}

void DynamicPropertySheet::CommitPendingAdditions()
{
    using namespace dynamicpropertysheetdetail;
    const int32_t pendingCount = int32_t(m_Pending.size());
    if (pendingCount == 0)
        return;
    int32_t counts[kPendingKindCount] = {};
    for (const PendingAddition& addition : m_Pending)
        ++counts[addition.kind];

    const int32_t oldTotal = m_RangeBegin[kShaderPropertyTypeCount];
    const int32_t newTotal = oldTotal + pendingCount;
    if (!OwnStorage() || !m_Names.resize(size_t(newTotal)) || !m_Descriptors.resize(size_t(newTotal)))
    {
        // Nothing has moved yet: the sheet stays as it was, the additions stay queued.
        m_Names.resize(size_t(oldTotal));
        m_Descriptors.resize(size_t(oldTotal));
        return;
    }

    int32_t newStart[kShaderPropertyTypeCount] = {};
    int32_t insertAt[kPendingKindCount] = {};
    int lastWalked = 0;
    int32_t position = 0;
    for (int kind = 0; kind < kShaderPropertyTypeCount && position < newTotal; ++kind)
    {
        lastWalked = kind;
        newStart[kind] = position;
        position += m_RangeBegin[kind + 1] - m_RangeBegin[kind];
        if (kind < kPendingKindCount)
        {
            insertAt[kind] = position;
            position += counts[kind];
        }
    }

    for (int kind = lastWalked; kind >= 1; --kind)
    {
        const int32_t oldStart = m_RangeBegin[kind];
        const int32_t size = m_RangeBegin[kind + 1] - oldStart;
        if (size == 0 || newStart[kind] == oldStart)
            continue;
        MoveBlockUp(m_Names.data(), oldStart, newStart[kind], size);
        MoveBlockUp(m_Descriptors.data(), oldStart, newStart[kind], size);
    }

    m_RangeBegin[1] += counts[0];
    m_RangeBegin[2] += counts[0] + counts[1];
    for (int boundary = 3; boundary <= kShaderPropertyTypeCount; ++boundary)
        m_RangeBegin[boundary] += pendingCount;

    for (const PendingAddition& addition : m_Pending)
    {
        const int32_t slot = insertAt[addition.kind]++;
        m_Names[size_t(slot)] = addition.name;
        m_Descriptors[size_t(slot)] = addition.descriptor;
    }
    m_Pending.clear();
    RebuildIndex();
}
