#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/iOS/Application.h"
#include "Platform/iOS/Exception.h"
#include "Platform/iOS/NotificationCenter.h"

namespace
{
std::vector<std::string> s_Lifecycle;

// Walks the application through a pause and a trip to the background, then quits.
class RecordingDelegate : public ios::ApplicationDelegate
{
public:
    bool DidFinishLaunching(ios::Application& application) override
    {
        s_Lifecycle.push_back("launch:" + StateName(application));
        return true;
    }
    void DidBecomeActive(ios::Application& application) override
    {
        s_Lifecycle.push_back("active");
        if (m_Activations++ > 0)
        {
            application.MainRunLoop().PerformOnNextTurn([&application] { application.Terminate(); });
            return;
        }
        application.MainRunLoop().PerformOnNextTurn(
            [&application]
            {
                application.EnterBackground(); // ignored: an active application resigns first
                application.ResignActive();
                application.EnterBackground();
                application.BecomeActive(); // ignored: a background application enters the foreground first
                application.EnterForeground();
                application.BecomeActive();
            });
    }
    void WillResignActive(ios::Application&) override { s_Lifecycle.push_back("resign"); }
    void DidEnterBackground(ios::Application&) override { s_Lifecycle.push_back("background"); }
    void WillEnterForeground(ios::Application&) override { s_Lifecycle.push_back("foreground"); }
    void WillTerminate(ios::Application&) override { s_Lifecycle.push_back("terminate"); }

private:
    static std::string StateName(const ios::Application& application)
    {
        return application.State() == ios::ApplicationState::kInactive ? "inactive" : "other";
    }

    int m_Activations = 0;
};

TEST(ApplicationMainTest, TheNamedDelegateHearsTheLifecycleInTheDevicesOrder)
{
    ios::RegisterApplicationDelegateClass(
        "RecordingDelegate", [] { return std::unique_ptr<ios::ApplicationDelegate>(new RecordingDelegate()); });
    s_Lifecycle.clear();
    EXPECT_EQ(ios::ApplicationMain(0, nullptr, "RecordingDelegate"), 0);
    EXPECT_EQ(s_Lifecycle, (std::vector<std::string>{"launch:inactive", "active", "resign", "background", "foreground",
                                                     "active", "terminate"}));
}

void PrintUncaught(const ios::Exception& exception)
{
    std::fprintf(stderr, "handled %s: %s\n", exception.name.c_str(), exception.reason.c_str());
}

TEST(ApplicationMainDeathTest, AnUnknownDelegateClassIsAnUncaughtException)
{
    EXPECT_DEATH(
        {
            ios::SetUncaughtExceptionHandler(PrintUncaught);
            ios::ApplicationMain(0, nullptr, "NoSuchDelegate");
        },
        "handled NSInternalInconsistencyException: .*No class named NoSuchDelegate");
}

TEST(NotificationCenterTest, PostsReachTheObserversOfTheNameUntilRemoved)
{
    ios::NotificationCenter center;
    std::vector<std::string> seen;
    const int token = center.AddObserver("kTessalyOnOpenURL",
                                         [&](const ios::Notification& n) { seen.push_back(n.userInfo.at("url")); });
    center.AddObserver("other", [&](const ios::Notification&) { seen.push_back("other"); });
    center.Post({"kTessalyOnOpenURL", nullptr, {{"url", "a"}}});
    center.RemoveObserver(token);
    center.Post({"kTessalyOnOpenURL", nullptr, {{"url", "b"}}});
    EXPECT_EQ(seen, (std::vector<std::string>{"a"}));
}
} // namespace
