#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "Platform/iOS/UIKit/Geometry.h"
#include "Platform/iOS/UIKit/InterfaceOrientation.h"

namespace ios
{
class View;

// Handed to a controller whose interface is about to rotate: the rotation it will undergo and the
// place to queue work that runs along with the transition and after it.
class TransitionCoordinator
{
public:
    explicit TransitionCoordinator(const AffineTransform& targetTransform) : m_TargetTransform(targetTransform) {}

    const AffineTransform& TargetTransform() const { return m_TargetTransform; }
    void AnimateAlongsideTransition(std::function<void()> animation, std::function<void()> completion);

    // The window runs these once the new orientation and size are in place.
    void RunAnimations();
    void RunCompletions();

private:
    AffineTransform m_TargetTransform;
    std::vector<std::function<void()>> m_Animations;
    std::vector<std::function<void()>> m_Completions;
};

enum InterfaceOrientationMask : unsigned
{
    kInterfaceOrientationMaskPortrait = InterfaceOrientationBit(kInterfaceOrientationPortrait),
    kInterfaceOrientationMaskPortraitUpsideDown = InterfaceOrientationBit(kInterfaceOrientationPortraitUpsideDown),
    kInterfaceOrientationMaskLandscapeRight = InterfaceOrientationBit(kInterfaceOrientationLandscapeRight),
    kInterfaceOrientationMaskLandscapeLeft = InterfaceOrientationBit(kInterfaceOrientationLandscapeLeft),
    kInterfaceOrientationMaskAllButUpsideDown = kInterfaceOrientationMaskPortrait |
                                                kInterfaceOrientationMaskLandscapeRight |
                                                kInterfaceOrientationMaskLandscapeLeft,
};

// Manages one view: appearance and layout callbacks, the orientations it allows and its part in a
// rotation. The window calls the callbacks. Main thread only.
class ViewController
{
public:
    ViewController() = default;
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;
    virtual ~ViewController();

    // Loads a plain full-screen view when none is set, as the platform does.
    const std::shared_ptr<View>& GetView();
    bool IsViewLoaded() const { return m_View != nullptr; }
    void SetView(std::shared_ptr<View> view);

    virtual void ViewWillAppear(bool /*animated*/) {}
    virtual void ViewDidAppear(bool /*animated*/) {}
    virtual void ViewWillDisappear(bool /*animated*/) {}
    virtual void ViewDidDisappear(bool /*animated*/) {}
    virtual void ViewWillLayoutSubviews() {}
    virtual void ViewDidLayoutSubviews() {}

    virtual bool ShouldAutorotate() const { return true; }
    virtual unsigned SupportedInterfaceOrientations() const { return kInterfaceOrientationMaskAllButUpsideDown; }
    // The interface orientation of the main screen (the status bar's).
    ios::InterfaceOrientation InterfaceOrientation() const;
    // The base does nothing; subclasses add their rotation handling and call it.
    virtual void ViewWillTransitionToSize(Size /*size*/, TransitionCoordinator* /*coordinator*/) {}

    ViewController* PresentedViewController() const { return m_Presented.get(); }
    void PresentViewController(std::shared_ptr<ViewController> controller) { m_Presented = std::move(controller); }
    void DismissViewController() { m_Presented.reset(); }

    bool WantsFullScreenLayout() const { return m_WantsFullScreenLayout; }
    void SetWantsFullScreenLayout(bool wants) { m_WantsFullScreenLayout = wants; }

    // Rotates the key window's interface to the device's orientation when its root controller
    // autorotates and supports that orientation.
    static void AttemptRotationToDeviceOrientation();

private:
    std::shared_ptr<View> m_View;
    std::shared_ptr<ViewController> m_Presented;
    bool m_WantsFullScreenLayout = false;
};
} // namespace ios
