#pragma once
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// The buffer-list part of a device: every vertex and index buffer it made, in one intrusive list per
// target, most recently linked first. The buffers belong to their users; at the end they only leave the
// lists.
class GfxBufferLists
{
public:
    GfxBufferLists() = default;
    ~GfxBufferLists();
    GfxBufferLists(const GfxBufferLists&) = delete;
    GfxBufferLists& operator=(const GfxBufferLists&) = delete;

    // Moves the buffer to the front of the list of its target.
    void Link(GfxBuffer* buffer);
    void Unlink(GfxBuffer* buffer);
    std::vector<GfxBuffer*> Linked(GfxBufferTarget target) const;

private:
    // Heads of the vertex (0) and index (1) lists.
    GfxBuffer* m_Heads[2] = {nullptr, nullptr};
};
