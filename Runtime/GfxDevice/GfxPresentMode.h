#pragma once

// When the player loop presents a device's frame.
enum GfxPresentMode : int
{
    // Early in the next frame, once the previous frame is rendered, and at the frame's end only after a
    // screen change.
    kPresentEarly = 0,
    kPresentAtFrameEnd = 1,
};
