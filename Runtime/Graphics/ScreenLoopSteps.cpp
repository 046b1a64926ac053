#include "Runtime/Graphics/ScreenLoopSteps.h"

#include "Runtime/Graphics/ScreenManager.h"

void UpdateCursorInsideWindow(const Vector2f& pointer)
{
    ScreenManager* screen = ScreenManagerInstancePtr();
    if (screen == nullptr)
        return;
    screen->SetCursorInsideWindow(pointer.x >= 0.0f && pointer.y >= 0.0f && pointer.x <= float(screen->GetWidth()) &&
                                  pointer.y <= float(screen->GetHeight()));
}

bool ScreenManagerUpdate()
{
    ScreenManager* screen = ScreenManagerInstancePtr();
    if (screen == nullptr)
        return false;
    const bool applied = screen->ApplyRequestedResolution();
    return screen->Update() || applied;
}
