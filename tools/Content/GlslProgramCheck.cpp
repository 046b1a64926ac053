#include "tools/Content/GlslProgramCheck.h"

#include <EGL/egl.h>

#include "Platform/iOS/GLES/EAGLContext.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsDetectionGLES.h"

namespace glslprogramcheckdetail
{
// Mesa's fragment stages have high precision.
constexpr bool kHighpFragment = true;

std::string InfoLog(GLuint object, bool program)
{
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0)
        return std::string();
    std::string log(size_t(length), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n' || log.back() == ' '))
        log.pop_back();
    return log;
}

// The stage's shader object, or 0 with the compiler's log.
GLuint CompileStage(GLenum stage, const std::string& text, std::string& log)
{
    const GLuint shader = glCreateShader(stage);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return shader;
    log = InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

// The check's context is current for the scope; the thread's own one comes back after it.
class CurrentContextScope
{
public:
    explicit CurrentContextScope(const std::shared_ptr<ios::EAGLContext>& context)
        : m_Previous(ios::EAGLContext::CurrentContext()), m_Current(ios::EAGLContext::SetCurrentContext(context))
    {
    }
    ~CurrentContextScope() { ios::EAGLContext::SetCurrentContext(m_Previous); }
    CurrentContextScope(const CurrentContextScope&) = delete;
    CurrentContextScope& operator=(const CurrentContextScope&) = delete;

    bool IsCurrent() const { return m_Current; }

private:
    std::shared_ptr<ios::EAGLContext> m_Previous;
    bool m_Current;
};
} // namespace glslprogramcheckdetail

GlslProgramCheck::GlslProgramCheck() = default;
GlslProgramCheck::~GlslProgramCheck() = default;

bool GlslProgramCheck::MakeReady(std::string& reason)
{
    if (m_Context == nullptr)
        m_Context = ios::EAGLContext::Create(ios::kEAGLRenderingAPIOpenGLES3);
    if (m_Context != nullptr)
        return true;
    const EGLint code = eglGetError();
    reason = "no OpenGL ES 3 context could be made through EGL";
    if (code != EGL_SUCCESS)
        reason += FormatToString(" (EGL error 0x%04X)", unsigned(code));
    return false;
}

bool GlslProgramCheck::Check(const std::string& text, Language language, std::string& failure)
{
    using namespace glslprogramcheckdetail;
    if (!MakeReady(failure))
        return false;
    const CurrentContextScope scope(m_Context);
    if (!scope.IsCurrent())
    {
        failure = "the OpenGL ES 3 context could not be made current";
        return false;
    }
    const GlslSourceStagesGLES stages = SplitGlslSource(text);
    // An OpenGL ES 2 device runs "#version 100" texts, an OpenGL ES 3 device "#version 300 es" ones.
    const int level = language == kGLSLES100 ? kGLESLevelES20 : kGLESLevelES30;
    std::string log;
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, stages.vertex, log);
    if (vertex == 0)
    {
        failure = "the vertex stage does not compile: " + log;
        return false;
    }
    const GLuint fragment =
        CompileStage(GL_FRAGMENT_SHADER, PatchFragmentSource(stages.fragment, level, kHighpFragment, false), log);
    if (fragment == 0)
    {
        glDeleteShader(vertex);
        failure = "the fragment stage does not compile: " + log;
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
        failure = "the vertex and fragment stages do not link: " + InfoLog(program, true);
    glDeleteProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return linked == GL_TRUE;
}
