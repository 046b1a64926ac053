#include "Runtime/Physics2D/Dynamics/b2TraversalStack.h"

#include <cstring>

#include "Runtime/Physics2D/Common/b2RawMemory.h"

b2TraversalStack::~b2TraversalStack()
{
    if (m_Entries != m_Inline)
        b2FreeRaw(m_Entries);
}

void b2TraversalStack::Push(int32_t id)
{
    if (m_Count == m_Capacity)
    {
        int32_t* grown = static_cast<int32_t*>(b2AllocateRaw(sizeof(int32_t) * m_Capacity * 2));
        std::memcpy(grown, m_Entries, sizeof(int32_t) * m_Count);
        if (m_Entries != m_Inline)
            b2FreeRaw(m_Entries);
        m_Entries = grown;
        m_Capacity *= 2;
    }
    m_Entries[m_Count++] = id;
}
