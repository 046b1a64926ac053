#pragma once
#include "Runtime/GfxDevice/GraphicsCaps.h"

// OpenGL ES device levels.
enum GfxDeviceLevelGL
{
    kGLESLevelNone = 0,
    kGLESLevelES20 = 1,
    kGLESLevelES30 = 2,
    kGLESLevelES31 = 3,
    kGLESLevelES31AEP = 4,
    kGLESLevelDesktopFirst = 5,
    kGLESLevelMax = 12,
};

// The level a context of the given version supports when the requested one is an ES level: 2.x is
// ES 2.0, 3.0 is ES 3.0, anything newer sets no limit.
GfxDeviceLevelGL SupportedGLESLevel(int major, int minor);

// Splits a GL version string the way the capabilities report it: the device version (prefixed with
// "OpenGL " unless its first word is "OpenGL"), the driver text after "OpenGL ES <version>" ("n/a"
// without), and the major number of that version (0 without).
struct GLVersionStringParts
{
    EngineString deviceVersion;
    EngineString driverVersion;
    int versionStringMajor;
};
GLVersionStringParts ParseGLVersionString(const char* version);

// Fills the capabilities from the current context, at the smaller of the requested level and what the
// context supports. Called once by the device on the thread that created it, before any rendering.
void DetectGraphicsCapsGLES(GraphicsCaps& caps, GfxDeviceLevelGL requestedLevel);
