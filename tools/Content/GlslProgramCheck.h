#pragma once
#include <memory>
#include <string>

namespace ios
{
class EAGLContext;
}

// Compiles the GLSL ES program texts the tool writes on Mesa with the OpenGL ES device's own text steps: the
// text split into its vertex and fragment stages, the fragment stage given the device's default precision,
// both stages compiled and linked. One OpenGL ES 3 context of its own (EGL, a pbuffer, no window) compiles
// "#version 300 es" and "#version 100" texts alike; it is made once, when first needed, and is current only
// during a check, after which the thread's own context is current again. Main thread.
class GlslProgramCheck
{
public:
    // The language of a text, which decides the device that runs it.
    enum Language
    {
        kGLSLES100,
        kGLSLES300,
    };

    GlslProgramCheck();
    ~GlslProgramCheck();
    GlslProgramCheck(const GlslProgramCheck&) = delete;
    GlslProgramCheck& operator=(const GlslProgramCheck&) = delete;

    // Makes the context unless it is made; false with the reason when EGL gives none, and then nothing can
    // be checked.
    bool MakeReady(std::string& reason);
    // False with what failed: the stage that does not compile or the link that fails, with the compiler's
    // log, or the reason of MakeReady.
    bool Check(const std::string& text, Language language, std::string& failure);

private:
    std::shared_ptr<ios::EAGLContext> m_Context;
};
