#include <gtest/gtest.h>

#include <vector>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/StringView.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/tests/HelmTestWorld.h"

namespace Game
{
namespace
{
using HelmDeviceTest = HelmInputTest;

ScriptedDevice* NewDevice(int32_t listOrder = 0)
{
    return pravix::NewObject<ScriptedDevice>("pad", listOrder);
}

TEST_F(HelmDeviceTest, TheSharedNullControlNeverChanges)
{
    HelmDeviceControl* null = HelmDeviceControl::Null();
    EXPECT_FALSE(null->FeedState(true, 1, 0.0f));
    EXPECT_FALSE(null->FeedValue(1.0f, 1, 0.0f));
    null->SetValue(0.7f, 1);
    null->Commit();
    EXPECT_FALSE(NewDevice()->FaceButton2()->IsPressed()) << "an absent control of another device";
    EXPECT_EQ(null->Value(), 0.0f);
}

TEST_F(HelmDeviceTest, AFreshDeviceHoldsOnlyTheCommandControl)
{
    HelmDevice* device = NewDevice();
    std::vector<int32_t> filled;
    for (int32_t code = 0; code < kHelmControlTypeCount; code++)
        if (device->HasControl(code))
            filled.push_back(code);
    EXPECT_EQ(filled, std::vector<int32_t>({23}));
    EXPECT_EQ(device->ControlByType(15), HelmDeviceControl::Null());
    EXPECT_EQ(device->FaceButton1()->Value(), 0.0f);
    EXPECT_FALSE(device->FaceButton1()->IsPressed());
    for (int32_t code : {-1, 83})
    {
        EXPECT_THROW(device->ControlByType(code), pravix::IndexOutOfRangeException*) << code;
        EXPECT_THROW(device->HasControl(code), pravix::IndexOutOfRangeException*) << code;
        EXPECT_THROW(device->AddControl(code, pravix::Literal<"x">()), pravix::IndexOutOfRangeException*) << code;
    }
}

TEST_F(HelmDeviceTest, ControlsAreFoundByTheirTypeName)
{
    HelmDevice* device = NewDevice();
    HelmDeviceControl* button = device->AddControl(63, pravix::Literal<"second button">());
    EXPECT_EQ(device->ControlByName(pravix::Literal<"Button1">()), button);
    EXPECT_TRUE(button->IsButton());
    EXPECT_FALSE(button->IsAnalog());
    EXPECT_EQ(device->ControlByName(pravix::Literal<"Analog7">()), HelmDeviceControl::Null());
    EXPECT_EQ(HelmControlTypeName(49)->View(), u"Analog7");
    EXPECT_THROW(device->ControlByName(pravix::Literal<"Button20">()), pravix::ArgumentException*);
    EXPECT_THROW(device->ControlByName(pravix::Literal<"button1">()), pravix::ArgumentException*);
}

TEST_F(HelmDeviceTest, TheStickTakesTheWidestLowerDeadZoneOfItsDirections)
{
    HelmInputManager::RunSetup();
    ScriptedDevice* device = NewDevice();
    const float lowers[] = {0.2f, 0.2f, 0.2f, 0.25f};
    for (int32_t code = 1; code <= 4; code++)
        device->AddControlWithDeadZones(code, HelmControlTypeName(code), lowers[code - 1], 1.0f);
    device->Hold(4, 0.25f);
    HelmInputManager::AttachDevice(device);
    Tick(1);
    EXPECT_EQ(device->LeftStick()->GetX(), 0.0f);
    device->Hold(4, 0.625f);
    Tick(2);
    // (0.625 - 0.25) / 0.75: the stick's dead zone, written back over the direction's own.
    EXPECT_NEAR(device->LeftStick()->GetX(), 0.5f, 1e-6f);
    EXPECT_NEAR(device->LeftStickRight()->Value(), 0.5f, 1e-6f);
    EXPECT_NEAR(device->LeftStickX()->Value(), 0.5f, 1e-6f);
    EXPECT_FALSE(device->LeftStickLeft()->IsPressed());
}

TEST_F(HelmDeviceTest, OpposedDirectionsCancelAndTheStrongerWins)
{
    HelmInputManager::RunSetup();
    ScriptedDevice* device = NewDevice();
    HelmInputManager::AttachDevice(device);
    device->Hold(3, 0.3f);
    device->Hold(4, 0.8f);
    Tick(1);
    EXPECT_NEAR(device->LeftStick()->GetX(), 0.8f, 1e-6f);
    device->Hold(3, 0.5f);
    device->Hold(4, 0.5f);
    Tick(2);
    EXPECT_EQ(device->LeftStick()->GetX(), 0.0f);
    EXPECT_FALSE(device->LeftStick()->IsPressed());
}

TEST_F(HelmDeviceTest, AMenuButtonPressesTheCommandOnlyOnAKnownDevice)
{
    HelmInputManager::RunSetup();
    ScriptedDevice* known = NewDevice(0);
    ScriptedDevice* unknown = NewDevice(1);
    unknown->known = false;
    HelmInputManager::AttachDevice(known);
    HelmInputManager::AttachDevice(unknown);
    std::vector<uint64_t> wentDown;
    for (uint64_t tick = 1; tick <= 4; tick++)
    {
        if (tick == 2)
        {
            known->Hold(25, 1.0f);
            unknown->Hold(25, 1.0f);
        }
        Tick(tick);
        EXPECT_EQ(known->Command()->IsPressed(), tick >= 2) << tick;
        EXPECT_FALSE(unknown->Command()->IsPressed()) << tick;
        EXPECT_FALSE(unknown->CommandWentDown()) << tick;
        if (known->CommandWentDown())
            wentDown.push_back(tick);
    }
    EXPECT_EQ(wentDown, std::vector<uint64_t>({2}));
}

TEST_F(HelmDeviceTest, TheMostRecentStickIsTheLeftOneUnlessThePadChangedLater)
{
    HelmInputManager::RunSetup();
    ScriptedDevice* device = NewDevice();
    HelmInputManager::AttachDevice(device);
    EXPECT_EQ(device->MostRecentStick(), device->LeftStick());
    device->Hold(11, 1.0f);
    Tick(1);
    EXPECT_EQ(device->MostRecentStick(), device->DPad());
    device->Hold(1, 1.0f);
    Tick(2);
    EXPECT_EQ(device->MostRecentStick(), device->LeftStick());
}

TEST_F(HelmDeviceTest, TheFirstPressedButtonGoesByCode)
{
    HelmInputManager::RunSetup();
    ScriptedDevice* device = NewDevice();
    HelmInputManager::AttachDevice(device);
    device->Hold(63, 1.0f);
    device->Hold(16, 1.0f);
    device->Hold(1, 1.0f);
    Tick(1);
    EXPECT_EQ(device->FirstPressedButton(), device->FaceButton2());
    device->Hold(16, 0.0f);
    Tick(2);
    EXPECT_EQ(device->FirstPressedButton()->Target(), 63);
}

TEST_F(HelmDeviceTest, ActivityIsComparedByTick)
{
    HelmDevice* a = NewDevice();
    HelmDevice* b = NewDevice();
    EXPECT_FALSE(a->LastChangedAfter(b));
    EXPECT_FALSE(b->LastChangedAfter(a));
    a->SetLastActiveTick(3);
    EXPECT_TRUE(a->LastChangedAfter(b));
    EXPECT_THROW(a->LastChangedAfter(nullptr), pravix::NullReferenceException*);
}

TEST_F(HelmDeviceTest, AnInvertedYAxisSwapsUpAndDown)
{
    HelmInputManager::RunSetup();
    HelmInputManager::SetYAxisInverted(true);
    ScriptedDevice* device = NewDevice();
    for (int32_t code = 1; code <= 4; code++)
        device->AddControl(code, HelmControlTypeName(code));
    HelmInputManager::AttachDevice(device);
    device->UpdateLeftStickWithValue(0.0f, 1.0f, 1);
    device->Commit(1, 0.0f);
    EXPECT_TRUE(device->LeftStickDown()->IsPressed());
    EXPECT_FALSE(device->LeftStickUp()->IsPressed());

    HelmStick* stick = pravix::NewObject<HelmStick>();
    stick->UpdateWithAxes(0.0f, 1.0f, 1, 0.0f);
    EXPECT_TRUE(stick->Down()->IsPressed());
    EXPECT_FALSE(stick->Up()->IsPressed());
}

TEST_F(HelmDeviceTest, AStickSplitsItsVectorIntoDirections)
{
    HelmStick* stick = pravix::NewObject<HelmStick>();
    stick->UpdateWithAxes(-0.5f, 0.0f, 1, 0.0f);
    EXPECT_FLOAT_EQ(stick->Left()->Value(), 0.5f);
    EXPECT_EQ(stick->Right()->Value(), 0.0f);
    EXPECT_TRUE(stick->State());
    EXPECT_TRUE(stick->WasPressedThisTick());
    EXPECT_EQ(stick->ChangeTick(), 1u);
    stick->UpdateWithAxes(-0.5f, 0.0f, 2, 0.0f);
    EXPECT_FALSE(stick->HasChanged());
    EXPECT_EQ(stick->ChangeTick(), 1u);
    stick->UpdateWithAxes(1.0f, 1.0f, 3, 0.0f);
    EXPECT_NEAR(stick->GetX(), 0.7071f, 1e-4f);
    EXPECT_NEAR(stick->GetY(), 0.7071f, 1e-4f);
    EXPECT_THROW(stick->UpdateWithAxes(0.0f, 0.0f, 2, 0.0f), pravix::InvalidOperationException*);
}
} // namespace
} // namespace Game
