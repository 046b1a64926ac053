#pragma once
#include <memory>

#include "Platform/iOS/UIKit/InterfaceOrientation.h"
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

class RenderPluginDelegate;
namespace mtl
{
class Device;
}

// What the game view, its controllers and the Metal surfaces need of the application delegate, which
// sits above them: the delegate installs its host at launch. Without a host the engine counts as not
// started and graphics as not ready, and the delegate's callbacks go nowhere. Main thread only.
class GameViewHost
{
public:
    virtual ~GameViewHost() = default;

    virtual bool IsEngineStarted() const = 0;
    virtual bool IsGraphicsReady() const = 0;
    // Around a frame whose presents are skipped.
    virtual void SetFirstFramePending(bool pending) = 0;
    virtual void RunOneFrame() = 0;
    virtual RenderPluginDelegate* RenderDelegate() const = 0;
    // The object view notifications carry.
    virtual const void* RootViewController() const = 0;
    virtual void UpdateAppOrientation(ios::InterfaceOrientation orientation) = 0;
    virtual void InterfaceWillChangeOrientationTo(ios::InterfaceOrientation orientation) = 0;
    virtual void InterfaceDidChangeOrientationFrom(ios::InterfaceOrientation orientation) = 0;
    // The delegate's present callback: every display presents unless presents are suppressed.
    virtual void PresentFrame() = 0;
    // The Metal device the rendering-API selection made; null when Metal was not chosen.
    virtual std::shared_ptr<mtl::Device> MetalDevice() const = 0;
};

// Not owned; null removes the host.
inline void SetGameViewHost(GameViewHost* host)
{
    ModuleServiceSlot<GameViewHost>::Set(host);
}
inline GameViewHost* GetGameViewHost()
{
    return ModuleServiceSlot<GameViewHost>::Get();
}
