#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"

class GlobalShaderState;
class RenderNodeQueue;
class RenderingCommandBuffer;

// The command buffers a camera (one list per CameraEvent) or a light (one per LightEvent) runs at its
// events, each entry holding one reference on its buffer. Main thread.
class CommandBufferEventLists
{
public:
    explicit CommandBufferEventLists(int32_t eventCount);
    // Every buffer replaced by a deep copy, so the source's recorder may change its buffers meanwhile.
    CommandBufferEventLists(const CommandBufferEventLists& other);
    CommandBufferEventLists& operator=(const CommandBufferEventLists&) = delete;
    ~CommandBufferEventLists();

    int32_t GetEventCount() const { return m_EventCount; }
    const dynamic_array<RenderingCommandBuffer*>& GetList(int32_t event) const { return m_Lists[event]; }
    // Takes a reference on the buffer.
    void AddCommandBuffer(int32_t event, RenderingCommandBuffer& buffer);
    void Clear();
    // Drops the references of one list and frees its storage.
    void ReleaseList(int32_t event);

    // Each runs the buffer operation on every buffer of the event, in list order.
    void PrepareEvent(int32_t event, GlobalShaderState& context, RenderNodeQueue& queue);
    void ExecuteEvent(int32_t event, GlobalShaderState& context, RenderNodeQueue& queue);
    void ApplyEventGlobalState(int32_t event, GlobalShaderState& context);
    // Prepares, then executes, the event's buffers through a render-node queue of their own, with the
    // pass state's command-buffer flag on.
    void RunEvent(int32_t event, GlobalShaderState& context);
    // On every buffer of every list, after the frame.
    void ReleaseFrameResources();

private:
    bool IsEvent(int32_t event) const { return event >= 0 && event < m_EventCount; }

    int32_t m_EventCount;
    dynamic_array<RenderingCommandBuffer*>* m_Lists;
};

// Turns the pass state's command-buffer flag on for the scope, as the renderers' code that runs a
// light's buffers around its shadows expects; the old value comes back after.
class CommandBufferFlagScope
{
public:
    explicit CommandBufferFlagScope(GlobalShaderState& context);
    ~CommandBufferFlagScope();
    CommandBufferFlagScope(const CommandBufferFlagScope&) = delete;
    CommandBufferFlagScope& operator=(const CommandBufferFlagScope&) = delete;

private:
    GlobalShaderState& m_Context;
    uint8_t m_Previous;
};
