#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Runtime/Core/Logging/ConsoleOutput.h"
#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/tests/ConsoleCapture.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
GLWrapperGLES& Wrapper()
{
    glestest::EnsureGLESDevice();
    glestest::MainTarget();
    return GetGLESDevice()->GL();
}

const char* const kVertex =
    "#version 300 es\nin vec4 pos;\nout vec2 uv;\nvoid main() { uv = pos.xy; gl_Position = pos; }\n";
const char* const kFragment = "#version 300 es\nprecision mediump float;\nin vec2 uv;\nout vec4 color;\n"
                              "void main() { color = vec4(uv, 0.0, 1.0); }\n";

// A driver whose shaders fail without a log, and whose source may be unreadable.
int s_FakeLogLength = 0;
int s_FakeSourceLength = 0;
void FakeGetShaderiv(GLuint, GLenum name, GLint* value)
{
    switch (name)
    {
    case GL_COMPILE_STATUS:
        *value = GL_FALSE;
        break;
    case GL_INFO_LOG_LENGTH:
        *value = s_FakeLogLength;
        break;
    case GL_SHADER_SOURCE_LENGTH:
        *value = s_FakeSourceLength;
        break;
    default:
        *value = 0;
    }
}
void FakeGetShaderInfoLog(GLuint, GLsizei size, GLsizei*, GLchar* log)
{
    std::snprintf(log, static_cast<size_t>(size), "driver says no");
}

int s_PendingErrors = 0;
GLenum FakeGetError()
{
    if (s_PendingErrors == 0)
        return GL_NO_ERROR;
    --s_PendingErrors;
    return GL_INVALID_ENUM;
}
} // namespace

TEST(GLProgramsGLES, StagesCompileAndLinkOnMesa)
{
    GLWrapperGLES& gl = Wrapper();
    GLuint vertex = gl.CreateShader(kGLStageVertex, kVertex);
    GLuint fragment = gl.CreateShader(kGLStageFragment, kFragment);
    ASSERT_TRUE(gl.CheckShader(vertex));
    ASSERT_TRUE(gl.CheckShader(fragment));
    GLuint program = gl.CreateGraphicsProgram(vertex, 0, 0, 0, fragment);
    gl.LinkProgram(program);
    ASSERT_TRUE(gl.CheckProgram(program));
    gl.UseProgram(program, false);
    gl.DeleteProgram(program);
    EXPECT_EQ(program, kGLInvalidName);
    EXPECT_EQ(gl.CurrentProgram(), 0u);
    GLint current = -1;
    gl.gl.glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0);
    gl.DeleteShader(vertex);
    gl.DeleteShader(fragment);
    EXPECT_EQ(vertex, kGLInvalidName);
    GLuint none = 0;
    gl.DeleteProgram(none);
    EXPECT_TRUE(gl.CheckGLError("programs", __FILE__, __LINE__));
}

TEST(GLProgramsGLES, ABrokenShaderPrintsTheBannerTheSourceAndTheDriversLog)
{
    GLWrapperGLES& gl = Wrapper();
    ConsoleCapture console;
    GLuint shader = gl.CreateShader(kGLStageFragment, "#version 300 es\n\n\nvoid main() { undefinedCall(); }\n");
    EXPECT_FALSE(gl.CheckShader(shader));
    EXPECT_EQ(shader, kGLInvalidName);
    const std::string text = console.Text();
    const size_t banner = text.find("-------- Shader compilation failed\n#version 300 es\nvoid main()");
    const size_t failed = text.find("-------- failed compiling:\nfragment evaluation shader\n");
    ASSERT_NE(banner, std::string::npos) << text;
    ASSERT_NE(failed, std::string::npos) << text;
    EXPECT_LT(banner, failed);
    // Mesa names the offending call in its log, after the banner.
    EXPECT_NE(text.find("undefinedCall", failed), std::string::npos) << text;
}

TEST(GLProgramsGLES, CompileFailuresWithoutLogOrSource)
{
    GLWrapperGLES& gl = Wrapper();
    auto* realGetShaderiv = gl.gl.glGetShaderiv;
    auto* realInfoLog = gl.gl.glGetShaderInfoLog;
    gl.gl.glGetShaderiv = &FakeGetShaderiv;
    gl.gl.glGetShaderInfoLog = &FakeGetShaderInfoLog;
    {
        s_FakeLogLength = 0;
        LogCapture log;
        ConsoleCapture console;
        GLuint shader = gl.CreateShader(kGLStageVertex, kVertex);
        EXPECT_FALSE(gl.CheckShader(shader));
        EXPECT_TRUE(log.Contains("GLSL compilation failed, no infolog provided"));
        EXPECT_EQ(console.Text().find("--------"), std::string::npos);
    }
    {
        s_FakeLogLength = 32;
        s_FakeSourceLength = 0;
        ConsoleCapture console;
        GLuint shader = gl.CreateShader(kGLStageVertex, kVertex);
        EXPECT_FALSE(gl.CheckShader(shader));
        EXPECT_EQ(console.Text(), "driver says no\n");
    }
    gl.gl.glGetShaderiv = realGetShaderiv;
    gl.gl.glGetShaderInfoLog = realInfoLog;
}

TEST(GLProgramsGLES, ALinkFailureReportsTheDriversLog)
{
    GLWrapperGLES& gl = Wrapper();
    GLuint vertex = gl.CreateShader(kGLStageVertex, "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }\n");
    GLuint fragment = gl.CreateShader(kGLStageFragment, kFragment);
    ASSERT_TRUE(gl.CheckShader(vertex) && gl.CheckShader(fragment));
    GLuint program = gl.CreateGraphicsProgram(vertex, 0, 0, 0, fragment);
    gl.LinkProgram(program);
    LogCapture log;
    EXPECT_FALSE(gl.CheckProgram(program));
    EXPECT_EQ(program, kGLInvalidName);
    EXPECT_TRUE(log.Contains("-------- GLSL link error: ")) << (log.Entries().empty() ? "" : log.Entries()[0].message);
    gl.DeleteShader(vertex);
    gl.DeleteShader(fragment);
}

TEST(GLProgramsGLES, ErrorReportsStopAfterEleven)
{
    GLWrapperGLES& gl = Wrapper();
    auto* realGetError = gl.gl.glGetError;
    gl.gl.glGetError = &FakeGetError;
    s_PendingErrors = 12;
    {
        LogCapture log;
        ConsoleCapture console;
        EXPECT_FALSE(gl.CheckGLError("plugin event", __FILE__, __LINE__));
        EXPECT_EQ(log.Count("plugin event: GL_INVALID_ENUM: enum argument out of range"), 11);
        EXPECT_NE(console.Text().find("GLES: error count exceeds 10, stop reporting errors\n"), std::string::npos);
        EXPECT_EQ(s_PendingErrors, 1);
    }
    s_PendingErrors = 0;
    EXPECT_TRUE(gl.CheckGLError(nullptr, __FILE__, __LINE__));
    gl.gl.glGetError = realGetError;
}
