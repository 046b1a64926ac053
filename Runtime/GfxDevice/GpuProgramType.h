#pragma once
#include <cstdint>

// The program type codes stored with every program of the parsed shader data. A code read from data may
// be any value: the support test and the creation step name the unknown ones.
enum GpuProgramType : int32_t
{
    kGpuProgramTypeNone = 0,
    kGpuProgramTypeFirstGLSL = 2,
    // "#version 300 es" sources, which every OpenGL ES 3 context runs.
    kGpuProgramTypeGLSLES30 = 4,
    // "#version 100" sources, which an OpenGL ES 2 device lists.
    kGpuProgramTypeGLSLES20 = 5,
    kGpuProgramTypeLastGLSL = 8,
    kGpuProgramTypeMetalVertex = 23,
    kGpuProgramTypeMetalFragment = 24,
    kGpuProgramTypeLastKnown = 25,
};

// Which device's program class a GpuProgram is: devices check it before they treat a program as theirs.
enum GpuProgramKind : int32_t
{
    kGpuProgramKindShared = 1,
    kGpuProgramKindMetal = 2,
};
