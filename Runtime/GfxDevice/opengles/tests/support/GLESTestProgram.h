#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GpuProgram.h"

class GlslGpuProgramGLES;

namespace glestest
{
// Places vertices given in target pixels through the built-in matrix, coloured by their vertex colour.
extern const char* const kColoredSource;
// Places vertices as kColoredSource does and samples _MainTex at their texture coordinates.
extern const char* const kTexturedSource;

// A GLSL program of the test device made from one source, for the fragment-and-vertex stage.
struct Program
{
    explicit Program(const char* source, const char* shaderName = "Test/Draw");
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    // Sets the program with a value buffer without values, binding one texture id to unit 0 when given.
    void Apply(TextureID texture = 0);

    GpuProgramCreateOutput output;
    GlslGpuProgramGLES* program = nullptr;
    std::vector<uint32_t> values;
};
} // namespace glestest
