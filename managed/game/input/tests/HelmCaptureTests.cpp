#include <gtest/gtest.h>

#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/HelmUnmappedDevice.h"
#include "managed/game/input/actions/HelmAction.h"
#include "managed/game/input/actions/HelmActionSet.h"
#include "managed/game/input/actions/HelmControlBinding.h"
#include "managed/game/input/actions/HelmKeyBinding.h"
#include "managed/game/input/actions/HelmMouseBinding.h"
#include "managed/game/input/actions/HelmUnmappedBinding.h"
#include "managed/game/input/tests/HelmTestWorld.h"

namespace Game
{
namespace
{
constexpr int32_t kShiftKey = 304;
constexpr int32_t kAKey = 97;
constexpr int32_t kBKey = 98;
constexpr int32_t kCKey = 99;

class HelmCaptureTest : public HelmInputTest
{
protected:
    HelmCaptureTest()
    {
        HelmInputManager::RunSetup();
        pad = pravix::NewObject<ScriptedDevice>("pad", 1);
        for (int32_t code : {15, 21, 23, 30})
            pad->Hold(code, 0.0f);
        HelmInputManager::AttachDevice(pad);
        set = pravix::NewObject<HelmActionSet>();
        set->SetDevice(pad);
        jump = set->AddNamedAction(pravix::Str("Jump"));
        fire = set->AddNamedAction(pravix::Str("Fire"));
    }

    // One tick with these engine inputs; keys not listed are up.
    void Step(std::vector<int32_t> keys = {}, std::vector<int32_t> codes = {})
    {
        for (int32_t key : m_Held)
            world.HoldKey(key, false);
        for (int32_t code : {15, 21, 23, 30})
            pad->Hold(code, 0.0f);
        m_Held = keys;
        for (int32_t key : keys)
            world.HoldKey(key, true);
        for (int32_t code : codes)
            pad->Hold(code, 1.0f);
        world.EndFrame();
        Tick(++m_Tick);
    }

    static std::vector<int32_t> Codes(HelmAction* action, HelmBindingKind kind)
    {
        std::vector<int32_t> codes;
        for (int32_t i = 0; i < action->BindingsInUse()->Count(); i++)
        {
            HelmBinding* binding = (*action->BindingsInUse())[i];
            if (binding->Kind() == kind && kind == HelmBindingKind::Control)
                codes.push_back(static_cast<HelmControlBinding*>(binding)->Code());
            if (binding->Kind() == kind && kind == HelmBindingKind::Key)
                codes.push_back(static_cast<int32_t>(static_cast<HelmKeyBinding*>(binding)->Chord().Packed));
        }
        return codes;
    }

    ScriptedDevice* pad = nullptr;
    HelmActionSet* set = nullptr;
    HelmAction* jump = nullptr;
    HelmAction* fire = nullptr;

private:
    std::vector<int32_t> m_Held;
    uint64_t m_Tick = 0;
};

TEST_F(HelmCaptureTest, AButtonHeldAtTheStartWaitsForAllToBeReleased)
{
    Step({}, {15});
    jump->BeginCapture();
    Step({}, {15});
    Step({}, {15});
    EXPECT_TRUE(jump->IsCapturing());
    Step();
    Step({}, {21});
    Step({}, {21});
    EXPECT_TRUE(jump->IsCapturing()) << "waiting for the release";
    Step();
    EXPECT_FALSE(jump->IsCapturing());
    EXPECT_EQ(Codes(jump, HelmBindingKind::Control), std::vector<int32_t>{21});
}

TEST_F(HelmCaptureTest, TheFirstControlPressedIsTakenAtItsReleaseAndTheCommandNever)
{
    set->CaptureOptions()->ExtendedControls = false;
    jump->BeginCapture();
    Step();
    Step({}, {23, 30});
    Step();
    EXPECT_TRUE(jump->IsCapturing()) << "the command control and an extended code are passed over";
    set->CaptureOptions()->ExtendedControls = true;
    Step({}, {30});
    Step();
    EXPECT_EQ(Codes(jump, HelmBindingKind::Control), std::vector<int32_t>{30});
}

TEST_F(HelmCaptureTest, KeysAreTakenAtTheFirstPollAfterTheirReleaseWithModifiersAsOneChord)
{
    jump->BeginCapture();
    Step();
    Step({kAKey});
    Step({kAKey, kBKey});
    EXPECT_TRUE(jump->IsCapturing());
    Step({kBKey});
    EXPECT_EQ(Codes(jump, HelmBindingKind::Key), std::vector<int32_t>{36}) << "A, though B is still held";

    set->CaptureOptions()->ModifierChords = true;
    fire->BeginCapture();
    Step();
    Step({kShiftKey});
    Step({kShiftKey, kAKey});
    Step();
    EXPECT_EQ(Codes(fire, HelmBindingKind::Key), std::vector<int32_t>{0x2401});
    EXPECT_EQ(static_cast<HelmKeyBinding*>((*fire->BindingsInUse())[0].Get())->Chord().Count, 2);

    HelmAction* duck = set->AddNamedAction(pravix::Str("Duck"));
    duck->BeginCapture();
    Step();
    Step({kCKey});
    Step({kCKey, kShiftKey});
    Step();
    EXPECT_EQ(Codes(duck, HelmBindingKind::Key), std::vector<int32_t>{38}) << "C, then Shift: C alone";
}

TEST_F(HelmCaptureTest, RejectedBindingsLeaveTheActionCapturing)
{
    std::vector<int32_t> rejections;
    set->CaptureOptions()->RejectedHandler = HelmCaptureOptions::Rejected::Create(
        [&](HelmAction*, HelmBinding*, HelmCaptureRejection why) { rejections.push_back(static_cast<int32_t>(why)); });
    jump->AddStandardBinding(15);
    fire->AddStandardBinding(21);
    jump->BeginCapture();
    for (int32_t code : {15, 21})
    {
        Step();
        Step({}, {code});
        Step();
    }
    EXPECT_EQ(rejections, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(jump->IsCapturing());

    set->SetIsActive(false);
    Step();
    Step({}, {30});
    Step();
    EXPECT_FALSE(jump->IsCapturing()) << "an inactive set still completes a capture";
    EXPECT_EQ(Codes(jump, HelmBindingKind::Control), (std::vector<int32_t>{15, 30}));
}

TEST_F(HelmCaptureTest, TheLimitDropsTheOldestAndOnlyTheLastBegunActionCaptures)
{
    jump->AddStandardBinding(15);
    jump->AddStandardBinding(21);
    auto* options = pravix::NewObject<HelmCaptureOptions>();
    options->BindingLimit = 2;
    jump->SetCaptureOptions(options);
    fire->BeginCapture();
    jump->BeginCapture();
    EXPECT_FALSE(fire->IsCapturing());
    Step();
    Step({}, {30});
    Step();
    EXPECT_EQ(Codes(jump, HelmBindingKind::Control), (std::vector<int32_t>{21, 30}));
    EXPECT_TRUE(fire->BindingsInUse()->Count() == 0);

    jump->BeginCapture();
    fire->CancelCapture();
    EXPECT_TRUE(jump->IsCapturing()) << "cancelling another action does nothing";
    jump->CancelCapture();
    EXPECT_FALSE(jump->IsCapturing());
}

TEST_F(HelmCaptureTest, MouseButtonsAreCapturedOnlyWithTheirOption)
{
    constexpr int32_t kFirstMouseButtonKey = 323; // the engine holds mouse button 0 under this key code
    set->CaptureOptions()->Keyboard = false;
    jump->BeginCapture();
    Step();
    Step({kFirstMouseButtonKey});
    Step();
    EXPECT_TRUE(jump->IsCapturing());
    set->CaptureOptions()->MouseControls = true;
    Step({kFirstMouseButtonKey});
    Step();
    EXPECT_TRUE(jump->IsCapturing()) << "the phase did not move while the option was off";
    Step({kFirstMouseButtonKey});
    Step();
    ASSERT_EQ(jump->BindingsInUse()->Count(), 1);
    auto* mouse = pravix::As<HelmMouseBinding>((*jump->BindingsInUse())[0].Get());
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(mouse->MouseControl(), 1);
}
TEST_F(HelmCaptureTest, AnUnmappedDevicesAxisIsTakenAgainstItsRestWithTheOptionOn)
{
    world.DefineJoystickAxis("joystick 1 analog 0", 1, 0);
    auto* stick = pravix::NewObject<HelmUnmappedDevice>(pravix::NewObject<HelmUnmappedProfile>(pravix::Str("Acme")), 1);
    HelmInputManager::AttachDevice(stick);
    set->SetDevice(stick);
    world.MoveJoystickAxis(1, 0, -1.0f); // a trigger resting at -1
    Step();
    jump->BeginCapture(); // the snapshot takes the rest
    Step();
    EXPECT_TRUE(jump->IsCapturing()) << "unmapped inputs are off by default";
    set->CaptureOptions()->UnmappedDevices = true;
    Step();
    world.MoveJoystickAxis(1, 0, 0.8f);
    Step();
    world.MoveJoystickAxis(1, 0, -1.0f);
    Step();
    ASSERT_EQ(jump->BindingsInUse()->Count(), 1);
    auto* unmapped = pravix::As<HelmUnmappedBinding>((*jump->BindingsInUse())[0].Get());
    ASSERT_NE(unmapped, nullptr);
    EXPECT_EQ(unmapped->Input(), (HelmRawInput{42, HelmRangeKind::Symmetric}));
}
} // namespace
} // namespace Game
