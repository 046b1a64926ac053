#pragma once
// The application delegate's side of GameViewHost: the delegate calls InstallShellGameViewHost once at
// launch.
#include "Classes/Input/RenderPluginDelegate.h"
#include "Classes/Tessaly/ShellRenderingAPIProbe.h"
#include "Classes/Tessaly/ShellState.h"
#include "Classes/Tessaly/TessalyAppController.h"
#include "Classes/UI/GameViewHost.h"

class ShellGameViewHost : public GameViewHost
{
public:
    bool IsEngineStarted() const override { return GetShellState().engineStarted; }
    bool IsGraphicsReady() const override { return GetShellState().graphicsReady; }
    void SetFirstFramePending(bool pending) override { GetShellState().firstFramePending = pending; }
    void RunOneFrame() override { ::RunOneFrame(); }
    RenderPluginDelegate* RenderDelegate() const override
    {
        TessalyAppController* app = TessalyAppController::Current();
        return app ? app->renderDelegate().get() : nullptr;
    }
    const void* RootViewController() const override
    {
        TessalyAppController* app = TessalyAppController::Current();
        return app ? app->rootViewController().get() : nullptr;
    }
    void UpdateAppOrientation(ios::InterfaceOrientation orientation) override
    {
        if (TessalyAppController* app = TessalyAppController::Current())
            app->updateAppOrientation(orientation);
    }
    void InterfaceWillChangeOrientationTo(ios::InterfaceOrientation orientation) override
    {
        if (TessalyAppController* app = TessalyAppController::Current())
            app->interfaceWillChangeOrientationTo(orientation);
    }
    void InterfaceDidChangeOrientationFrom(ios::InterfaceOrientation orientation) override
    {
        if (TessalyAppController* app = TessalyAppController::Current())
            app->interfaceDidChangeOrientationFrom(orientation);
    }
    void PresentFrame() override
    {
        if (TessalyAppController* app = TessalyAppController::Current())
            app->callbackPresent(nullptr);
    }
    std::shared_ptr<mtl::Device> MetalDevice() const override { return ShellMetalDevice(); }
};

inline void InstallShellGameViewHost()
{
    static ShellGameViewHost host;
    SetGameViewHost(&host);
}
