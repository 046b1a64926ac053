#include "Runtime/GfxDevice/GfxBufferLists.h"

GfxBufferLists::~GfxBufferLists()
{
    for (GfxBuffer* head : m_Heads)
    {
        while (head != nullptr)
        {
            GfxBuffer* next = head->m_Next;
            head->m_Next = nullptr;
            head->m_Prev = nullptr;
            head->m_Linked = false;
            head = next;
        }
    }
}

void GfxBufferLists::Link(GfxBuffer* buffer)
{
    Unlink(buffer);
    GfxBuffer*& head = m_Heads[buffer->target == kGfxBufferTargetIndex ? 1 : 0];
    buffer->m_Next = head;
    buffer->m_Prev = nullptr;
    if (head != nullptr)
        head->m_Prev = buffer;
    head = buffer;
    buffer->m_Linked = true;
}

void GfxBufferLists::Unlink(GfxBuffer* buffer)
{
    if (!buffer->m_Linked)
        return;
    // The list it sits in, not the one its target names now: a caller may have changed the target.
    GfxBuffer** head = &m_Heads[0];
    if (buffer->m_Prev == nullptr && m_Heads[1] == buffer)
        head = &m_Heads[1];
    if (buffer->m_Prev != nullptr)
        buffer->m_Prev->m_Next = buffer->m_Next;
    else
        *head = buffer->m_Next;
    if (buffer->m_Next != nullptr)
        buffer->m_Next->m_Prev = buffer->m_Prev;
    buffer->m_Next = nullptr;
    buffer->m_Prev = nullptr;
    buffer->m_Linked = false;
}

std::vector<GfxBuffer*> GfxBufferLists::Linked(GfxBufferTarget target) const
{
    std::vector<GfxBuffer*> buffers;
    for (GfxBuffer* buffer = m_Heads[target == kGfxBufferTargetIndex ? 1 : 0]; buffer != nullptr;
         buffer = buffer->m_Next)
        buffers.push_back(buffer);
    return buffers;
}
