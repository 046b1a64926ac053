#include "Platform/iOS/UIKit/ViewController.h"

#include "Platform/iOS/UIKit/DeviceOrientation.h"
#include "Platform/iOS/UIKit/Screen.h"
#include "Platform/iOS/UIKit/View.h"
#include "Platform/iOS/UIKit/Window.h"

namespace ios
{
void TransitionCoordinator::AnimateAlongsideTransition(std::function<void()> animation,
                                                       std::function<void()> completion)
{
    if (animation)
        m_Animations.push_back(std::move(animation));
    if (completion)
        m_Completions.push_back(std::move(completion));
}

void TransitionCoordinator::RunAnimations()
{
    auto animations = std::move(m_Animations);
    m_Animations.clear();
    for (auto& animation : animations)
        animation();
}

void TransitionCoordinator::RunCompletions()
{
    auto completions = std::move(m_Completions);
    m_Completions.clear();
    for (auto& completion : completions)
        completion();
}

ViewController::~ViewController()
{
    if (m_View && m_View->m_ViewController == this)
        m_View->m_ViewController = nullptr;
}

const std::shared_ptr<View>& ViewController::GetView()
{
    if (!m_View)
        SetView(std::make_shared<View>(Screen::Main()->Bounds()));
    return m_View;
}

void ViewController::SetView(std::shared_ptr<View> view)
{
    if (m_View && m_View->m_ViewController == this)
        m_View->m_ViewController = nullptr;
    m_View = std::move(view);
    if (m_View)
        m_View->m_ViewController = this;
}

InterfaceOrientation ViewController::InterfaceOrientation() const
{
    return Screen::Main()->InterfaceOrientation();
}

void ViewController::AttemptRotationToDeviceOrientation()
{
    Window* window = Window::KeyWindow();
    if (!window || !window->RootViewController())
        return;
    const ios::InterfaceOrientation upright = InterfaceOrientationForDevice(CurrentDeviceOrientation());
    if (upright == kInterfaceOrientationUnknown)
        return;
    ViewController& root = *window->RootViewController();
    if (root.ShouldAutorotate() && (root.SupportedInterfaceOrientations() & InterfaceOrientationBit(upright)))
        window->RotateInterface(upright);
}
} // namespace ios
