#pragma once
#include <cstdint>
#include <memory>

#include "Platform/Metal/Device.h"
#include "Platform/Metal/Drawable.h"
#include "Platform/iOS/UIKit/Layer.h"

namespace mtl
{
// The layer a Metal view renders into: it hands out drawables of its drawable size and pixel format
// from a small pool and shows the last presented one. Without an explicit drawable size it follows
// its bounds times its contents scale. Properties are set on the main thread; drawables may be taken
// on the rendering thread.
class MetalLayer : public ios::Layer
{
public:
    MetalLayer();

    const std::shared_ptr<Device>& GetDevice() const { return m_Device; }
    void SetDevice(std::shared_ptr<Device> device) { m_Device = std::move(device); }
    PixelFormat GetPixelFormat() const { return m_PixelFormat; }
    void SetPixelFormat(PixelFormat format) { m_PixelFormat = format; }
    ios::Size DrawableSize() const;
    void SetDrawableSize(ios::Size size);

    bool FramebufferOnly() const { return m_FramebufferOnly; }
    void SetFramebufferOnly(bool only) { m_FramebufferOnly = only; }
    bool PresentsWithTransaction() const { return m_PresentsWithTransaction; }
    void SetPresentsWithTransaction(bool with) { m_PresentsWithTransaction = with; }
    bool DrawsAsynchronously() const { return m_DrawsAsynchronously; }
    void SetDrawsAsynchronously(bool async) { m_DrawsAsynchronously = async; }
    const Color& BackgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(const Color& color) { m_BackgroundColor = color; }

    // 2 or 3, as on the device.
    std::uint32_t MaximumDrawableCount() const { return m_MaximumDrawableCount; }
    void SetMaximumDrawableCount(std::uint32_t count);
    // How long NextDrawable waits for a free drawable before answering none (1 second by default);
    // a layer that does not allow the timeout waits for ever.
    bool AllowsNextDrawableTimeout() const { return m_AllowsNextDrawableTimeout; }
    void SetAllowsNextDrawableTimeout(bool allows) { m_AllowsNextDrawableTimeout = allows; }
    void SetNextDrawableTimeoutSeconds(double seconds) { m_TimeoutSeconds = seconds; }

    // Null without a device, without a size, for a pixel format a drawable cannot have, or when every
    // drawable stays in use past the timeout.
    std::shared_ptr<Drawable> NextDrawable();

    // The frame on screen: the texture of the last presented drawable, or null.
    std::shared_ptr<Texture> PresentedTexture() const { return m_Pool->PresentedTexture(); }
    std::uint64_t PresentedFrameCount() const { return m_Pool->PresentedFrameCount(); }

private:
    std::shared_ptr<Device> m_Device;
    std::shared_ptr<DrawablePool> m_Pool;
    PixelFormat m_PixelFormat = PixelFormat::kBGRA8Unorm;
    ios::Size m_DrawableSize;
    bool m_DrawableSizeSet = false;
    bool m_FramebufferOnly = true;
    bool m_PresentsWithTransaction = false;
    bool m_DrawsAsynchronously = false;
    Color m_BackgroundColor;
    std::uint32_t m_MaximumDrawableCount = 3;
    bool m_AllowsNextDrawableTimeout = true;
    double m_TimeoutSeconds = 1.0;
};
} // namespace mtl
