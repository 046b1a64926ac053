#pragma once
#include <memory>

#include "Classes/Display/TessalyDisplaySurface.h"
#include "Platform/iOS/UIKit/Geometry.h"

namespace ios
{
class EAGLContext;
class Screen;
class View;
class Window;
} // namespace ios

// One screen's window, view and rendering-surface record. The record is made on first use, rebuilt
// piecewise when sizes or settings change, presented once per frame, and freed with the connection.
// Main thread, except present, which runs where the graphics device presents.
class DisplayConnection
{
public:
    explicit DisplayConnection(std::shared_ptr<ios::Screen> screen);
    ~DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    void createWithWindow(std::shared_ptr<ios::Window> window, std::shared_ptr<ios::View> view);
    void createView(bool useForRendering) { createView(useForRendering, true); }
    void createView(bool useForRendering, bool showRightAway);
    void shouldShowWindow(bool show);

    void initRendering();
    void recreateSurface(const RenderingSurfaceParams& params);
    void present();
    // Applied after the next present.
    void requestRenderingResolution(ios::Size size);

    const std::shared_ptr<ios::Screen>& screen() const { return m_Screen; }
    const std::shared_ptr<ios::Window>& window() const { return m_Window; }
    const std::shared_ptr<ios::View>& view() const { return m_View; }
    ios::Size screenSize() const { return m_ScreenSize; }
    ios::Size requestedRenderingSize() const { return m_RequestedRenderingSize; }
    TessalyDisplaySurfaceBase* surface() const { return m_Surface; }
    TessalyDisplaySurfaceGLES* surfaceGLES() const;
    TessalyDisplaySurfaceBase* surfaceMTL() const;

    // The OpenGL ES record's context, owned here (the record holds a plain pointer to it).
    void setGLESContext(std::shared_ptr<ios::EAGLContext> context);

private:
    std::shared_ptr<ios::Screen> m_Screen;
    std::shared_ptr<ios::Window> m_Window;
    std::shared_ptr<ios::View> m_View;
    std::shared_ptr<ios::EAGLContext> m_GLESContext;
    ios::Size m_ScreenSize;
    ios::Size m_RequestedRenderingSize{-1.0, -1.0};
    bool m_NeedRecreateSurface = false;
    TessalyDisplaySurfaceBase* m_Surface = nullptr;
};

// The screen's pixels per point: its native scale where it answers one (1 when that is NaN), else scale.
float DisplayScale(const ios::Screen& screen);

// Makes the view an external display renders into; the views module registers its rendering view.
using RenderingViewFactory = std::shared_ptr<ios::View> (*)(const ios::Rect& frame);
void RegisterRenderingViewFactory(RenderingViewFactory factory);
