#include "Runtime/GfxDevice/opengles/tests/support/GLESTestProgram.h"

#include <string>

#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"

namespace glestest
{
const char* const kColoredSource = R"(#version 300 es
uniform highp mat4 glstate_matrix_mvp;
#ifdef VERTEX
in highp vec4 _glesVertex;
in lowp vec4 _glesColor;
out lowp vec4 color;
void main()
{
    color = _glesColor;
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
in lowp vec4 color;
out lowp vec4 fragment;
void main() { fragment = color; }
#endif
)";

const char* const kTexturedSource = R"(#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform lowp sampler2D _MainTex;
#ifdef VERTEX
in highp vec4 _glesVertex;
in highp vec4 _glesMultiTexCoord0;
out highp vec2 uv;
void main()
{
    uv = _glesMultiTexCoord0.xy;
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
in highp vec2 uv;
out lowp vec4 fragment;
void main() { fragment = texture(_MainTex, uv); }
#endif
)";

namespace
{
constexpr uint32_t kTextureUnitsCount = 1;
}

Program::Program(const char* source, const char* shaderName)
{
    const std::string text = source;
    const GpuProgramSource code{reinterpret_cast<const uint8_t*>(text.data()), text.size()};
    output.shaderName = shaderName;
    program = static_cast<GlslGpuProgramGLES*>(CreateGlslGpuProgramGLES(GpuProgramType(2), code, output));
}

Program::~Program()
{
    GetGLESDevice()->DestroyGpuProgram(program);
    DestroyCreateOutput(output);
}

void Program::Apply(TextureID texture)
{
    values = {0x0000FFFFu};
    for (size_t i = 0; i < output.parameters->GetConstantBuffers().size(); ++i)
        values.push_back(0x0000FFFFu);
    if (texture != 0)
        values.insert(values.end(), {kTextureUnitsCount, 0u, uint32_t(-1), uint32_t(texture)});
    else
        values.push_back(0);
    values.push_back(uint32_t(-1));
    GpuProgram* programs[6] = {nullptr, program, nullptr, nullptr, nullptr, nullptr};
    const GpuProgramParameters* parameters[6] = {nullptr, output.parameters, nullptr, nullptr, nullptr, nullptr};
    const uint8_t* data[6] = {nullptr, reinterpret_cast<const uint8_t*>(values.data()), nullptr, nullptr, nullptr,
                              nullptr};
    GetGLESDevice()->SetShadersThreadable(programs, parameters, data);
}
} // namespace glestest
