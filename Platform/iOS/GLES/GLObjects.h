#pragma once
#include <GLES3/gl3.h>

#include <cstdint>

namespace ios
{
// The calls that create GL objects, counted so that callers can prove a rebuild created nothing.
// Everything that builds surfaces creates them through these. Any thread.
GLuint GenFramebuffer();
GLuint GenRenderbuffer();
GLuint GenTexture();

// GL objects created through the calls above since the process started.
uint64_t GLObjectsCreated();

// The driver's entry point of a GL function; some loaders return a dispatch stub for any name, so a
// caller asks only for functions of extensions the context lists.
void* GLProcAddress(const char* name);

// Extension entry points; null where the driver lacks them.
using DiscardFramebufferEXTFn = void (*)(GLenum target, GLsizei count, const GLenum* attachments);
using RenderbufferStorageMultisampleAPPLEFn = void (*)(GLenum target, GLsizei samples, GLenum internalformat,
                                                       GLsizei width, GLsizei height);
using ResolveMultisampleFramebufferAPPLEFn = void (*)();
DiscardFramebufferEXTFn DiscardFramebufferEXT();
RenderbufferStorageMultisampleAPPLEFn RenderbufferStorageMultisampleAPPLE();
ResolveMultisampleFramebufferAPPLEFn ResolveMultisampleFramebufferAPPLE();
} // namespace ios
