#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmCustomProfile.h"
#include "managed/game/input/HelmEngineDevice.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/HelmJoystickManager.h"
#include "managed/game/input/HelmLog.h"
#include "managed/game/input/HelmUnmappedDevice.h"
#include "managed/game/input/tests/HelmTestWorld.h"

namespace Game
{
// Joystick profiles of the tests' own; the second class is hidden by a test.
class NamedPadProfile : public HelmJoystickProfile
{
    PRAVIX_OBJECT(NamedPadProfile, HelmJoystickProfile)
public:
    NamedPadProfile() = default;
};
class ConcealedPadProfile : public HelmJoystickProfile
{
    PRAVIX_OBJECT(ConcealedPadProfile, HelmJoystickProfile)
public:
    ConcealedPadProfile() = default;
};
} // namespace Game

GAME_CLASS(NamedPadProfile, Game::HelmJoystickProfile) {}
GAME_CLASS(ConcealedPadProfile, Game::HelmJoystickProfile) {}

namespace Game
{
namespace
{
using Texts = HelmProfile::TextArray;

template <class T> T* Profile(const char* displayName, Texts* names, pravix::String* fallback = nullptr)
{
    T* profile = pravix::NewObject<T>();
    profile->SetDisplayName(pravix::Str(displayName));
    profile->SetJoystickNameList(names);
    profile->SetFallbackNamePattern(fallback);
    return profile;
}

std::vector<std::string> s_Lines;

class HelmJoystickManagerTest : public HelmInputTest
{
protected:
    HelmJoystickManagerTest()
    {
        s_Lines.clear();
        m_Listener = HelmLogCallback::Create([](HelmLogMessage m) { s_Lines.push_back(m.Text->ToUTF8()); });
        HelmLog::AddMessageLogged(m_Listener);
    }
    ~HelmJoystickManagerTest() override { HelmLog::RemoveMessageLogged(m_Listener); }

    // Library log lines holding the text.
    static int32_t LinesWith(const char* text)
    {
        int32_t count = 0;
        for (const std::string& line : s_Lines)
            count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    // The set-up's manager, emptied and given the profiles, then refreshed over the listed joysticks; the
    // log holds the refresh's lines only.
    HelmJoystickManager* ManagerWith(std::initializer_list<HelmProfile*> profiles)
    {
        HelmInputManager::RunSetup();
        HelmJoystickManager* manager = HelmInputManager::GetDeviceManagerOfClass<HelmJoystickManager>();
        manager->DetachDevices();
        s_Lines.clear();
        for (HelmProfile* profile : profiles)
            manager->AddSystemProfile(profile);
        manager->RefreshDevices();
        return manager;
    }

    static HelmEngineDevice* DeviceAt(HelmJoystickManager* manager, int32_t index)
    {
        return pravix::Cast<HelmEngineDevice>((*manager->Devices())[index]);
    }

private:
    pravix::Ref<HelmLogCallback> m_Listener;
};

TEST_F(HelmJoystickManagerTest, EachJoystickGetsTheFirstProfileListingItBeforeAnyFallback)
{
    world.SetJoystickNames({"Acme Pad", "Zeta Stick", "Acme Pad"});
    HelmProfile* fallback = Profile<NamedPadProfile>("Any Pad", Texts::New(0), pravix::String::Empty());
    HelmProfile* first = Profile<NamedPadProfile>("First Acme", Texts::From({pravix::Str("acme pad")}));
    HelmProfile* second = Profile<NamedPadProfile>("Second Acme", Texts::From({pravix::Str("Acme Pad")}));
    HelmProfile* keyboard = pravix::NewObject<HelmCustomProfile>();
    keyboard->SetIncludedPlatforms(nullptr);
    HelmJoystickManager* manager = ManagerWith({fallback, first, second, keyboard});

    ASSERT_EQ(manager->Devices()->Count(), 4);
    const struct
    {
        HelmProfile* profile;
        int32_t joystick;
        int32_t listOrder;
    } expected[] = {{keyboard, 0, INT32_MAX}, {first, 1, 101}, {fallback, 2, 102}, {first, 3, 103}};
    for (int32_t i = 0; i < 4; i++)
    {
        EXPECT_EQ(DeviceAt(manager, i)->Profile(), expected[i].profile) << i;
        EXPECT_EQ(DeviceAt(manager, i)->JoystickNumber(), expected[i].joystick) << i;
        EXPECT_EQ(DeviceAt(manager, i)->ListOrder, expected[i].listOrder) << i;
    }
    EXPECT_EQ(HelmInputManager::Devices()->Count(), 4);
    EXPECT_EQ(LinesWith("Joystick 1 attached with profile NamedPadProfile (First Acme)."), 1);
}

TEST_F(HelmJoystickManagerTest, AHiddenProfileLeavesItsJoystickWithoutADeviceAndAnUnmatchedOneGetsAnUnmappedDevice)
{
    world.SetJoystickNames({"Secret Pad", "Nobody's Pad", "Keyboard"});
    HelmInputManager::HideProfileClass(
        static_cast<pravix::RuntimeType*>(ConcealedPadProfile::StaticClass()->SystemType()));
    HelmJoystickManager* manager =
        ManagerWith({Profile<ConcealedPadProfile>("Secret", Texts::From({pravix::Str("Secret Pad")}))});

    ASSERT_EQ(manager->Devices()->Count(), 1);
    HelmUnmappedDevice* unmapped = pravix::As<HelmUnmappedDevice>((*manager->Devices())[0]);
    ASSERT_NE(unmapped, nullptr);
    EXPECT_EQ(unmapped->JoystickNumber(), 2);
    EXPECT_EQ(LinesWith("Joystick 1 matches the hidden profile ConcealedPadProfile (Secret): no device."), 1);
    EXPECT_EQ(LinesWith("Joystick 2 matches no profile: \"Nobody's Pad\" gets an unmapped device."), 1);
    EXPECT_EQ(LinesWith("Joystick 3"), 0) << "an ignored name is passed over silently";
}

TEST_F(HelmJoystickManagerTest, TheListIsExaminedOncePerAccumulatedSecondAndRebuiltOnlyWhenChanged)
{
    world.SetJoystickNames({"Acme Pad"});
    HelmJoystickManager* manager = ManagerWith({});
    HelmDevice* original = (*manager->Devices())[0];
    const char* changed = "The joystick list changed";

    // Unplugged and plugged back within a second: the list is the same when it is next examined.
    world.SetJoystickNames({});
    manager->Update(1, 0.4f);
    world.SetJoystickNames({"Acme Pad"});
    manager->Update(2, 0.4f);
    manager->Update(3, 0.4f);
    EXPECT_EQ(LinesWith(changed), 0);
    EXPECT_EQ((*manager->Devices())[0], original);

    // The third 0.4 s frame examines the list; the count restarts at 0, not at the 0.2 left over.
    world.SetJoystickNames({"Acme Pad", "Zeta Stick"});
    manager->Update(4, 0.4f);
    manager->Update(5, 0.4f);
    EXPECT_EQ(LinesWith(changed), 0);
    manager->Update(6, 0.4f);
    EXPECT_EQ(LinesWith(changed), 1);
    EXPECT_EQ(manager->Devices()->Count(), 2);
    EXPECT_FALSE(original->IsAttached());
    manager->Update(7, 0.4f);
    manager->Update(8, 0.4f);
    EXPECT_EQ(LinesWith(changed), 1);
}
} // namespace
} // namespace Game
