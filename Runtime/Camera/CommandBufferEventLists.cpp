#include "Runtime/Camera/CommandBufferEventLists.h"

#include "Runtime/Camera/RenderingCommandBuffer.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/Shaders/GlobalShaderState.h"

CommandBufferEventLists::CommandBufferEventLists(int32_t eventCount)
    : m_EventCount(eventCount), m_Lists(new dynamic_array<RenderingCommandBuffer*>[eventCount])
{
}

CommandBufferEventLists::CommandBufferEventLists(const CommandBufferEventLists& other)
    : CommandBufferEventLists(other.m_EventCount)
{
    for (int32_t event = 0; event < m_EventCount; ++event)
        for (const RenderingCommandBuffer* buffer : other.m_Lists[event])
            if (buffer != nullptr)
                m_Lists[event].push_back(RenderingCommandBuffer::CreateCopy(*buffer));
}

CommandBufferEventLists::~CommandBufferEventLists()
{
    Clear();
    delete[] m_Lists;
}

void CommandBufferEventLists::AddCommandBuffer(int32_t event, RenderingCommandBuffer& buffer)
{
    if (!IsEvent(event))
        return;
    buffer.AddReference();
    m_Lists[event].push_back(&buffer);
}

void CommandBufferEventLists::Clear()
{
    for (int32_t event = 0; event < m_EventCount; ++event)
        ReleaseList(event);
}

void CommandBufferEventLists::ReleaseList(int32_t event)
{
    if (!IsEvent(event))
        return;
    for (RenderingCommandBuffer* buffer : m_Lists[event])
        buffer->Release();
    m_Lists[event].release();
}

void CommandBufferEventLists::PrepareEvent(int32_t event, GlobalShaderState& context, RenderNodeQueue& queue)
{
    if (IsEvent(event))
        for (RenderingCommandBuffer* buffer : m_Lists[event])
            buffer->Prepare(context, queue);
}

void CommandBufferEventLists::ExecuteEvent(int32_t event, GlobalShaderState& context, RenderNodeQueue& queue)
{
    if (IsEvent(event))
        for (RenderingCommandBuffer* buffer : m_Lists[event])
            buffer->Execute(context, queue);
}

void CommandBufferEventLists::ApplyEventGlobalState(int32_t event, GlobalShaderState& context)
{
    if (IsEvent(event))
        for (RenderingCommandBuffer* buffer : m_Lists[event])
            buffer->ApplyGlobalState(context);
}

void CommandBufferEventLists::RunEvent(int32_t event, GlobalShaderState& context)
{
    if (!IsEvent(event) || m_Lists[event].empty())
        return;
    CommandBufferFlagScope flag(context);
    RenderNodeQueue queue(kMemTempAlloc);
    PrepareEvent(event, context, queue);
    ExecuteEvent(event, context, queue);
}

void CommandBufferEventLists::ReleaseFrameResources()
{
    for (int32_t event = 0; event < m_EventCount; ++event)
        for (RenderingCommandBuffer* buffer : m_Lists[event])
            buffer->ReleaseFrameResources();
}

CommandBufferFlagScope::CommandBufferFlagScope(GlobalShaderState& context)
    : m_Context(context), m_Previous(context.executingCommandBuffer)
{
    context.executingCommandBuffer = 1;
}

CommandBufferFlagScope::~CommandBufferFlagScope()
{
    m_Context.executingCommandBuffer = m_Previous;
}
