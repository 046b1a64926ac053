#include "Runtime/GfxDevice/opengles/GLEntryPointLoaderGLES.h"

#include <dlfcn.h>

#include <mutex>

#include "Platform/iOS/GLES/GLObjects.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsDetectionGLES.h"

namespace
{
void* ProcessImage()
{
    static void* s_Handle = nullptr;
    static std::once_flag s_Once;
    std::call_once(s_Once, [] { s_Handle = dlopen(nullptr, RTLD_LAZY | RTLD_LOCAL); });
    return s_Handle;
}

template <class Slot> void Assign(Slot& slot, void* symbol)
{
    slot = reinterpret_cast<Slot>(symbol);
}

// Fills the slot from the first name found while it is still empty.
template <class Slot> void FillIfEmpty(GLEntryPointSource& source, Slot& slot, const char* name, const char* extension)
{
    if (slot == nullptr)
        Assign(slot, source.ExtensionSymbol(name, extension));
}

// Both names behave alike: the first extension present decides which of its names is tried.
template <class Slot>
void FillFromFirstExtension(GLEntryPointSource& source, Slot& slot, const char* first, const char* firstName,
                            const char* second, const char* secondName)
{
    if (source.HasExtension(first))
        FillIfEmpty(source, slot, firstName, first);
    else if (source.HasExtension(second))
        FillIfEmpty(source, slot, secondName, second);
}

// Multisampling: the rows that apply whatever the extension list says, each name still tied to the
// extension that provides it.
void LoadMultisampleEntryPoints(GLEntryPointsGLES& gl, GLEntryPointSource& source)
{
    if (void* ext =
            source.ExtensionSymbol("glRenderbufferStorageMultisampleEXT", "GL_EXT_multisampled_render_to_texture"))
        Assign(gl.glRenderbufferStorageMultisample, ext);
    FillIfEmpty(source, gl.glFramebufferTexture2DMultisample, "glFramebufferTexture2DMultisampleEXT",
                "GL_EXT_multisampled_render_to_texture");
    FillIfEmpty(source, gl.glRenderbufferStorageMultisample, "glRenderbufferStorageMultisampleIMG",
                "GL_IMG_multisampled_render_to_texture");
    FillIfEmpty(source, gl.glFramebufferTexture2DMultisample, "glFramebufferTexture2DMultisampleIMG",
                "GL_IMG_multisampled_render_to_texture");
    FillIfEmpty(source, gl.glRenderbufferStorageMultisample, "glRenderbufferStorageMultisampleAPPLE",
                "GL_APPLE_framebuffer_multisample");
    FillIfEmpty(source, gl.glResolveMultisampleFramebufferAPPLE, "glResolveMultisampleFramebufferAPPLE",
                "GL_APPLE_framebuffer_multisample");
    FillIfEmpty(source, gl.glRenderbufferStorageMultisample, "glRenderbufferStorageMultisampleNV",
                "GL_NV_framebuffer_multisample");
}

// Debug output, markers and object labels: core names on desktop GL, suffixed ones on ES.
void LoadDebugEntryPoints(GLEntryPointsGLES& gl, int level, GLEntryPointSource& source)
{
    const bool desktop = level >= kGLESLevelDesktopFirst;
    const char* debugExtension = "GL_KHR_debug";
    FillIfEmpty(source, gl.glDebugMessageControl, desktop ? "glDebugMessageControl" : "glDebugMessageControlKHR",
                debugExtension);
    FillIfEmpty(source, gl.glDebugMessageCallback, desktop ? "glDebugMessageCallback" : "glDebugMessageCallbackKHR",
                debugExtension);
    FillIfEmpty(source, gl.glDebugMessageInsert, desktop ? "glDebugMessageInsert" : "glDebugMessageInsertKHR",
                debugExtension);
    FillIfEmpty(source, gl.glObjectLabel, desktop ? "glObjectLabel" : "glObjectLabelKHR", debugExtension);
    FillIfEmpty(source, gl.glGetObjectLabel, desktop ? "glGetObjectLabel" : "glGetObjectLabelKHR", debugExtension);
    FillIfEmpty(source, gl.glPushDebugGroup, desktop ? "glPushDebugGroup" : "glPushDebugGroupKHR", debugExtension);
    FillIfEmpty(source, gl.glPopDebugGroup, desktop ? "glPopDebugGroup" : "glPopDebugGroupKHR", debugExtension);

    FillIfEmpty(source, gl.glPushGroupMarkerEXT, "glPushGroupMarkerEXT", "GL_EXT_debug_marker");
    FillIfEmpty(source, gl.glPopGroupMarkerEXT, "glPopGroupMarkerEXT", "GL_EXT_debug_marker");
    FillIfEmpty(source, gl.glLabelObjectEXT, "glLabelObjectEXT", "GL_EXT_debug_label");
    FillIfEmpty(source, gl.glGetObjectLabelEXT, "glGetObjectLabelEXT", "GL_EXT_debug_label");
}

// Timer queries from the extensions an ES 2.0 context offers them through.
void LoadTimerQueryEntryPoints(GLEntryPointsGLES& gl, GLEntryPointSource& source)
{
    FillIfEmpty(source, gl.glGenQueries, "glGenQueriesEXT", "GL_EXT_disjoint_timer_query");
    FillIfEmpty(source, gl.glDeleteQueries, "glDeleteQueriesEXT", "GL_EXT_disjoint_timer_query");
    FillIfEmpty(source, gl.glGetQueryObjectui64v, "glGetQueryObjectui64vEXT", "GL_EXT_disjoint_timer_query");
    FillIfEmpty(source, gl.glBeginQuery, "glBeginQueryEXT", "GL_EXT_disjoint_timer_query");
    FillIfEmpty(source, gl.glEndQuery, "glEndQueryEXT", "GL_EXT_disjoint_timer_query");
    FillIfEmpty(source, gl.glGetQueryObjectui64v, "glGetQueryObjectui64vNV", "GL_NV_timer_query");
}

// Volume textures, image copies, sparse pages and immutable storage.
void LoadTextureEntryPoints(GLEntryPointsGLES& gl, GLEntryPointSource& source)
{
    if (source.HasExtension("GL_OES_texture_3D"))
    {
        FillIfEmpty(source, gl.glTexImage3D, "glTexImage3DOES", "GL_OES_texture_3D");
        FillIfEmpty(source, gl.glTexSubImage3D, "glTexSubImage3DOES", "GL_OES_texture_3D");
    }
    FillFromFirstExtension(source, gl.glCopyImageSubData, "GL_OES_copy_image", "glCopyImageSubDataOES",
                           "GL_EXT_copy_image", "glCopyImageSubDataEXT");
    FillFromFirstExtension(source, gl.glTexPageCommitment, "GL_ARB_sparse_texture", "glTexPageCommitmentARB",
                           "GL_EXT_sparse_texture", "glTexPageCommitmentEXT");
    if (source.HasExtension("GL_EXT_texture_storage"))
    {
        FillIfEmpty(source, gl.glTexStorage2D, "glTexStorage2DEXT", "GL_EXT_texture_storage");
        FillIfEmpty(source, gl.glTexStorage3D, "glTexStorage3DEXT", "GL_EXT_texture_storage");
    }
}

// Vertex arrays, buffer mapping, program binaries, patches and base-vertex draws; the map-range
// extension is tried for the unmap before the older one.
void LoadBufferAndDrawEntryPoints(GLEntryPointsGLES& gl, GLEntryPointSource& source)
{
    if (source.HasExtension("GL_OES_vertex_array_object"))
    {
        const char* vao = "GL_OES_vertex_array_object";
        FillIfEmpty(source, gl.glBindVertexArray, "glBindVertexArrayOES", vao);
        FillIfEmpty(source, gl.glDeleteVertexArrays, "glDeleteVertexArraysOES", vao);
        FillIfEmpty(source, gl.glGenVertexArrays, "glGenVertexArraysOES", vao);
        // The query has no fallback of its own in the list; the extension provides it beside the others.
        FillIfEmpty(source, gl.glIsVertexArray, "glIsVertexArrayOES", vao);
    }
    if (source.HasExtension("GL_EXT_map_buffer_range"))
    {
        const char* range = "GL_EXT_map_buffer_range";
        FillIfEmpty(source, gl.glMapBufferRange, "glMapBufferRangeEXT", range);
        FillIfEmpty(source, gl.glFlushMappedBufferRange, "glFlushMappedBufferRangeEXT", range);
        FillIfEmpty(source, gl.glUnmapBuffer, "glUnmapBufferOES", range);
        FillIfEmpty(source, gl.glUnmapBuffer, "glUnmapBufferEXT", range);
    }
    if (source.HasExtension("GL_OES_mapbuffer"))
    {
        FillIfEmpty(source, gl.glMapBufferOES, "glMapBufferOES", "GL_OES_mapbuffer");
        FillIfEmpty(source, gl.glUnmapBuffer, "glUnmapBufferOES", "GL_OES_mapbuffer");
    }
    if (source.HasExtension("GL_OES_get_program_binary"))
    {
        FillIfEmpty(source, gl.glGetProgramBinary, "glGetProgramBinaryOES", "GL_OES_get_program_binary");
        FillIfEmpty(source, gl.glProgramBinary, "glProgramBinaryOES", "GL_OES_get_program_binary");
    }
    FillFromFirstExtension(source, gl.glPatchParameteri, "GL_OES_tessellation_shader", "glPatchParameteriOES",
                           "GL_EXT_tessellation_shader", "glPatchParameteriEXT");
    FillFromFirstExtension(source, gl.glDrawElementsBaseVertex, "GL_OES_draw_elements_base_vertex",
                           "glDrawElementsBaseVertexOES", "GL_EXT_draw_elements_base_vertex",
                           "glDrawElementsBaseVertexEXT");
    FillFromFirstExtension(source, gl.glDrawElementsInstancedBaseVertex, "GL_OES_draw_elements_base_vertex",
                           "glDrawElementsInstancedBaseVertexOES", "GL_EXT_draw_elements_base_vertex",
                           "glDrawElementsInstancedBaseVertexEXT");
}

// Draw and read buffers, blits, discards and blend barriers.
void LoadFramebufferEntryPoints(GLEntryPointsGLES& gl, GLEntryPointSource& source)
{
    FillFromFirstExtension(source, gl.glDrawBuffers, "GL_EXT_draw_buffers", "glDrawBuffersEXT", "GL_NV_draw_buffers",
                           "glDrawBuffersNV");
    if (source.HasExtension("GL_NV_read_buffer"))
        FillIfEmpty(source, gl.glReadBuffer, "glReadBufferNV", "GL_NV_read_buffer");
    if (source.HasExtension("GL_NV_framebuffer_blit"))
        FillIfEmpty(source, gl.glBlitFramebuffer, "glBlitFramebufferNV", "GL_NV_framebuffer_blit");
    if (source.HasExtension("GL_EXT_discard_framebuffer"))
        FillIfEmpty(source, gl.glInvalidateFramebuffer, "glDiscardFramebufferEXT", "GL_EXT_discard_framebuffer");
    FillFromFirstExtension(source, gl.glBlendBarrier, "GL_KHR_blend_equation_advanced", "glBlendBarrierKHR",
                           "GL_NV_blend_equation_advanced", "glBlendBarrierNV");
}
} // namespace

void* ProcessGLEntryPointSource::Symbol(const char* name)
{
    void* image = ProcessImage();
    return image ? dlsym(image, name) : nullptr;
}

void* ProcessGLEntryPointSource::ExtensionSymbol(const char* name, const char* extension)
{
    if (void* symbol = Symbol(name))
        return symbol;
    return HasExtension(extension) ? ios::GLProcAddress(name) : nullptr;
}

void LoadGLEntryPoints(GLEntryPointsGLES& gl, int level, GLEntryPointSource& source)
{
    gl = GLEntryPointsGLES();
#define TESSALY_GLES_LOAD_CORE(name, type) Assign(gl.name, source.Symbol(#name));
    TESSALY_GLES_CORE_ENTRY_POINTS(TESSALY_GLES_LOAD_CORE)
#undef TESSALY_GLES_LOAD_CORE

    if (source.HasExtension("GL_ARB_draw_buffers_blend"))
    {
        FillIfEmpty(source, gl.glBlendFuncSeparatei, "glBlendFuncSeparateiARB", "GL_ARB_draw_buffers_blend");
        FillIfEmpty(source, gl.glBlendEquationi, "glBlendEquationiARB", "GL_ARB_draw_buffers_blend");
        FillIfEmpty(source, gl.glBlendEquationSeparatei, "glBlendEquationSeparateiARB", "GL_ARB_draw_buffers_blend");
    }

    LoadMultisampleEntryPoints(gl, source);
    LoadDebugEntryPoints(gl, level, source);
    LoadTimerQueryEntryPoints(gl, source);
    LoadTextureEntryPoints(gl, source);
    LoadBufferAndDrawEntryPoints(gl, source);
    LoadFramebufferEntryPoints(gl, source);
}
