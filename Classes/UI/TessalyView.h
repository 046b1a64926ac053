#pragma once
#include <memory>

#include "Classes/UI/TessalyRenderingView.h"
#include "Platform/iOS/UIKit/InterfaceOrientation.h"
#include "Runtime/Graphics/ScreenOrientation.h"

// A subview of the game view that wants to hear when the game view lays itself out.
class TessalyViewLayoutObserver
{
public:
    virtual ~TessalyViewLayoutObserver() = default;
    virtual void onTessalyUpdateViewLayout() = 0;
};

// The game view: tracks its size and content orientation and hands both to the engine, forwards its
// touches to the touch queue, and rebuilds the main display's rendering surface when its size or the
// rendering settings change. Main thread only.
class TessalyView : public TessalyRenderingView
{
public:
    explicit TessalyView(const ios::Rect& frame);

    static std::shared_ptr<TessalyView> initWithFrame(const ios::Rect& frame, double scale);
    static std::shared_ptr<TessalyView> initWithFrame(const ios::Rect& frame) { return initWithFrame(frame, 1.0); }
    // The main screen's bounds at its display scale.
    static std::shared_ptr<TessalyView> initFromMainScreen();

    // Size in points: the pixel size (times the content scale) goes to the engine with the content
    // orientation, which comes back corrected to the size's shape.
    void onUpdateSurfaceSize(ios::Size size);
    void LayoutSubviews() override;

    // An unknown `from` sets the orientation outright.
    void willRotateToOrientation(ios::InterfaceOrientation to, ios::InterfaceOrientation from);
    void didRotate();
    // Rebuilds unless the view's size and every rendering setting still match the main display's
    // surface. Called before every frame.
    void recreateGLESSurfaceIfNeeded();
    void recreateGLESSurface();

    // Touches go to the touch queue, never to the next responder.
    void TouchesBegan(const ios::TouchSet& touches, const ios::TouchEvent& event) override;
    void TouchesMoved(const ios::TouchSet& touches, const ios::TouchEvent& event) override;
    void TouchesEnded(const ios::TouchSet& touches, const ios::TouchEvent& event) override;
    void TouchesCancelled(const ios::TouchSet& touches, const ios::TouchEvent& event) override;

    // As the engine last corrected it to the surface's shape.
    ScreenOrientation contentOrientation() const { return m_CurOrientation; }
    ios::Size surfaceSize() const { return m_SurfaceSize; }
    bool needsRecreate() const { return m_RecreateView; }

private:
    void initImpl(const ios::Rect& frame, double scale);

    ios::Size m_SurfaceSize;
    ScreenOrientation m_CurOrientation = kScreenOrientationUnknown;
    bool m_RecreateView = false;
};
