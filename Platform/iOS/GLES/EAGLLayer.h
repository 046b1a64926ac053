#pragma once
#include <cstdint>
#include <mutex>
#include <vector>

#include "Platform/iOS/UIKit/Layer.h"

namespace ios
{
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
// properties is main-thread work; presents may come from the thread that renders, and the presented
// frame may be read from any thread.
class EAGLLayer : public Layer
{
public:
    const EAGLDrawableProperties& DrawableProperties() const { return m_Properties; }
    void SetDrawableProperties(const EAGLDrawableProperties& properties) { m_Properties = properties; }

    // Bounds times contents scale, to the nearest pixel.
    int DrawablePixelWidth() const;
    int DrawablePixelHeight() const;

    // Takes rows bottom-up, as GL reads them.
    void StorePresentedFrame(int width, int height, const uint8_t* rgbaBottomUp);
    PresentedFrame CopyPresentedFrame() const;

private:
    EAGLDrawableProperties m_Properties;
    mutable std::mutex m_FrameMutex;
    PresentedFrame m_Frame;
};
} // namespace ios
