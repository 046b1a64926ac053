#include "Classes/Input/ShellInputEnvironment.h"

#include "Runtime/Graphics/ScreenManager.h"

ios::Size ShellInputEnvironment::ViewBounds(const void* view)
{
    if (m_GameView == nullptr || view != m_GameView)
        return ios::Size{};
    return ios::Size{m_GameView->Bounds().width, m_GameView->Bounds().height};
}

ios::Size ShellInputEnvironment::ScreenPixelSize()
{
    const ScreenManager* screen = ScreenManagerInstancePtr();
    if (screen == nullptr)
        return ios::Size{};
    return ios::Size{static_cast<double>(screen->GetWidth()), static_cast<double>(screen->GetHeight())};
}
