#pragma once
#include <cstdint>

class VertexChannelLayout;

// A fixed vertex layout a renderer draws its own vertices with: every channel of the mask in stream 0,
// packed in channel order at the default formats. Holders register during module start-up, before
// the device exists; the player's graphics start-up resolves them all once it does. Main thread.
struct StaticVertexLayout
{
    uint32_t channelMask = 0;
    VertexChannelLayout* layout = nullptr;

    // The holder must outlive the process's graphics (a static of the registering module).
    static void Register(StaticVertexLayout& holder, uint32_t channelMask);
    static void ResolveAll();
};
