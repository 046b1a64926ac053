#pragma once
#include <memory>

#include "Platform/iOS/UIKit/Screen.h"
#include "Platform/iOS/UIKit/View.h"
#include "Platform/iOS/UIKit/ViewController.h"

namespace ios
{
// The top of a view tree on one screen. Its root view controller's view fills it; the key window's
// root controller decides the interface orientation. A window starts hidden. Main thread only.
class Window : public View
{
public:
    explicit Window(const Rect& frame);
    ~Window() override;

    const std::shared_ptr<Screen>& GetScreen() const { return m_Screen; }
    void SetScreen(std::shared_ptr<Screen> screen) { m_Screen = std::move(screen); }

    const std::shared_ptr<ViewController>& RootViewController() const { return m_RootViewController; }
    // Installs the controller's view over the window's bounds, in an orientation the controller
    // supports; a visible window sends the appearance callbacks of both controllers.
    void SetRootViewController(std::shared_ptr<ViewController> controller);

    void MakeKeyAndVisible();
    bool IsKeyWindow() const;
    static Window* KeyWindow();

    // A rotation of the interface, as when the device turns: the root controller hears
    // ViewWillTransitionToSize, then the screen, window and root view take the new orientation,
    // the coordinator's animations run, layout runs, then the completions.
    void RotateInterface(InterfaceOrientation orientation);

private:
    void ApplyInterfaceOrientation(InterfaceOrientation orientation);

    std::shared_ptr<Screen> m_Screen;
    std::shared_ptr<ViewController> m_RootViewController;
};

} // namespace ios
