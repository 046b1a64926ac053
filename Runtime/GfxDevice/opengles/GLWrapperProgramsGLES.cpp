#include <vector>

#include "Runtime/Core/Logging/ConsoleOutput.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"

namespace
{
const char* const kStageNames[kGLStageCount] = {"vertex shader",
                                                "tessellation control shader",
                                                "tessellation evaluation shader",
                                                "geometry evaluation shader",
                                                "fragment evaluation shader",
                                                "compute evaluation shader"};

constexpr GLenum kStackOverflowKHR = 0x0503;
constexpr GLenum kStackUnderflowKHR = 0x0504;
constexpr int kMaxReportedErrors = 10;

const char* GLErrorText(GLenum error)
{
    switch (error)
    {
    case GL_INVALID_ENUM:
        return "GL_INVALID_ENUM: enum argument out of range";
    case GL_INVALID_VALUE:
        return "GL_INVALID_VALUE: Numeric argument out of range";
    case GL_INVALID_OPERATION:
        return "GL_INVALID_OPERATION: Operation illegal in current state";
    case kStackOverflowKHR:
        return "GL_STACK_OVERFLOW_KHR: OpenGL stack overflow";
    case kStackUnderflowKHR:
        return "GL_STACK_UNDERFLOW_KHR: OpenGL stack underflow";
    case GL_OUT_OF_MEMORY:
        return "GL_OUT_OF_MEMORY: Not enough memory left to execute command";
    case GL_INVALID_FRAMEBUFFER_OPERATION:
        return "GL_INVALID_FRAMEBUFFER_OPERATION: Framebuffer is not complete or incompatible with command";
    default:
        return "Unknown error";
    }
}
} // namespace

GLuint GLWrapperGLES::CreateShader(GLShaderStage stage, const char* source)
{
    const GLuint shader = gl.glCreateShader(GLShaderType(stage));
    gl.glShaderSource(shader, 1, &source, nullptr);
    gl.glCompileShader(shader);
    return shader;
}

bool GLWrapperGLES::CheckShader(GLuint& shader)
{
    GLint compiled = GL_FALSE;
    gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return true;

    GLint logLength = 0;
    gl.glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    if (logLength > 0)
    {
        std::vector<char> log(static_cast<size_t>(logLength) + 1, '\0');
        gl.glGetShaderInfoLog(shader, logLength, nullptr, log.data());
        GLint sourceLength = 0;
        gl.glGetShaderiv(shader, GL_SHADER_SOURCE_LENGTH, &sourceLength);
        if (sourceLength > 0)
        {
            std::vector<char> source(static_cast<size_t>(sourceLength) + 1, '\0');
            gl.glGetShaderSource(shader, sourceLength, nullptr, source.data());
            GLint type = 0;
            gl.glGetShaderiv(shader, GL_SHADER_TYPE, &type);
            const uint32_t stage = ShaderStageFromGLType(static_cast<uint32_t>(type));
            PrintToConsole("-------- Shader compilation failed\n");
            PrintTextInLines(source.data());
            PrintToConsole("-------- failed compiling:\n");
            if (stage != kGLNoValue)
                PrintToConsole("%s\n", kStageNames[stage]);
        }
        PrintToConsole("%s\n", log.data());
    }
    else
    {
        ErrorString("GLSL compilation failed, no infolog provided");
    }
    gl.glDeleteShader(shader);
    shader = kGLInvalidName;
    return false;
}

void GLWrapperGLES::DeleteShader(GLuint& shader)
{
    if (shader != 0 && shader != kGLInvalidName)
        gl.glDeleteShader(shader);
    shader = kGLInvalidName;
}

GLuint GLWrapperGLES::CreateGraphicsProgram(GLuint vertex, GLuint tessControl, GLuint tessEvaluation, GLuint geometry,
                                            GLuint fragment)
{
    const GLuint program = gl.glCreateProgram();
    if (m_CapsGLES && m_CapsGLES->retrieveProgramBinaries)
        gl.glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    for (GLuint stage : {vertex, tessControl, tessEvaluation, geometry, fragment})
    {
        if (stage != 0)
            gl.glAttachShader(program, stage);
    }
    return program;
}

GLuint GLWrapperGLES::CreateComputeProgram(GLuint compute)
{
    const GLuint program = gl.glCreateProgram();
    gl.glAttachShader(program, compute);
    gl.glLinkProgram(program);
    return program;
}

void GLWrapperGLES::LinkProgram(GLuint program)
{
    gl.glLinkProgram(program);
}

bool GLWrapperGLES::CheckProgram(GLuint& program)
{
    GLint linked = GL_FALSE;
    gl.glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE)
        return true;
    GLint logLength = 0;
    gl.glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
    if (logLength > 0)
    {
        std::vector<char> log(static_cast<size_t>(logLength) + 1, '\0');
        gl.glGetProgramInfoLog(program, logLength, nullptr, log.data());
        ErrorString(FormatToString("-------- GLSL link error: %s\n\n", log.data()).c_str());
    }
    else
    {
        ErrorString("-------- GLSL link failed, no info log provided.");
    }
    DeleteProgram(program);
    return false;
}

void GLWrapperGLES::DeleteProgram(GLuint& program)
{
    if (program != 0 && program != kGLInvalidName)
    {
        if (m_Program == program)
        {
            m_Program = 0;
            m_ProgramUsesPatches = false;
            gl.glUseProgram(0);
        }
        gl.glDeleteProgram(program);
    }
    program = kGLInvalidName;
}

bool GLWrapperGLES::CheckGLError(const char* prefix, const char* file, int line)
{
    if (!gl.glGetError)
        return true;
    bool clean = true;
    for (int reported = 0;;)
    {
        const GLenum error = gl.glGetError();
        if (error == GL_NO_ERROR)
            return clean;
        clean = false;
        const char* text = GLErrorText(error);
        const std::string message = prefix ? FormatToString("%s: %s", prefix, text) : std::string(text);
        ReportMessage(message.c_str(), 0, file, line, kLogAssert, 0);
        if (++reported > kMaxReportedErrors)
        {
            PrintToConsole("GLES: error count exceeds %i, stop reporting errors\n", kMaxReportedErrors);
            return false;
        }
    }
}
