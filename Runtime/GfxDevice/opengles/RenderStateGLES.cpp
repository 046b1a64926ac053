#include "Runtime/GfxDevice/opengles/RenderStateGLES.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/FramebufferManagerGLES.h"
#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"

namespace
{
constexpr GLbitfield kCoverageBufferBitNV = 0x8000;
constexpr uint32_t kSurfaceCreateSRGB = 0x4;

bool IsDummySurface(const RenderSurfaceBase* surface)
{
    return surface && (surface->flags & kSurfaceCreateNoStorage) != 0;
}

GLboolean MaskBit(uint8_t mask, int bit)
{
    return (mask >> bit) & 1 ? GL_TRUE : GL_FALSE;
}
} // namespace

void RenderStateGLES::Init()
{
    m_NoDepth = m_Caches.Depth(DepthStateGLES{{}, 0, kCompareDisabled, GL_ALWAYS});
    BlendStateDesc noColor = DefaultBlendStateDesc();
    for (BlendTargetDesc& target : noColor.targets)
        target.writeMask = 0;
    noColor.flags = 0;
    m_NoColorWrite = m_Caches.Blend(noColor);
}

const DepthStateGLES* RenderStateGLES::CreateDepthState(const DepthStateDesc& desc)
{
    return m_Caches.Depth(ConvertDepthState(desc));
}

const RasterStateGLES* RenderStateGLES::CreateRasterState(const RasterStateDesc& desc)
{
    return m_Caches.Raster(RasterStateGLES{{}, desc.cullMode, desc.depthBias, desc.slopeScaledDepthBias});
}

const BlendStateGLES* RenderStateGLES::WithWriteMasks(const BlendStateGLES* state, uint8_t mask)
{
    BlendStateDesc desc = state->desc;
    bool changed = false;
    for (BlendTargetDesc& target : desc.targets)
    {
        changed = changed || target.writeMask != mask;
        target.writeMask = mask;
    }
    return changed ? m_Caches.Blend(desc) : state;
}

void RenderStateGLES::SetBlendState(const BlendStateGLES* state, const RenderTargetSetup& active)
{
    if (!state)
        return;
    if (IsDummySurface(active.color[0]))
        state = WithWriteMasks(state, 0);
    else if (state->desc.targets[0].writeMask == 0)
        state = m_NoColorWrite;
    ApplyBlendState(state, active.colorCount);
}

void RenderStateGLES::ApplyEquation(const BlendTargetGLES& target, int index, bool indexed)
{
    const auto& gl = m_GL.gl;
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    if ((target.kind & kBlendKindMinMax) && !caps.hasBlendMinMax)
        return;
    if (target.kind & kBlendKindAdvanced)
    {
        if (!caps.hasAdvancedBlend)
            return;
        if (indexed)
            gl.glBlendEquationi(static_cast<GLuint>(index), target.colorEquation);
        else
            gl.glBlendEquation(target.colorEquation);
        return;
    }
    if (indexed)
        gl.glBlendEquationSeparatei(static_cast<GLuint>(index), target.colorEquation, target.alphaEquation);
    else
        gl.glBlendEquationSeparate(target.colorEquation, target.alphaEquation);
}

void RenderStateGLES::ApplyTargetBlend(const BlendStateGLES& state, const BlendStateGLES* previous, int target,
                                       bool indexed, bool fullUpdate)
{
    const auto& gl = m_GL.gl;
    const auto index = static_cast<GLuint>(target);
    const uint8_t mask = state.desc.targets[target].writeMask;
    const bool modeChanged = !previous || ((previous->desc.flags ^ state.desc.flags) & kBlendPerTarget) != 0;
    if (modeChanged || previous->desc.targets[target].writeMask != mask)
    {
        if (indexed)
            gl.glColorMaski(index, MaskBit(mask, 3), MaskBit(mask, 2), MaskBit(mask, 1), MaskBit(mask, 0));
        else
            gl.glColorMask(MaskBit(mask, 3), MaskBit(mask, 2), MaskBit(mask, 1), MaskBit(mask, 0));
    }
    if (!state.blendingOn)
        return;
    const BlendTargetGLES& now = state.gl[target];
    const BlendTargetGLES* before = previous ? &previous->gl[target] : nullptr;
    if (fullUpdate || before->sourceColor != now.sourceColor || before->destinationColor != now.destinationColor ||
        before->sourceAlpha != now.sourceAlpha || before->destinationAlpha != now.destinationAlpha)
    {
        if (indexed)
            gl.glBlendFuncSeparatei(index, now.sourceColor, now.destinationColor, now.sourceAlpha,
                                    now.destinationAlpha);
        else
            gl.glBlendFuncSeparate(now.sourceColor, now.destinationColor, now.sourceAlpha, now.destinationAlpha);
    }
    if (fullUpdate || before->colorEquation != now.colorEquation || before->alphaEquation != now.alphaEquation)
        ApplyEquation(now, target, indexed);
}

void RenderStateGLES::ApplyBlendState(const BlendStateGLES* state, int targetCount)
{
    if (state == m_Blend)
        return;
    const BlendStateGLES* previous = m_Blend;
    m_Blend = state;
    const bool wasOff = !previous || !previous->blendingOn;
    const bool modeChanged = !previous || ((previous->desc.flags ^ state->desc.flags) & kBlendPerTarget) != 0;
    if (state->blendingOn)
    {
        if (wasOff)
            m_GL.Enable(kGLCapBlend);
        const bool fullUpdate = wasOff || modeChanged;
        if (state->desc.flags & kBlendPerTarget)
        {
            for (int i = 0; i < targetCount && i < kBlendTargetCount; ++i)
                ApplyTargetBlend(*state, previous, i, true, fullUpdate);
        }
        else
            ApplyTargetBlend(*state, previous, 0, false, fullUpdate);
    }
    else
    {
        if (!wasOff)
            m_GL.Disable(kGLCapBlend);
        ApplyTargetBlend(*state, previous, 0, false, false);
    }
    if (state->desc.flags & kBlendAlphaToCoverage)
        m_GL.Enable(kGLCapSampleAlphaToCoverage);
    else
        m_GL.Disable(kGLCapSampleAlphaToCoverage);
}

void RenderStateGLES::SetDepthState(const DepthStateGLES* state, const RenderTargetSetup& active)
{
    if (IsDummySurface(active.depth))
        state = m_NoDepth;
    if (state)
        ApplyDepthState(state);
}

void RenderStateGLES::ApplyDepthState(const DepthStateGLES* state)
{
    if (state == m_Depth)
        return;
    const DepthStateGLES* previous = m_Depth;
    m_Depth = state;
    // The depth test itself stays on: the state-cache reset enables it once per context.
    if (!previous || previous->function != state->function)
        m_GL.gl.glDepthFunc(state->glFunction);
    if (!previous || previous->write != state->write)
        m_GL.gl.glDepthMask(state->write ? GL_TRUE : GL_FALSE);
}

void RenderStateGLES::SetStencilState(const StencilStateGLES* state, int reference)
{
    if (!state || (state == m_Stencil && reference == m_StencilReference))
        return;
    m_Stencil = state;
    m_StencilReference = reference;
    m_GL.SetStencilState(state, reference);
}

void RenderStateGLES::SetRasterState(const RasterStateGLES* state, float biasOffset, float slopeOffset,
                                     int forcedCullMode)
{
    // The offsets and the forced mode always apply to what the engine asked for: re-applying an object
    // they already changed would add the offsets twice or keep a forced mode that was lifted.
    if (state)
        m_RequestedRaster = state;
    else
        state = m_RequestedRaster;
    if (!state)
        return;
    if (biasOffset != 0.0f || slopeOffset != 0.0f)
    {
        state = m_Caches.Raster(RasterStateGLES{{},
                                                state->cullMode,
                                                static_cast<int32_t>(biasOffset + static_cast<float>(state->depthBias)),
                                                slopeOffset + state->slopeScaledDepthBias});
    }
    if (forcedCullMode != -1)
        state = m_Caches.Raster(RasterStateGLES{{}, forcedCullMode, state->depthBias, state->slopeScaledDepthBias});
    if (state == m_Raster)
        return;
    const RasterStateGLES* previous = m_Raster;
    m_Raster = state;
    if (!previous || previous->cullMode != state->cullMode)
        m_GL.SetCullMode(static_cast<GLCullMode>(state->cullMode));
    if (!previous || previous->depthBias != state->depthBias ||
        previous->slopeScaledDepthBias != state->slopeScaledDepthBias)
    {
        m_GL.gl.glPolygonOffset(state->slopeScaledDepthBias, static_cast<float>(state->depthBias));
        if (state->depthBias != 0 || state->slopeScaledDepthBias != 0.0f)
            m_GL.Enable(kGLCapPolygonOffsetFill);
        else
            m_GL.Disable(kGLCapPolygonOffsetFill);
    }
}

void RenderStateGLES::SetUserCullFlip(bool flip, bool invertedCulling)
{
    if (flip == m_UserCullFlip)
        return;
    m_UserCullFlip = flip;
    SendFrontFace(invertedCulling);
}

void RenderStateGLES::SendFrontFace(bool invertedCulling)
{
    m_GL.gl.glFrontFace(invertedCulling == m_UserCullFlip ? GL_CW : GL_CCW);
}

void RenderStateGLES::SetSRGBWrite(bool enable)
{
    m_SRGBWriteRequest = enable;
    UpdateSRGBWrite();
}

bool RenderStateGLES::GetSRGBWrite() const
{
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    return caps.hasSRGBReadWrite && gles.hasFramebufferSRGBControl && m_SRGBWriteRequest;
}

void RenderStateGLES::SetRenderTargetsLinearity(const RenderTargetSetup& setup)
{
    bool linear = !(setup.color[0] && setup.color[0]->isBackBuffer);
    for (int i = 0; i < setup.colorCount && i < kMaxColorRenderTargets && linear; ++i)
        linear = !(setup.color[i] && (setup.color[i]->flags & kSurfaceCreateSRGB));
    m_TargetsAreLinear = linear ? 1 : 0;
    if (GraphicsCapsInstance()->srgbWriteFollowsTargets)
        UpdateSRGBWrite();
}

void RenderStateGLES::UpdateSRGBWrite()
{
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    if (!caps.hasSRGBReadWrite)
        return;
    const bool wanted = m_SRGBWriteRequest && !(caps.srgbWriteFollowsTargets && m_TargetsAreLinear == 1);
    if (m_SRGBWriteState == (wanted ? 1 : 0))
        return;
    if (gles.hasFramebufferSRGBControl)
    {
        if (wanted)
            m_GL.Enable(kGLCapFramebufferSRGB);
        else
            m_GL.Disable(kGLCapFramebufferSRGB);
    }
    m_SRGBWriteState = wanted ? 1 : 0;
}

void RenderStateGLES::SetViewport(const RectInt& rect, FramebufferManagerGLES& manager)
{
    m_Viewport = rect;
    manager.SetViewport(rect);
}

void RenderStateGLES::SetScissorRect(const RectInt& rect, FramebufferManagerGLES& manager)
{
    if (!m_ScissorEnabled)
    {
        m_GL.Enable(kGLCapScissorTest);
        m_ScissorEnabled = true;
    }
    m_Scissor = rect;
    manager.SetScissor(rect);
}

void RenderStateGLES::DisableScissor()
{
    if (!m_ScissorEnabled)
        return;
    m_GL.Disable(kGLCapScissorTest);
    m_ScissorEnabled = false;
}

void RenderStateGLES::ClearWithWriteMasks(bool color, bool depth, bool stencil, const float clearColor[4],
                                          int stencilValue, float depthValue)
{
    GLbitfield bits = 0;
    if (color && m_Blend)
    {
        ApplyBlendState(WithWriteMasks(m_Blend, kColorWriteAll), 1);
        bits |= GL_COLOR_BUFFER_BIT;
        if (GetGraphicsCapsGLES().hasCoverageSample)
            bits |= kCoverageBufferBitNV;
    }
    if (depth && m_Depth)
    {
        ApplyDepthState(m_Caches.Depth(DepthStateGLES{{}, 1, m_Depth->function, m_Depth->glFunction}));
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (stencil && m_Stencil)
    {
        StencilStateDesc desc = m_Stencil->desc;
        desc.writeMask = 255;
        SetStencilState(m_Caches.Stencil(desc), m_StencilReference);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    m_GL.Clear(bits, clearColor, false, stencilValue, depthValue);
}

void RenderStateGLES::ResetToDefaults()
{
    m_StencilReference = -1;
    m_UserCullFlip = false;
    m_SRGBWriteRequest = false;
    m_SRGBWriteState = -1;
    m_TargetsAreLinear = -1;
    m_ScissorEnabled = false;
}

void RenderStateGLES::InstallDefaults()
{
    m_Depth = m_NoDepth;
    m_Blend = m_Caches.Blend(DefaultBlendStateDesc());
    m_Stencil = m_Caches.Stencil(DefaultStencilStateDesc());
    m_Raster = m_RequestedRaster = CreateRasterState(DefaultRasterStateDesc());
    m_ScissorEnabled = false;
}
