#include "Runtime/Animation/Director/PlayablePortPool.h"

#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Jobs/AtomicStack.h"

namespace
{
PlayablePorts* NewPorts(uint32_t sizeClass)
{
    void* memory = TESSALY_MALLOC_ALIGNED(kMemDirector, sizeof(PlayablePorts), alignof(PlayablePorts));
    return new (memory) PlayablePorts(sizeClass);
}

void DeletePorts(PlayablePorts* ports)
{
    ports->~PlayablePorts();
    TESSALY_FREE(kMemDirector, ports);
}
} // namespace

PlayablePortPool::PlayablePortPool()
{
    for (AtomicStack*& stack : m_Free)
        stack = AtomicStack::Create();
}

PlayablePortPool::~PlayablePortPool()
{
    for (AtomicStack* stack : m_Free)
    {
        while (AtomicNode* node = stack->Pop())
            DeletePorts(static_cast<PlayablePorts*>(node));
        AtomicStack::Destroy(stack);
    }
}

PlayablePorts* PlayablePortPool::Take(uint32_t sizeClass)
{
    m_InUse[sizeClass].fetch_add(1);
    if (AtomicNode* node = m_Free[sizeClass]->Pop())
        return static_cast<PlayablePorts*>(node);
    m_Created[sizeClass].fetch_add(1);
    m_RefillRequested.store(true);
    return NewPorts(sizeClass);
}

void PlayablePortPool::Return(PlayablePorts* ports)
{
    ports->m_Inputs.clear();
    ports->m_Outputs.clear();
    m_InUse[ports->m_SizeClass].fetch_sub(1);
    m_Free[ports->m_SizeClass]->Push(ports);
}

PlayablePorts* PlayablePortPool::Grow(PlayablePorts* ports)
{
    if (ports->m_SizeClass == PlayablePorts::kLargestSizeClass)
    {
        ports->m_Inputs.reserve(ports->m_Inputs.capacity() * 2);
        ports->m_Outputs.reserve(ports->m_Outputs.capacity() * 2);
        return ports;
    }
    PlayablePorts* grown = Take(ports->m_SizeClass + 1);
    grown->m_Inputs.assign(ports->m_Inputs.begin(), ports->m_Inputs.end());
    grown->m_Outputs.assign(ports->m_Outputs.begin(), ports->m_Outputs.end());
    Return(ports);
    return grown;
}

void PlayablePortPool::Refill()
{
    if (!m_RefillRequested.load())
        return;
    for (uint32_t sizeClass = 0; sizeClass < PlayablePorts::kSizeClassCount; ++sizeClass)
    {
        const uint32_t created = m_Created[sizeClass].load();
        if (created == 0 || !m_Free[sizeClass]->IsEmpty())
            continue;
        const uint32_t count = static_cast<uint32_t>(static_cast<float>(created) * m_RefillFactor);
        for (uint32_t i = 0; i < count; ++i)
            m_Free[sizeClass]->Push(NewPorts(sizeClass));
        m_Created[sizeClass].fetch_add(count);
    }
    m_RefillRequested.store(false);
}
