#pragma once
#include <cstdint>
#include <vector>

class DisplayConnection;

// The last frame the main display presented, written as an RGBA PNG of the surface's size. False,
// with the reason reported, when there is no presented frame or the file cannot be written.
bool WriteLastPresentedFrameAsPNG(const char* path);

// Reads a display's last presented frame (RGBA8, rows top-down). The OpenGL ES reader is built in;
// the Metal backend registers its own.
using PresentedFrameReader = bool (*)(const DisplayConnection& display, int& width, int& height,
                                      std::vector<uint8_t>& rgba);
void RegisterPresentedFrameReader(int api, PresentedFrameReader reader);
