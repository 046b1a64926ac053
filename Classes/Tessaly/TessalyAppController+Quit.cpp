#include "Classes/Tessaly/TessalyAppController.h"

#include <cstdlib>

#include "Classes/Tessaly/ShellState.h"
#include "Classes/UI/TessalyView.h"
#include "Platform/iOS/UIKit/Window.h"

void QuitApplication()
{
    GetShellState().inBackground = true;
    TessalyAppController* controller = TessalyAppController::Current();
    if (controller != nullptr && controller->quitHandler())
    {
        controller->quitHandler()();
        return;
    }
    std::exit(ShellExitStatus());
}

void DestroyDisplayLinkOnce()
{
    ShellState& shell = GetShellState();
    if (shell.displayLinkDestroyed)
        return;
    shell.displayLinkDestroyed = true;
    if (TessalyAppController* controller = TessalyAppController::Current())
        controller->destroyDisplayLink();
}

void UnloadApplication()
{
    ShellState& shell = GetShellState();
    if (shell.unloadDone)
        return;
    shell.unloadDone = true;
    if (TessalyAppController* controller = TessalyAppController::Current())
    {
        const std::shared_ptr<ios::Window> window = MainDisplayWindow();
        if (window != nullptr && window->RootViewController() == controller->rootViewController())
            window->SetRootViewController(nullptr);
        if (controller->tessalyView() != nullptr)
            controller->tessalyView()->RemoveFromSuperview();
    }
    DestroyDisplayLinkOnce();
    shell.engineStarted = false;
}
