#include <gtest/gtest.h>

#include <set>

#include "Platform/Pravix/Heap.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/profiles/NumberedControllerDevice.h"
#include "managed/game/input/profiles/NumberedControllerManager.h"
#include "managed/game/input/tests/HelmTestWorld.h"

namespace Game
{
namespace
{
class NumberedControllerTest : public HelmInputTest
{
};

TEST_F(NumberedControllerTest, FourSlotsEachWithTheStandardControlsAndTheCommand)
{
    pravix::Ref<NumberedControllerManager> manager(pravix::NewObject<NumberedControllerManager>());
    ASSERT_EQ(manager->Devices()->Count(), 4);
    const std::set<int32_t> listed = {3,  4,  1,  2,  8,  9,  6,  7,  19, 20, 11, 12,
                                      13, 14, 15, 16, 17, 18, 21, 22, 5,  10, 30};
    ASSERT_EQ(listed.size(), 23u);
    for (int32_t slot = 0; slot < 4; slot++)
    {
        auto* device = pravix::As<NumberedControllerDevice>((*manager->Devices())[slot]);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->ControllerIndex(), slot);
        EXPECT_EQ(device->ListOrder, slot);
        EXPECT_EQ(device->Meta()->ToUTF8(), "Controller in slot " + std::to_string(slot));
        EXPECT_FALSE(device->IsAttachable());
        int32_t controls = 0;
        for (int32_t code = 0; code < kHelmControlTypeCount; code++)
        {
            controls += device->HasControl(code) ? 1 : 0;
            EXPECT_EQ(device->HasControl(code), listed.count(code) == 1 || code == 23) << "code " << code;
        }
        EXPECT_EQ(controls, 24) << "the 23 listed and the command control";
    }

    ASSERT_TRUE(HelmInputManager::RunSetup());
    HelmInputManager::AddDeviceManager(manager);
    Tick(1);
    EXPECT_EQ(manager->Devices()->Count(), 4) << "with no slot flagged the update changes nothing";
}
} // namespace
} // namespace Game
