#include "Platform/iOS/UIKit/Screen.h"

#include <algorithm>

#include "Platform/iOS/NotificationCenter.h"

namespace ios
{
const char* const Screen::kDidConnectNotification = "UIScreenDidConnectNotification";
const char* const Screen::kDidDisconnectNotification = "UIScreenDidDisconnectNotification";

namespace
{
std::vector<std::shared_ptr<Screen>>& ExternalScreens()
{
    static std::vector<std::shared_ptr<Screen>> screens;
    return screens;
}
} // namespace

Screen::Screen(Size portraitPoints, double scale)
{
    Configure(portraitPoints, scale);
}

const std::shared_ptr<Screen>& Screen::Main()
{
    static const std::shared_ptr<Screen> main = std::make_shared<Screen>(Size{375.0, 667.0}, 2.0);
    return main;
}

std::vector<std::shared_ptr<Screen>> Screen::Screens()
{
    std::vector<std::shared_ptr<Screen>> screens{Main()};
    screens.insert(screens.end(), ExternalScreens().begin(), ExternalScreens().end());
    return screens;
}

void Screen::Connect(const std::shared_ptr<Screen>& screen)
{
    auto& screens = ExternalScreens();
    if (!screen || screen == Main() || std::find(screens.begin(), screens.end(), screen) != screens.end())
        return;
    screens.push_back(screen);
    NotificationCenter::Default().Post({kDidConnectNotification, screen.get(), {}});
}

void Screen::Disconnect(const std::shared_ptr<Screen>& screen)
{
    auto& screens = ExternalScreens();
    auto it = std::find(screens.begin(), screens.end(), screen);
    if (it == screens.end())
        return;
    NotificationCenter::Default().Post({kDidDisconnectNotification, screen.get(), {}});
    screens.erase(std::find(screens.begin(), screens.end(), screen));
}

void Screen::Configure(Size portraitPoints, double scale)
{
    m_PortraitPoints = portraitPoints;
    m_Scale = scale;
    m_NativeScale = scale;
    m_PreferredMode.size = {portraitPoints.width * scale, portraitPoints.height * scale};
    m_CurrentMode = m_PreferredMode;
}

Rect Screen::Bounds() const
{
    if (IsLandscape(m_InterfaceOrientation))
        return MakeRect(0.0, 0.0, m_PortraitPoints.height, m_PortraitPoints.width);
    return MakeRect(0.0, 0.0, m_PortraitPoints.width, m_PortraitPoints.height);
}
} // namespace ios
