#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Input/RenderPluginDelegate.h"

namespace renderplugindelegatetests
{
void Post(const char* name)
{
    ios::Notification notification;
    notification.name = name;
    ios::NotificationCenter::Default().Post(notification);
}

// Implements only the frame message, recording what it hears.
class FramePlugin : public RenderPluginDelegate
{
public:
    explicit FramePlugin(std::vector<std::string>& log, const char* name) : m_Log(log), m_Name(name) {}
    bool RespondsTo(Message message) const override { return message == kFrameResolved; }
    void onFrameResolved() override { m_Log.push_back(m_Name + " frame"); }

private:
    std::vector<std::string>& m_Log;
    std::string m_Name;
};

// An array delegate that also follows launch, as a subclass may.
class LaunchingArray : public RenderPluginArrayDelegate
{
public:
    int launches = 0;
    bool RespondsTo(Message) const override { return true; }
    void didFinishLaunching(const ios::Notification&) override { launches++; }
};

TEST(RenderPluginDelegateTest, TheArrayForwardsToTheElementsThatImplementAMessage)
{
    std::vector<std::string> log;
    auto array = std::make_shared<RenderPluginArrayDelegate>();
    array->setDelegateArray(
        {std::make_shared<FramePlugin>(log, "a"), nullptr, std::make_shared<FramePlugin>(log, "b")});
    int surface = 0;
    array->mainDisplayInited(reinterpret_cast<TessalyDisplaySurfaceBase*>(&surface));
    EXPECT_EQ(reinterpret_cast<TessalyDisplaySurfaceBase*>(&surface), array->mainDisplaySurface());

    array->onFrameResolved();
    array->onAfterMainDisplaySurfaceRecreate();
    // The array hears the application notifications itself and forwards them to nobody.
    Post("UIApplicationDidBecomeActiveNotification");
    EXPECT_EQ((std::vector<std::string>{"a frame", "b frame"}), log);

    // A new array changes the receivers of the next message.
    array->setDelegateArray({std::make_shared<FramePlugin>(log, "c")});
    array->onFrameResolved();
    EXPECT_EQ("c frame", log.back());
}

TEST(RenderPluginDelegateTest, OnlyASubclassThatImplementsLaunchObservesIt)
{
    auto plain = std::make_shared<RenderPluginArrayDelegate>();
    auto launching = std::make_shared<LaunchingArray>();
    plain->mainDisplayInited(nullptr);
    launching->mainDisplayInited(nullptr);
    Post("UIApplicationDidFinishLaunchingNotification");
    EXPECT_EQ(1, launching->launches);
    // A destroyed delegate stops observing rather than being called.
    launching.reset();
    Post("UIApplicationDidFinishLaunchingNotification");
}
} // namespace renderplugindelegatetests
