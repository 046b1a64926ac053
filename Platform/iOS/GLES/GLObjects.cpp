#include "Platform/iOS/GLES/GLObjects.h"

#include <EGL/egl.h>

#include <atomic>

namespace ios
{
namespace
{
std::atomic<uint64_t> s_Created{0};

GLuint Counted(GLuint name)
{
    if (name != 0)
        s_Created.fetch_add(1, std::memory_order_relaxed);
    return name;
}

template <class Fn> Fn Lookup(const char* name)
{
    return reinterpret_cast<Fn>(eglGetProcAddress(name));
}
} // namespace

GLuint GenFramebuffer()
{
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    return Counted(name);
}

GLuint GenRenderbuffer()
{
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    return Counted(name);
}

GLuint GenTexture()
{
    GLuint name = 0;
    glGenTextures(1, &name);
    return Counted(name);
}

uint64_t GLObjectsCreated()
{
    return s_Created.load(std::memory_order_relaxed);
}

void* GLProcAddress(const char* name)
{
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

DiscardFramebufferEXTFn DiscardFramebufferEXT()
{
    static const DiscardFramebufferEXTFn fn = Lookup<DiscardFramebufferEXTFn>("glDiscardFramebufferEXT");
    return fn;
}

RenderbufferStorageMultisampleAPPLEFn RenderbufferStorageMultisampleAPPLE()
{
    static const RenderbufferStorageMultisampleAPPLEFn fn =
        Lookup<RenderbufferStorageMultisampleAPPLEFn>("glRenderbufferStorageMultisampleAPPLE");
    return fn;
}

ResolveMultisampleFramebufferAPPLEFn ResolveMultisampleFramebufferAPPLE()
{
    static const ResolveMultisampleFramebufferAPPLEFn fn =
        Lookup<ResolveMultisampleFramebufferAPPLEFn>("glResolveMultisampleFramebufferAPPLE");
    return fn;
}
} // namespace ios
