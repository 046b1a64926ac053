#include "Runtime/Core/Jobs/AtomicStack.h"

#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"

AtomicStack* AtomicStack::Create()
{
    void* memory = AllocateWithLabel(sizeof(AtomicStack), alignof(AtomicStack), kMemThread, 0, __FILE__, __LINE__);
    return memory != nullptr ? new (memory) AtomicStack() : nullptr;
}

void AtomicStack::Destroy(AtomicStack* stack)
{
    if (stack == nullptr)
        return;
    stack->~AtomicStack();
    FreeWithLabel(stack, kMemThread);
}

void AtomicStack::PushRange(AtomicNode* first, AtomicNode* last)
{
    AtomicTaggedPointer::Value top{m_Top.ReadPointer(), m_Top.ReadTag()};
    do
    {
        last->SetNext(top.pointer);
    } while (!m_Top.CompareExchange(top, first, top.tag + 1));
}

AtomicNode* AtomicStack::Pop()
{
    AtomicTaggedPointer::Value top{m_Top.ReadPointer(), m_Top.ReadTag()};
    while (top.pointer != nullptr)
    {
        if (m_Top.CompareExchange(top, top.pointer->Next(), top.tag + 1))
            return top.pointer;
    }
    return nullptr;
}

AtomicNode* AtomicStack::PopUpTo(uint32_t maxCount, AtomicNode*& last, uint32_t& count)
{
    AtomicTaggedPointer::Value top{m_Top.ReadPointer(), m_Top.ReadTag()};
    while (top.pointer != nullptr)
    {
        // The walk may run over nodes that other threads are taking and relinking; the count bounds
        // it, and an unchanged tag at the exchange proves that the links it read were the stack's.
        AtomicNode* end = top.pointer;
        AtomicNode* below = end->Next();
        uint32_t taken = 1;
        for (; taken < maxCount && below != nullptr; taken++)
        {
            end = below;
            below = end->Next();
        }
        if (m_Top.CompareExchange(top, below, top.tag + 1))
        {
            last = end;
            count = taken;
            return top.pointer;
        }
    }
    return nullptr;
}

AtomicNode* AtomicStack::PopAll()
{
    AtomicTaggedPointer::Value top{m_Top.ReadPointer(), m_Top.ReadTag()};
    while (top.pointer != nullptr)
    {
        if (m_Top.CompareExchange(top, nullptr, top.tag + 1))
            return top.pointer;
    }
    return nullptr;
}
