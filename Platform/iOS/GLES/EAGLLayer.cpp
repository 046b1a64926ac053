#include "Platform/iOS/GLES/EAGLLayer.h"

#include <cmath>
#include <cstring>

#include "Platform/iOS/GLES/EAGLContext.h"

namespace ios
{
int EAGLLayer::DrawablePixelWidth() const
{
    return static_cast<int>(std::lround(Bounds().width * ContentsScale()));
}

int EAGLLayer::DrawablePixelHeight() const
{
    return static_cast<int>(std::lround(Bounds().height * ContentsScale()));
}

void EAGLLayer::PresentRenderbuffer(const std::shared_ptr<EAGLContext>& context, GLuint renderbuffer, int width,
                                    int height)
{
    std::lock_guard<std::mutex> lock(m_FrameMutex);
    m_Frame.width = width;
    m_Frame.height = height;
    ++m_Frame.sequence;
    m_Unread.context = context;
    m_Unread.identity = context.get();
    m_Unread.renderbuffer = renderbuffer;
}

void EAGLLayer::ResolvePresentedFrame(EAGLContext& context, GLuint renderbuffer)
{
    std::lock_guard<std::mutex> lock(m_FrameMutex);
    if (m_Unread.identity == &context && m_Unread.renderbuffer == renderbuffer)
        ReadFrameLocked(context);
}

uint64_t EAGLLayer::PresentedSequence() const
{
    std::lock_guard<std::mutex> lock(m_FrameMutex);
    return m_Frame.sequence;
}

// GL reads rows bottom-up; the frame holds them top-down.
void EAGLLayer::ReadFrameLocked(EAGLContext& context) const
{
    const GLuint renderbuffer = m_Unread.renderbuffer;
    m_Unread = UnreadFrame();
    const size_t rowBytes = static_cast<size_t>(m_Frame.width) * 4;
    m_ReadBuffer.resize(rowBytes * static_cast<size_t>(m_Frame.height));
    if (!context.ReadRenderbuffer(renderbuffer, m_Frame.width, m_Frame.height, m_ReadBuffer.data()))
    {
        m_Frame.rgba.clear();
        return;
    }
    m_Frame.rgba.resize(m_ReadBuffer.size());
    for (int row = 0; row < m_Frame.height; ++row)
        std::memcpy(&m_Frame.rgba[rowBytes * static_cast<size_t>(m_Frame.height - 1 - row)],
                    &m_ReadBuffer[rowBytes * static_cast<size_t>(row)], rowBytes);
}

PresentedFrame EAGLLayer::CopyPresentedFrame() const
{
    std::lock_guard<std::mutex> lock(m_FrameMutex);
    if (m_Unread.identity == nullptr)
        return m_Frame;
    const std::shared_ptr<EAGLContext> context = m_Unread.context.lock();
    const std::shared_ptr<EAGLContext> previous = EAGLContext::CurrentContext();
    if (!context || (previous != context && !EAGLContext::SetCurrentContext(context)))
        return PresentedFrame{m_Frame.width, m_Frame.height, m_Frame.sequence, {}};
    ReadFrameLocked(*context);
    if (previous != context)
        EAGLContext::SetCurrentContext(previous);
    return m_Frame;
}
} // namespace ios
