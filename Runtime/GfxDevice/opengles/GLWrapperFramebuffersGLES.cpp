#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsDetectionGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"

namespace
{
constexpr GLenum kScaledResolveFastest = 0x90BA;
constexpr GLenum kCoverageBuffersNV = 0x8ED3;
constexpr GLenum kCoverageSamplesNV = 0x8ED4;
constexpr int kReadBufferUnchanged = 1;
constexpr int kReadBufferBack = 2;
} // namespace

PerContextNameGLES GLWrapperGLES::CreateFramebuffer()
{
    PerContextNameGLES framebuffer;
    gl.glGenFramebuffers(1, &framebuffer.name);
    framebuffer.context = m_Context;
    return framebuffer;
}

void GLWrapperGLES::DeleteFramebuffer(PerContextNameGLES& framebuffer, PerContextNameGLES defaultFramebuffer)
{
    if (framebuffer.name == 0 || (framebuffer.name == kGLInvalidName && framebuffer.context == kGLNoContext))
        return;
    const bool isDefault =
        framebuffer.name == defaultFramebuffer.name && framebuffer.context == defaultFramebuffer.context;
    const PerContextNameGLES replacement = isDefault ? PerContextNameGLES{} : defaultFramebuffer;
    for (GLFramebufferTargetIndex index : {kGLFramebufferDraw, kGLFramebufferRead})
    {
        const PerContextNameGLES bound = m_Framebuffers[index];
        if (bound.name == framebuffer.name && bound.context == framebuffer.context)
            BindFramebuffer(index, replacement);
    }
    // A framebuffer of another context stays with it; GL is told of the mistake instead.
    const GLuint name = ForContext(framebuffer);
    gl.glDeleteFramebuffers(1, &name);
    framebuffer = {kGLInvalidName, kGLNoContext};
}

void GLWrapperGLES::DrawBuffers(int count, const GLenum* buffers)
{
    if (count > 1 || m_Level <= kGLESLevelES31AEP || !gl.glDrawBuffer)
        gl.glDrawBuffers(count, buffers);
    else
        gl.glDrawBuffer(buffers[0]);
}

bool GLWrapperGLES::CheckFramebufferStatus(PerContextNameGLES framebuffer)
{
    const PerContextNameGLES previous = m_Framebuffers[kGLFramebufferDraw];
    BindFramebuffer(kGLFramebufferDraw, framebuffer);
    const GLenum status = gl.glCheckFramebufferStatus(GL_FRAMEBUFFER);
    BindFramebuffer(kGLFramebufferDraw, previous);
    return status == GL_FRAMEBUFFER_COMPLETE;
}

GLWrapperGLES::FramebufferBitsGLES GLWrapperGLES::QueryFramebufferBits() const
{
    FramebufferBitsGLES bits{};
    const std::pair<GLenum, GLint*> always[] = {{GL_RED_BITS, &bits.red},     {GL_GREEN_BITS, &bits.green},
                                                {GL_BLUE_BITS, &bits.blue},   {GL_ALPHA_BITS, &bits.alpha},
                                                {GL_DEPTH_BITS, &bits.depth}, {GL_STENCIL_BITS, &bits.stencil}};
    for (const auto& [name, value] : always)
        gl.glGetIntegerv(name, value);
    if (m_Caps->hasMultisampling)
    {
        gl.glGetIntegerv(GL_SAMPLE_BUFFERS, &bits.sampleBuffers);
        gl.glGetIntegerv(GL_SAMPLES, &bits.samples);
    }
    if (m_CapsGLES->hasCoverageSample)
    {
        gl.glGetIntegerv(kCoverageBuffersNV, &bits.coverageBuffers);
        gl.glGetIntegerv(kCoverageSamplesNV, &bits.coverageSamples);
    }
    return bits;
}

void GLWrapperGLES::BlitFramebuffer(PerContextNameGLES source, int readBuffer, PerContextNameGLES destination,
                                    PerContextNameGLES intermediate, BlitRect sourceRect, BlitRect destinationRect,
                                    int maskIndex)
{
    const PerContextNameGLES previousDraw = m_Framebuffers[kGLFramebufferDraw];
    const PerContextNameGLES previousRead = m_Framebuffers[kGLFramebufferRead];
    BindFramebuffer(kGLFramebufferDraw, source);
    GLint sampleBuffers = 0;
    gl.glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    const bool multisampled = sampleBuffers != 0;
    const bool scaled = sourceRect.width != destinationRect.width || sourceRect.height != destinationRect.height;
    const GLenum filter = scaled && multisampled ? kScaledResolveFastest : scaled ? GL_LINEAR : GL_NEAREST;
    const bool twoPasses = scaled && multisampled && !m_CapsGLES->hasMultisampleBlitScaled;
    const GLbitfield mask = GLBlitMask(maskIndex);
    const bool srgbOff = m_Caps->hasSRGBReadWrite && m_Caps->disableFramebufferSRGBForBlits && (maskIndex & 1) &&
                         IsEnabled(kGLCapFramebufferSRGB);
    if (srgbOff)
        Disable(kGLCapFramebufferSRGB);

    GLint previousReadBuffer = GL_NONE;
    gl.glGetIntegerv(GL_READ_BUFFER, &previousReadBuffer);
    BindFramebuffer(kGLFramebufferRead, source);
    if (readBuffer != kReadBufferUnchanged)
        gl.glReadBuffer(GLReadBuffer(source.name == 0 ? kReadBufferBack : readBuffer));

    const BlitRect& s = sourceRect;
    const BlitRect& d = destinationRect;
    if (!twoPasses)
    {
        BindFramebuffer(kGLFramebufferDraw, destination);
        gl.glBlitFramebuffer(s.x, s.y, s.x + s.width, s.y + s.height, d.x, d.y, d.x + d.width, d.y + d.height, mask,
                             filter);
    }
    else
    {
        BindFramebuffer(kGLFramebufferDraw, intermediate);
        gl.glBlitFramebuffer(s.x, s.y, s.x + s.width, s.y + s.height, s.x, s.y, s.x + s.width, s.y + s.height, mask,
                             GL_NEAREST);
        BindFramebuffer(kGLFramebufferRead, intermediate);
        BindFramebuffer(kGLFramebufferDraw, destination);
        gl.glBlitFramebuffer(s.x, s.y, s.x + s.width, s.y + s.height, d.x, d.y, d.x + d.width, d.y + d.height, mask,
                             GL_LINEAR);
    }

    BindFramebuffer(kGLFramebufferRead, previousRead);
    if (readBuffer != kReadBufferUnchanged)
        gl.glReadBuffer(static_cast<GLenum>(previousReadBuffer));
    BindFramebuffer(kGLFramebufferDraw, previousDraw);
    if (srgbOff)
        Enable(kGLCapFramebufferSRGB);
}

void GLWrapperGLES::ResolveFramebuffer(PerContextNameGLES source, int readBuffer, PerContextNameGLES destination,
                                       int width, int height, int maskIndex)
{
    if (!m_CapsGLES->hasFramebufferBlit)
        return;
    const BlitRect rect{0, 0, width, height};
    BlitFramebuffer(source, readBuffer, destination, PerContextNameGLES{}, rect, rect, maskIndex);
}
