#pragma once
#include "Classes/Input/InputEnvironment.h"

// The answers of the running shell: the game view the delegate made, its content orientation, and
// the screen manager's size. The headless system is current and has no force touch.
class ShellInputEnvironment : public InputEnvironment
{
public:
    using ContentOrientationQuery = ScreenOrientation (*)();

    ShellInputEnvironment(ios::View* gameView, ContentOrientationQuery contentOrientation)
        : m_GameView(gameView), m_ContentOrientation(contentOrientation)
    {
    }

    ios::View* GameView() override { return m_GameView; }
    ios::Size ViewBounds(const void* view) override;
    ios::Size ScreenPixelSize() override;
    ScreenOrientation ContentOrientation() override
    {
        return m_ContentOrientation != nullptr ? m_ContentOrientation() : kPortrait;
    }
    bool IsMultipleTouchEnabled() override { return m_GameView != nullptr && m_GameView->IsMultipleTouchEnabled(); }
    bool IsForceTouchAvailable() override { return false; }
    bool IsSystemVersionAtLeast(int, int) override { return true; }

private:
    ios::View* m_GameView;
    ContentOrientationQuery m_ContentOrientation;
};
