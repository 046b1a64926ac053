#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"

#include <cstring>

#include "Platform/iOS/GLES/EAGLContext.h"
#include "Runtime/Core/Services/CommandLineService.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GLEntryPointLoaderGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsDetectionGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"

namespace
{
GLWrapperGLES* s_CurrentWrapper = nullptr;

bool WrapperHasExtension(void* wrapper, const char* name)
{
    return static_cast<const GLWrapperGLES*>(wrapper)->QueryExtension(name);
}
} // namespace

GLWrapperGLES* GetGLWrapper()
{
    return s_CurrentWrapper;
}

bool ExtensionListContains(const char* list, const char* name)
{
    if (!list || !name || !*name)
        return false;
    const size_t length = std::strlen(name);
    // Every occurrence counts, but only as a whole entry: a longer name that starts with the one asked
    // for, or ends with it, is another extension.
    for (const char* found = std::strstr(list, name); found; found = std::strstr(found + 1, name))
    {
        const bool startsEntry = found == list || found[-1] == ' ';
        const char next = found[length];
        if (startsEntry && (next == ' ' || next == '\0'))
            return true;
    }
    return false;
}

GLWrapperGLES::GLWrapperGLES()
    : m_Tables(std::make_unique<GLEnumTablesGLES>()), m_DebugRecord(std::make_unique<DebugMessageRecord>()),
      m_OwnerThread(std::this_thread::get_id())
{
    m_DebugRecord->wrapper = this;
    m_DebugRecord->words[0] = m_DebugRecord->words[1] = m_DebugRecord->words[2] = 0;
    for (int& dimension : m_TextureDimensions)
        dimension = kTexDim2D;
}

GLWrapperGLES::~GLWrapperGLES()
{
    if (s_CurrentWrapper == this)
        s_CurrentWrapper = nullptr;
}

void GLWrapperGLES::Init(GraphicsCaps& caps, GraphicsCapsGLES& gles, int level)
{
    const std::shared_ptr<ios::EAGLContext> context = ios::EAGLContext::CurrentContext();
    m_Context = context ? static_cast<uintptr_t>(context->Serial()) : kGLNoContext;
    s_CurrentWrapper = this;
    m_Caps = &caps;
    m_CapsGLES = &gles;
    gles.level = level;
    m_Level = level;

    // The fallbacks ask for extensions through the core entries, which the loader fills first.
    ProcessGLEntryPointSource source(&WrapperHasExtension, this);
    LoadGLEntryPoints(gl, level, source);

    GfxDeviceLevelGL resolved = static_cast<GfxDeviceLevelGL>(level);
    DetectGraphicsCapsGLES(*this, caps, gles, resolved);
    m_Level = resolved;
    m_Tables->Fill(caps, gles, m_Level);
    DetectRenderTextureFormatsGLES(*this, caps, gles);
}

bool GLWrapperGLES::SetCurrentContext(uintptr_t context)
{
    if (context == kGLNoContext)
        return false;
    m_Context = context;
    return true;
}

bool GLWrapperGLES::QueryExtension(const char* name) const
{
    if (CommandLineHasOption("no-extensions"))
        return false;
    if (m_Level == kGLESLevelES20)
    {
        if (!gl.glGetString)
            return false;
        return ExtensionListContains(reinterpret_cast<const char*>(gl.glGetString(GL_EXTENSIONS)), name);
    }
    if (!gl.glGetIntegerv || !gl.glGetStringi)
        return false;
    GLint count = 0;
    gl.glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i)
    {
        const auto* extension = reinterpret_cast<const char*>(gl.glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (extension && std::strcmp(extension, name) == 0)
            return true;
    }
    return false;
}

EngineString GLWrapperGLES::GetExtensionString() const
{
    if (m_Level == kGLESLevelES20)
    {
        const auto* text = reinterpret_cast<const char*>(gl.glGetString(GL_EXTENSIONS));
        return EngineString(text ? text : "");
    }
    EngineString result;
    GLint count = 0;
    gl.glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i)
    {
        const auto* extension = reinterpret_cast<const char*>(gl.glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        result += " ";
        if (extension)
            result += extension;
    }
    return result;
}

EngineString GLWrapperGLES::GetDriverString(int which) const
{
    const auto* text = reinterpret_cast<const char*>(gl.glGetString(GL_VENDOR + static_cast<GLenum>(which)));
    return EngineString(text ? text : "");
}

void GLWrapperGLES::Submit(GLSubmitMode mode)
{
    if (mode == kGLSubmitFlush)
        gl.glFlush();
    else if (mode == kGLSubmitFinish)
        gl.glFinish();
}

void GLWrapperGLES::InsertDebugMessage(const char* text)
{
    if (!m_CapsGLES || !m_CapsGLES->hasKhrDebug || !gl.glDebugMessageInsert)
        return;
    gl.glDebugMessageInsert(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_OTHER, 0, GL_DEBUG_SEVERITY_NOTIFICATION, -1,
                            text);
}

void GLWrapperGLES::SetObjectLabel(GLObjectLabelKind kind, GLuint name, const char* label)
{
    if (!m_CapsGLES || !m_CapsGLES->hasDebugLabel)
        return;
    const GLenum type = m_Tables->ObjectLabelType(kind);
    if (m_CapsGLES->hasKhrDebug && gl.glObjectLabel)
        gl.glObjectLabel(type, name, -1, label);
    else if (!m_CapsGLES->hasKhrDebug && gl.glLabelObjectEXT)
        gl.glLabelObjectEXT(type, name, 0, label);
}

void GLWrapperGLES::GetObjectLabel(GLObjectLabelKind kind, GLuint name, GLsizei bufferSize, GLsizei* length,
                                   char* label)
{
    if (!m_CapsGLES || !m_CapsGLES->hasDebugLabel)
        return;
    const GLenum type = m_Tables->ObjectLabelType(kind);
    if (m_CapsGLES->hasKhrDebug && gl.glGetObjectLabel)
        gl.glGetObjectLabel(type, name, bufferSize, length, label);
    else if (!m_CapsGLES->hasKhrDebug && gl.glGetObjectLabelEXT)
        gl.glGetObjectLabelEXT(type, name, bufferSize, length, label);
}
