#pragma once
#include <cstdint>

// Writes what the screen shows to a PNG (8-bit RGB) at the end of a rendered frame. One request is
// pending at a time; a supersize factor n of 2 or more renders the frame n x n times with sub-pixel
// shifted projections and interleaves the tiles into one image n times as wide and high. The encoding
// and the file write run on the screenshot store thread. Main thread, except where said.

// Files a request, replacing one not yet taken. At the capture the factor is lowered, with a warning,
// as far as needed for the picture's bytes to fit in 32 bits.
void QueueScreenshot(const char* path, int32_t superSize);
bool HasPendingScreenshot();
// Does nothing without a request; otherwise captures, hands the image to the store thread and clears
// the request, whatever came of it. A failed read-back of the frame, or of any tile of a supersized
// one, reports "Failed to capture screen shot" and stores nothing. After the frame has rendered and
// before it is presented.
void CapturePendingScreenshot();
// Waits for the file being stored, if any, to be written whole; the scenes module's clean-up does too.
void JoinScreenshotStoreThread();

// The largest factor not above the one asked whose image of width x height fits in 32-bit byte
// counts; at least 1.
int32_t ClampScreenshotSuperSize(int32_t width, int32_t height, int32_t superSize);
