#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class DisplayConnection;

// The last frame the main display presented, written as an opaque RGB PNG of the surface's size (the
// surface's alpha is the renderer's, not the picture's). False with the reason, and nothing printed,
// when there is no presented frame or the file cannot be written; a file already at the path is
// replaced whole or left as it was.
bool WriteLastPresentedFrameAsPNG(const char* path, std::string& reason);

// Reads a display's last presented frame (RGBA8, rows top-down). The OpenGL ES reader is built in;
// the Metal backend registers its own.
using PresentedFrameReader = bool (*)(const DisplayConnection& display, int& width, int& height,
                                      std::vector<uint8_t>& rgba);
void RegisterPresentedFrameReader(TessalyRenderingAPI api, PresentedFrameReader reader);
