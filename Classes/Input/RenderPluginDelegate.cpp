#include "Classes/Input/RenderPluginDelegate.h"

RenderPluginDelegate::~RenderPluginDelegate()
{
    // The observers capture this object: they go with it.
    for (int token : m_ObserverTokens)
        ios::NotificationCenter::Default().RemoveObserver(token);
}

void RenderPluginDelegate::mainDisplayInited(TessalyDisplaySurfaceBase* surface)
{
    m_MainDisplaySurface = surface;
    RegisterAppDelegateListener(*this);
}

void RegisterAppDelegateListener(RenderPluginDelegate& listener)
{
    using Handler = void (RenderPluginDelegate::*)(const ios::Notification&);
    struct Pair
    {
        RenderPluginDelegate::Message message;
        Handler handler;
        const char* notification;
    };
    static const Pair kPairs[] = {
        {RenderPluginDelegate::kDidFinishLaunching, &RenderPluginDelegate::didFinishLaunching,
         "UIApplicationDidFinishLaunchingNotification"},
        {RenderPluginDelegate::kDidBecomeActive, &RenderPluginDelegate::didBecomeActive,
         "UIApplicationDidBecomeActiveNotification"},
        {RenderPluginDelegate::kWillResignActive, &RenderPluginDelegate::willResignActive,
         "UIApplicationWillResignActiveNotification"},
        {RenderPluginDelegate::kDidEnterBackground, &RenderPluginDelegate::didEnterBackground,
         "UIApplicationDidEnterBackgroundNotification"},
        {RenderPluginDelegate::kWillEnterForeground, &RenderPluginDelegate::willEnterForeground,
         "UIApplicationWillEnterForegroundNotification"},
        {RenderPluginDelegate::kWillTerminate, &RenderPluginDelegate::willTerminate,
         "UIApplicationWillTerminateNotification"},
    };
    for (const Pair& pair : kPairs)
    {
        if (!listener.RespondsTo(pair.message))
            continue;
        RenderPluginDelegate* target = &listener;
        const Handler handler = pair.handler;
        listener.m_ObserverTokens.push_back(ios::NotificationCenter::Default().AddObserver(
            pair.notification,
            [target, handler](const ios::Notification& notification) { (target->*handler)(notification); }));
    }
}

template <class Call> void RenderPluginArrayDelegate::Forward(Message message, Call call)
{
    // A copy: a receiver may replace the array.
    const std::vector<std::shared_ptr<RenderPluginDelegate>> delegates = m_DelegateArray;
    for (const std::shared_ptr<RenderPluginDelegate>& delegate : delegates)
    {
        if (delegate && delegate->RespondsTo(message))
            call(*delegate);
    }
}

void RenderPluginArrayDelegate::mainDisplayInited(TessalyDisplaySurfaceBase* surface)
{
    RenderPluginDelegate::mainDisplayInited(surface);
    Forward(kMainDisplayInited, [surface](RenderPluginDelegate& d) { d.mainDisplayInited(surface); });
}

void RenderPluginArrayDelegate::onBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* params)
{
    Forward(kBeforeMainDisplaySurfaceRecreate,
            [params](RenderPluginDelegate& d) { d.onBeforeMainDisplaySurfaceRecreate(params); });
}

void RenderPluginArrayDelegate::onAfterMainDisplaySurfaceRecreate()
{
    Forward(kAfterMainDisplaySurfaceRecreate, [](RenderPluginDelegate& d) { d.onAfterMainDisplaySurfaceRecreate(); });
}

void RenderPluginArrayDelegate::onFrameResolved()
{
    Forward(kFrameResolved, [](RenderPluginDelegate& d) { d.onFrameResolved(); });
}

void RenderPluginArrayDelegate::didBecomeActive(const ios::Notification& notification)
{
    Forward(kDidBecomeActive, [&](RenderPluginDelegate& d) { d.didBecomeActive(notification); });
}

void RenderPluginArrayDelegate::willResignActive(const ios::Notification& notification)
{
    Forward(kWillResignActive, [&](RenderPluginDelegate& d) { d.willResignActive(notification); });
}

void RenderPluginArrayDelegate::didEnterBackground(const ios::Notification& notification)
{
    Forward(kDidEnterBackground, [&](RenderPluginDelegate& d) { d.didEnterBackground(notification); });
}

void RenderPluginArrayDelegate::willEnterForeground(const ios::Notification& notification)
{
    Forward(kWillEnterForeground, [&](RenderPluginDelegate& d) { d.willEnterForeground(notification); });
}

void RenderPluginArrayDelegate::willTerminate(const ios::Notification& notification)
{
    Forward(kWillTerminate, [&](RenderPluginDelegate& d) { d.willTerminate(notification); });
}
