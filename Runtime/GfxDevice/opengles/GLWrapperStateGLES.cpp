#include <algorithm>
#include <cstring>

#include "Platform/iOS/GLES/EAGLContext.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/DeviceStateObjectsGLES.h"
#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsDetectionGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"

namespace
{
// Format codes of the vertex descriptor byte, by vertex format (float, half, unsigned byte, signed
// byte, unsigned 32-bit).
constexpr uint8_t kAttribFormatCodes[5] = {0, 16, 48, 32, 64};
} // namespace

GLuint GLWrapperGLES::ForContext(PerContextNameGLES name) const
{
    if (name.name == 0)
        return 0;
    return name.context == m_Context ? name.name : kGLInvalidName;
}

GLenum GLWrapperGLES::PrimitiveMode(int topology) const
{
    return m_ProgramUsesPatches ? GL_PATCHES : GLTopology(topology);
}

void GLWrapperGLES::UseProgram(GLuint program, bool usesPatches)
{
    if (m_Caching && m_Program == program)
        return;
    m_Program = program;
    m_ProgramUsesPatches = usesPatches;
    gl.glUseProgram(program);
}

void GLWrapperGLES::BindFramebuffer(GLFramebufferTargetIndex index, PerContextNameGLES framebuffer)
{
    const PerContextNameGLES cached = m_Framebuffers[index];
    if (framebuffer.name == 0 && cached.name == 0)
        return;
    if (framebuffer.name == cached.name && framebuffer.context == cached.context)
        return;
    const GLenum target = m_Tables->FramebufferTarget(index);
    if (target == GL_FRAMEBUFFER)
        m_Framebuffers[kGLFramebufferDraw] = m_Framebuffers[kGLFramebufferRead] = framebuffer;
    else
        m_Framebuffers[index] = framebuffer;
    gl.glBindFramebuffer(target, ForContext(framebuffer));
}

void GLWrapperGLES::Enable(GLCapability capability)
{
    const uint32_t bit = 1u << capability;
    if (m_Caching && (m_EnabledCaps & bit) != 0)
        return;
    m_EnabledCaps |= bit;
    gl.glEnable(GLCapabilityValue(capability));
}

void GLWrapperGLES::Disable(GLCapability capability)
{
    const uint32_t bit = 1u << capability;
    if (m_Caching && (m_EnabledCaps & bit) == 0)
        return;
    m_EnabledCaps &= ~bit;
    gl.glDisable(GLCapabilityValue(capability));
}

void GLWrapperGLES::ActivateTextureUnit(int unit)
{
    if (m_Caching && m_ActiveUnit == static_cast<GLuint>(unit))
        return;
    m_ActiveUnit = static_cast<GLuint>(unit);
    gl.glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
}

void GLWrapperGLES::BindTexture(GLuint texture, int dimension)
{
    // Only the name decides: a name keeps its dimension for its whole life.
    if (m_Caching && m_Textures[m_ActiveUnit] == texture)
        return;
    gl.glBindTexture(m_Tables->TextureTarget(dimension), texture);
    m_Textures[m_ActiveUnit] = texture;
    m_TextureDimensions[m_ActiveUnit] = dimension;
}

void GLWrapperGLES::BindTextureOnUnit(int unit, GLuint texture, int dimension)
{
    ActivateTextureUnit(unit);
    BindTexture(texture, dimension);
}

void GLWrapperGLES::BindSampler(int unit, GLuint sampler)
{
    if (m_Caching && m_Samplers[unit] == sampler)
        return;
    m_Samplers[unit] = sampler;
    gl.glBindSampler(static_cast<GLuint>(unit), sampler);
}

GLenum GLWrapperGLES::BindCachedBuffer(int slot, GLenum target, GLuint buffer)
{
    if (m_Caching && m_Buffers[slot] == buffer)
        return target;
    m_Buffers[slot] = buffer;
    gl.glBindBuffer(target, buffer);
    return target;
}

GLenum GLWrapperGLES::BindBuffer(GLuint buffer, GLBufferTargetIndex target)
{
    const int slot = m_CapsGLES->bindsBuffersToOwnTarget ? target : m_CapsGLES->bufferUpdateTarget;
    return BindCachedBuffer(slot, m_Tables->BufferTarget(slot), buffer);
}

void GLWrapperGLES::UnbindBuffer(GLBufferTargetIndex target)
{
    const int slot = m_CapsGLES->bindsBuffersToOwnTarget ? target : m_CapsGLES->bufferUpdateTarget;
    m_Buffers[slot] = 0;
    gl.glBindBuffer(m_Tables->BufferTarget(slot), 0);
}

void GLWrapperGLES::BindElementArrayBuffer(GLuint buffer)
{
    BindCachedBuffer(kGLBufferElementArray, GL_ELEMENT_ARRAY_BUFFER, buffer);
}

void GLWrapperGLES::BindUniformBuffer(int index, GLuint buffer)
{
    if (m_Caching && m_UniformBuffers[index] == buffer)
        return;
    m_UniformBuffers[index] = buffer;
    gl.glBindBufferBase(GL_UNIFORM_BUFFER, static_cast<GLuint>(index), buffer);
}

void GLWrapperGLES::BindStorageBuffer(int index, GLuint buffer)
{
    if (m_Caching && m_StorageBuffers[index] == buffer)
        return;
    m_StorageBuffers[index] = buffer;
    gl.glBindBufferBase(GL_SHADER_STORAGE_BUFFER, static_cast<GLuint>(index), buffer);
}

void GLWrapperGLES::BindAtomicCounterBuffer(int index, GLuint buffer)
{
    if (m_Caching && m_AtomicCounterBuffers[index] == buffer)
        return;
    m_AtomicCounterBuffers[index] = buffer;
    gl.glBindBufferBase(GL_ATOMIC_COUNTER_BUFFER, static_cast<GLuint>(index), buffer);
}

PerContextNameGLES GLWrapperGLES::CreateVertexArray()
{
    PerContextNameGLES vertexArray;
    gl.glGenVertexArrays(1, &vertexArray.name);
    vertexArray.context = m_Context;
    return vertexArray;
}

void GLWrapperGLES::BindVertexArray(PerContextNameGLES vertexArray)
{
    if (m_Caching)
    {
        if (vertexArray.name == 0 && m_VertexArray.name == 0)
            return;
        if (vertexArray.name == m_VertexArray.name && vertexArray.context == m_VertexArray.context)
            return;
    }
    m_VertexArray = vertexArray;
    gl.glBindVertexArray(ForContext(vertexArray));
}

bool GLWrapperGLES::IsVertexArray(PerContextNameGLES vertexArray)
{
    return gl.glIsVertexArray && gl.glIsVertexArray(ForContext(vertexArray)) == GL_TRUE;
}

void GLWrapperGLES::VertexAttribPointer(int index, GLuint buffer, GLVertexAttribKind kind, int components, int format,
                                        int stride, uintptr_t offset)
{
    const uint32_t bit = 1u << index;
    if (!m_Caching || (m_EnabledAttribs & bit) == 0)
    {
        gl.glEnableVertexAttribArray(static_cast<GLuint>(index));
        m_EnabledAttribs |= bit;
    }
    const auto descriptor = static_cast<uint8_t>(kind | ((components - 1) << 2) | kAttribFormatCodes[format]);
    VertexAttribCache& cache = m_Attribs[index];
    if (m_Caching && cache.offset == offset && cache.stride == static_cast<uint32_t>(stride) &&
        cache.buffer == buffer && cache.descriptor == descriptor)
        return;
    cache = {offset, static_cast<uint32_t>(stride), buffer, descriptor};
    BindCachedBuffer(kGLBufferArray, GL_ARRAY_BUFFER, buffer);
    const GLenum type = m_Tables->VertexFormatType(format);
    const auto* pointer = reinterpret_cast<const void*>(offset);
    if (kind == kGLAttribInteger)
        gl.glVertexAttribIPointer(static_cast<GLuint>(index), components, type, stride, pointer);
    else
        gl.glVertexAttribPointer(static_cast<GLuint>(index), components, type,
                                 kind == kGLAttribNormalized ? GL_TRUE : GL_FALSE, stride, pointer);
}

void GLWrapperGLES::DisableVertexAttrib(int index)
{
    const uint32_t bit = 1u << index;
    if (m_Caching && (m_EnabledAttribs & bit) == 0)
        return;
    m_EnabledAttribs &= ~bit;
    gl.glDisableVertexAttribArray(static_cast<GLuint>(index));
}

void GLWrapperGLES::SetPatchVertices(int count)
{
    if (m_Caching && m_PatchVertices == static_cast<GLuint>(count))
        return;
    m_PatchVertices = static_cast<GLuint>(count);
    gl.glPatchParameteri(GL_PATCH_VERTICES, count);
}

void GLWrapperGLES::SetStencilState(const StencilStateGLES* state, int reference)
{
    // Described states are shared objects: identity stands for equal contents.
    if (m_Stencil == state && m_StencilReference == reference)
        return;
    m_Stencil = state;
    m_StencilReference = reference;
    if (state->desc.enabled)
        Enable(kGLCapStencilTest);
    else
        Disable(kGLCapStencilTest);
    // Clears write through the mask whether the test is on or not.
    if (!m_Caching || m_StencilWriteMask != int(state->desc.writeMask))
    {
        m_StencilWriteMask = int(state->desc.writeMask);
        gl.glStencilMask(state->desc.writeMask);
    }
    // A disabled test reads no functions: GL keeps those of the last state that sent them, and a state that
    // switches the test back on sends its own only when they are not those.
    const bool functionsKnown = m_StencilFunctions != nullptr;
    if (m_Caching && functionsKnown && !state->desc.enabled)
        return;
    if (m_Caching && m_StencilFunctions == state && m_StencilFunctionsReference == reference)
        return;
    m_StencilFunctions = state;
    m_StencilFunctionsReference = reference;
    gl.glStencilFuncSeparate(GL_FRONT, state->gl[0], reference, state->desc.readMask);
    gl.glStencilOpSeparate(GL_FRONT, state->gl[2], state->gl[3], state->gl[1]);
    gl.glStencilFuncSeparate(GL_BACK, state->gl[4], reference, state->desc.readMask);
    gl.glStencilOpSeparate(GL_BACK, state->gl[6], state->gl[7], state->gl[5]);
}

void GLWrapperGLES::SetPolygonMode(bool wireframe)
{
    if (!m_CapsGLES->isDesktop || !gl.glPolygonMode)
        return;
    m_Wireframe = wireframe;
    if (wireframe)
        Enable(kGLCapPolygonOffsetLine);
    else
        Disable(kGLCapPolygonOffsetLine);
    gl.glPolygonMode(GL_FRONT_AND_BACK, wireframe ? 0x1B01 /* GL_LINE */ : 0x1B02 /* GL_FILL */);
}

void GLWrapperGLES::SetCullMode(GLCullMode mode)
{
    if (m_Caching && m_CullMode == mode)
        return;
    m_CullMode = mode;
    if (mode == kGLCullOff)
        Disable(kGLCapCullFace);
    else if (mode == kGLCullFront || mode == kGLCullBack)
    {
        gl.glCullFace(mode == kGLCullFront ? GL_FRONT : GL_BACK);
        Enable(kGLCapCullFace);
    }
}

void GLWrapperGLES::DrawArrays(int topology, int first, int count, int instances)
{
    if (m_DrawsDiscarded)
        return;
    if (instances > 1 && m_Caps->hasInstancing)
        gl.glDrawArraysInstanced(PrimitiveMode(topology), first, count, instances);
    else
        gl.glDrawArrays(PrimitiveMode(topology), first, count);
}

void GLWrapperGLES::DrawElements(int topology, uintptr_t byteOffset, int count, int baseVertex, int instances)
{
    if (m_DrawsDiscarded)
        return;
    const GLenum mode = PrimitiveMode(topology);
    const auto* indices = reinterpret_cast<const void*>(byteOffset);
    const bool instanced = instances > 1 && m_Caps->hasInstancing;
    if (baseVertex != 0 && m_CapsGLES->hasDrawBaseVertex)
    {
        if (instanced)
            gl.glDrawElementsInstancedBaseVertex(mode, count, GL_UNSIGNED_SHORT, indices, instances, baseVertex);
        else
            gl.glDrawElementsBaseVertex(mode, count, GL_UNSIGNED_SHORT, indices, baseVertex);
    }
    else if (instanced)
        gl.glDrawElementsInstanced(mode, count, GL_UNSIGNED_SHORT, indices, instances);
    else
        gl.glDrawElements(mode, count, GL_UNSIGNED_SHORT, indices);
}

void GLWrapperGLES::DrawArraysIndirect(int topology, GLuint buffer, uintptr_t byteOffset)
{
    BindCachedBuffer(kGLBufferDrawIndirect, GL_DRAW_INDIRECT_BUFFER, buffer);
    if (m_DrawsDiscarded)
        return;
    gl.glDrawArraysIndirect(PrimitiveMode(topology), reinterpret_cast<const void*>(byteOffset));
}

void GLWrapperGLES::DrawElementsIndirect(int topology, GLuint buffer, uintptr_t byteOffset)
{
    BindCachedBuffer(kGLBufferDrawIndirect, GL_DRAW_INDIRECT_BUFFER, buffer);
    if (m_DrawsDiscarded)
        return;
    gl.glDrawElementsIndirect(PrimitiveMode(topology), GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(byteOffset));
}

void GLWrapperGLES::DispatchCompute(int x, int y, int z)
{
    gl.glDispatchCompute(static_cast<GLuint>(x), static_cast<GLuint>(y), static_cast<GLuint>(z));
}

void GLWrapperGLES::DispatchComputeIndirect(GLuint buffer, uintptr_t byteOffset)
{
    BindCachedBuffer(kGLBufferDispatchIndirect, GL_DISPATCH_INDIRECT_BUFFER, buffer);
    gl.glDispatchComputeIndirect(static_cast<GLintptr>(byteOffset));
}

void GLWrapperGLES::Clear(GLbitfield flags, const float color[4], bool alphaOnly, int stencil, float depth)
{
    if (flags == 0 || m_DrawsDiscarded)
        return;
    if (alphaOnly)
        gl.glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    // The clear values are context state like any other: a camera clearing to the same values each frame
    // sets them once.
    if ((flags & GL_COLOR_BUFFER_BIT) &&
        !(m_Caching && m_ClearValuesKnown[0] && std::memcmp(m_ClearColor, color, sizeof(m_ClearColor)) == 0))
    {
        gl.glClearColor(color[0], color[1], color[2], color[3]);
        std::memcpy(m_ClearColor, color, sizeof(m_ClearColor));
        m_ClearValuesKnown[0] = true;
    }
    if ((flags & GL_DEPTH_BUFFER_BIT) &&
        !(m_Caching && m_ClearValuesKnown[1] && std::memcmp(&m_ClearDepth, &depth, sizeof(depth)) == 0))
    {
        if (m_CapsGLES->hasES2Compatibility || !gl.glClearDepth)
            gl.glClearDepthf(depth);
        else
            gl.glClearDepth(static_cast<double>(depth));
        m_ClearDepth = depth;
        m_ClearValuesKnown[1] = true;
    }
    if ((flags & GL_STENCIL_BUFFER_BIT) && !(m_Caching && m_ClearValuesKnown[2] && m_ClearStencil == stencil))
    {
        gl.glClearStencil(stencil);
        m_ClearStencil = stencil;
        m_ClearValuesKnown[2] = true;
    }
    gl.glClear(flags);
    if (alphaOnly)
        gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void GLWrapperGLES::ResetStateCache(GLContextDefaultsGLES& defaults)
{
    m_Caching = false;

    const std::shared_ptr<ios::EAGLContext> context = ios::EAGLContext::CurrentContext();
    m_Context = context ? static_cast<uintptr_t>(context->Serial()) : kGLNoContext;
    m_OwnerThread = std::this_thread::get_id();
    m_EnabledCaps = 0;
    // Code that made GL calls behind the wrapper may have set texture parameters and clear values too.
    m_TextureSampling.clear();
    m_ClearValuesKnown[0] = m_ClearValuesKnown[1] = m_ClearValuesKnown[2] = false;

    ResetRasterStateCache();
    const int units = std::min(m_Caps->maxTextureUnits, kGLMaxTextureUnits);
    ResetSamplerAndBufferBindings(units);
    UseProgram(0, false);
    ResetTextureAndFramebufferBindings(units, defaults);
    ResetVertexInputCache(defaults);

    m_Caching = true;
}

void GLWrapperGLES::ResetRasterStateCache()
{
    const GraphicsCapsGLES& gles = *m_CapsGLES;
    for (GLCapability capability : {kGLCapDepthTest, kGLCapBlend, kGLCapSampleAlphaToCoverage, kGLCapStencilTest,
                                    kGLCapPolygonOffsetFill, kGLCapScissorTest})
        Disable(capability);
    if (gles.hasFramebufferSRGBControl)
        Disable(kGLCapFramebufferSRGB);
    Enable(kGLCapDither);
    if (m_Level >= kGLESLevelDesktopFirst && m_Caps->hasMultisampling)
        Enable(kGLCapMultisample);
    if (gles.enableSeamlessCubemaps)
        Enable(kGLCapTextureCubeMapSeamless);

    gl.glDepthMask(GL_FALSE);
    Enable(kGLCapDepthTest);
    gl.glDepthFunc(GL_ALWAYS);
    gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.glBlendFuncSeparate(GL_ONE, GL_ZERO, GL_ONE, GL_ZERO);
    gl.glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    for (GLenum face : {GL_FRONT, GL_BACK})
    {
        gl.glStencilFuncSeparate(face, GL_ALWAYS, 0, 255);
        gl.glStencilOpSeparate(face, GL_KEEP, GL_KEEP, GL_KEEP);
    }
    gl.glStencilMask(255);
    m_Stencil = nullptr;
    m_StencilFunctions = nullptr;
    m_StencilWriteMask = 255;
    SetCullMode(kGLCullBack);
    gl.glFrontFace(GL_CW);
    if (gles.isDesktop)
        SetPolygonMode(false);
}

void GLWrapperGLES::ResetSamplerAndBufferBindings(int units)
{
    const GraphicsCapsGLES& gles = *m_CapsGLES;
    for (GLuint& sampler : m_Samplers)
        sampler = kGLInvalidName;
    if (gles.hasSamplerObjects)
    {
        for (int unit = 0; unit < units; ++unit)
            BindSampler(unit, 0);
    }

    for (GLuint& buffer : m_Buffers)
        buffer = kGLInvalidName;
    BindCachedBuffer(kGLBufferArray, GL_ARRAY_BUFFER, 0);
    BindCachedBuffer(kGLBufferElementArray, GL_ELEMENT_ARRAY_BUFFER, 0);
    if (gles.hasDrawIndirect)
        BindCachedBuffer(kGLBufferDrawIndirect, GL_DRAW_INDIRECT_BUFFER, 0);
    if (gles.hasCopyBuffer)
    {
        BindCachedBuffer(kGLBufferCopyRead, GL_COPY_READ_BUFFER, 0);
        BindCachedBuffer(kGLBufferCopyWrite, GL_COPY_WRITE_BUFFER, 0);
    }

    if (gles.hasUniformBuffers)
    {
        for (int slot = 0; slot < std::min(gles.maxUniformBufferBindings, kGLMaxUniformBufferSlots); ++slot)
            BindUniformBuffer(slot, 0);
    }
    m_PatchVertices = kGLInvalidName;
    if (m_Caps->hasComputeShaders)
    {
        for (int slot = 0; slot < std::min(gles.maxShaderStorageBufferBindings, kGLMaxStorageBufferSlots); ++slot)
            BindStorageBuffer(slot, 0);
        for (int slot = 0; slot < std::min(gles.maxAtomicCounterBufferBindings, kGLMaxAtomicCounterSlots); ++slot)
            BindAtomicCounterBuffer(slot, 0);
        BindCachedBuffer(kGLBufferDispatchIndirect, GL_DISPATCH_INDIRECT_BUFFER, 0);
    }
}

void GLWrapperGLES::ResetTextureAndFramebufferBindings(int units, const GLContextDefaultsGLES& defaults)
{
    m_ActiveUnit = kGLInvalidName;
    for (int unit = units - 1; unit >= 0; --unit)
    {
        m_Textures[unit] = 0;
        BindTextureOnUnit(unit, 0, kTexDim2D);
    }

    if (m_Level != 1)
        gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    m_Framebuffers[kGLFramebufferDraw] = m_Framebuffers[kGLFramebufferRead] = {kGLInvalidName, kGLNoContext};
    BindFramebuffer(kGLFramebufferDraw, {defaults.defaultFramebuffer, m_Context});
    BindFramebuffer(kGLFramebufferRead, {0, m_Context});
}

void GLWrapperGLES::ResetVertexInputCache(GLContextDefaultsGLES& defaults)
{
    const GraphicsCapsGLES& gles = *m_CapsGLES;
    if (gles.useVertexArrayObjects)
    {
        if (defaults.defaultVertexArray.name == 0)
            defaults.defaultVertexArray = CreateVertexArray();
        m_DefaultVertexArray = defaults.defaultVertexArray;
        m_VertexArray = {kGLInvalidName, kGLNoContext};
        BindVertexArray(m_DefaultVertexArray);
    }

    const int attributes = std::min(gles.maxVertexAttributes, kGLMaxVertexAttributes);
    for (int index = 0; index < attributes; ++index)
        gl.glDisableVertexAttribArray(static_cast<GLuint>(index));
    m_EnabledAttribs = 0;
    for (VertexAttribCache& attrib : m_Attribs)
        attrib = {};
}
