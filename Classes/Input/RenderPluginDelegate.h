#pragma once
#include <memory>
#include <vector>

#include "Platform/iOS/NotificationCenter.h"

struct TessalyDisplaySurfaceBase;
struct RenderingSurfaceParams;

// How native rendering plug-ins hook into the shell: the application delegate's render delegate hears
// about the main display's surface, its rebuilds and every resolved frame, and may follow the
// application's lifecycle. The base remembers the surface and subscribes to the application
// notifications that the object implements. Messages reach only the methods an object implements
// (RespondsTo); a plug-in that overrides one adds it to its answer.
class RenderPluginDelegate
{
public:
    enum Message : unsigned
    {
        kMainDisplayInited = 1u << 0,
        kBeforeMainDisplaySurfaceRecreate = 1u << 1,
        kAfterMainDisplaySurfaceRecreate = 1u << 2,
        kFrameResolved = 1u << 3,
        kDidFinishLaunching = 1u << 4,
        kDidBecomeActive = 1u << 5,
        kWillResignActive = 1u << 6,
        kDidEnterBackground = 1u << 7,
        kWillEnterForeground = 1u << 8,
        kWillTerminate = 1u << 9,
    };

    virtual ~RenderPluginDelegate();

    virtual bool RespondsTo(Message message) const { return message == kMainDisplayInited; }

    // Once graphics are ready, before the first surface rebuild: stores the surface (not owned; its
    // fields are read directly) and registers for the application notifications implemented.
    virtual void mainDisplayInited(TessalyDisplaySurfaceBase* surface);
    // The parameters may be changed before the rebuild uses them.
    virtual void onBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* /*params*/) {}
    virtual void onAfterMainDisplaySurfaceRecreate() {}
    // After the multisample resolve, before the copy into the system surface.
    virtual void onFrameResolved() {}
    virtual void didFinishLaunching(const ios::Notification& /*notification*/) {}
    virtual void didBecomeActive(const ios::Notification& /*notification*/) {}
    virtual void willResignActive(const ios::Notification& /*notification*/) {}
    virtual void didEnterBackground(const ios::Notification& /*notification*/) {}
    virtual void willEnterForeground(const ios::Notification& /*notification*/) {}
    virtual void willTerminate(const ios::Notification& /*notification*/) {}

    TessalyDisplaySurfaceBase* mainDisplaySurface() const { return m_MainDisplaySurface; }

private:
    TessalyDisplaySurfaceBase* m_MainDisplaySurface = nullptr;
    std::vector<int> m_ObserverTokens;

    friend void RegisterAppDelegateListener(RenderPluginDelegate& listener);
};

// Fans every message out to an array of delegates, in order, to each that implements it. It does not
// forward didFinishLaunching.
class RenderPluginArrayDelegate : public RenderPluginDelegate
{
public:
    bool RespondsTo(Message message) const override { return message != kDidFinishLaunching; }

    const std::vector<std::shared_ptr<RenderPluginDelegate>>& delegateArray() const { return m_DelegateArray; }
    void setDelegateArray(std::vector<std::shared_ptr<RenderPluginDelegate>> delegates)
    {
        m_DelegateArray = std::move(delegates);
    }

    void mainDisplayInited(TessalyDisplaySurfaceBase* surface) override;
    void onBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* params) override;
    void onAfterMainDisplaySurfaceRecreate() override;
    void onFrameResolved() override;
    void didBecomeActive(const ios::Notification& notification) override;
    void willResignActive(const ios::Notification& notification) override;
    void didEnterBackground(const ios::Notification& notification) override;
    void willEnterForeground(const ios::Notification& notification) override;
    void willTerminate(const ios::Notification& notification) override;

private:
    template <class Call> void Forward(Message message, Call call);

    std::vector<std::shared_ptr<RenderPluginDelegate>> m_DelegateArray;
};

// Adds the listener as observer of the application notification of every lifecycle message it
// implements (any sender); there is no unregistration while it lives.
void RegisterAppDelegateListener(RenderPluginDelegate& listener);
