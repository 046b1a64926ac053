#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "Platform/iOS/UIKit/Layer.h"

namespace ios
{
class EAGLContext;

enum EAGLColorFormat
{
    kEAGLColorFormatRGBA8 = 0,
    kEAGLColorFormatRGB565 = 1,
};

struct EAGLDrawableProperties
{
    bool retainedBacking = false;
    int colorFormat = kEAGLColorFormatRGBA8;
};

// The last frame a layer showed: RGBA8, rows top-down.
struct PresentedFrame
{
    int width = 0;
    int height = 0;
    uint64_t sequence = 0; // 0 until the first present
    std::vector<uint8_t> rgba;
};

// A layer whose content is a GL renderbuffer: a context gives a renderbuffer the layer's storage (its
// pixel size) and presenting that renderbuffer makes its pixels the layer's presented frame. Setting
// properties is main-thread work; presents may come from the thread that renders.
//
// Nothing watches the screen here, so a present copies nothing: the frame stays in its renderbuffer
// and its pixels are read, on the presenting context, when the frame is first asked for (or before
// the renderbuffer's storage goes; a frame its context outlived has no pixels). As with a backing that is not retained,
// drawing into the renderbuffer again before the next present leaves the frame unread undefined. The frame may be asked
// for from any thread on which the presenting context can be made current.
class EAGLLayer : public Layer
{
public:
    const EAGLDrawableProperties& DrawableProperties() const { return m_Properties; }
    void SetDrawableProperties(const EAGLDrawableProperties& properties) { m_Properties = properties; }

    // Bounds times contents scale, to the nearest pixel.
    int DrawablePixelWidth() const;
    int DrawablePixelHeight() const;

    // The context's renderbuffer now holds the layer's frame.
    void PresentRenderbuffer(const std::shared_ptr<EAGLContext>& context, GLuint renderbuffer, int width, int height);
    // Reads the frame while the renderbuffer still holds it, when it is this one's and not read yet;
    // the context must be current.
    void ResolvePresentedFrame(EAGLContext& context, GLuint renderbuffer);
    // 0 until the first present; counting needs no pixels.
    uint64_t PresentedSequence() const;
    // Without pixels (rgba empty) when the presenting context is gone or cannot be made current.
    PresentedFrame CopyPresentedFrame() const;

private:
    // The present whose pixels are still only in the renderbuffer.
    struct UnreadFrame
    {
        std::weak_ptr<EAGLContext> context;
        const EAGLContext* identity = nullptr;
        GLuint renderbuffer = 0;
    };

    void ReadFrameLocked(EAGLContext& context) const;

    EAGLDrawableProperties m_Properties;
    mutable std::mutex m_FrameMutex;
    mutable PresentedFrame m_Frame;
    mutable UnreadFrame m_Unread;
    mutable std::vector<uint8_t> m_ReadBuffer;
};
} // namespace ios
