#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Input/InputDeviceService.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TouchInput.h"
#include "Runtime/Input/tests/InputTestSupport.h"

namespace
{
using namespace inputtests;

// The shell reaches the input manager only through the device service the input module registers.
class InputDeviceServiceTest : public testing::Test
{
protected:
    void SetUp() override { SetGameManagerByIndex(kInputManager, m_Input.get()); }
    void TearDown() override
    {
        PublishTouches(nullptr, 0);
        SetGameManagerByIndex(kInputManager, nullptr);
    }

    Owned<InputManager> m_Input = NewReset<InputManager>();
};

TouchValue Finger(int32_t phase, float x, float y, float dx, float dy)
{
    TouchValue touch{};
    touch.phase = phase;
    touch.type = kTouchDirect;
    touch.positionX = x;
    touch.positionY = y;
    touch.deltaPositionX = dx;
    touch.deltaPositionY = dy;
    return touch;
}

TEST_F(InputDeviceServiceTest, AFingerDraggedAcrossTheScreenMovesTheMouse)
{
    const struct
    {
        TouchValue touch;
        bool held;
        Vector2f position;
        Vector2f delta;
    } frames[] = {
        {Finger(kTouchBegan, 10, 20, 0, 0), true, {10, 20}, {0, 0}},
        {Finger(kTouchMoved, 16, 28, 6, 8), true, {16, 28}, {6, 8}},
        {Finger(kTouchMoved, 30, 28, 14, 0), true, {30, 28}, {14, 0}},
        {Finger(kTouchEnded, 31, 29, 1, 1), false, {31, 29}, {1, 1}},
    };
    for (const auto& frame : frames)
    {
        SCOPED_TRACE(testing::Message() << "touch at " << frame.touch.positionX << ", " << frame.touch.positionY);
        PublishTouches(&frame.touch, 1);
        SimulateMouseWithTouches(0);
        EXPECT_EQ(m_Input->GetKey(323), frame.held) << "mouse button 0";
        EXPECT_EQ(m_Input->GetPointerPosition(), frame.position);
        EXPECT_EQ(m_Input->GetMouseDelta(), frame.delta);
        m_Input->ClearPerFrameStates();
    }
}

TEST_F(InputDeviceServiceTest, TheInputManagersJoystickNamesFollowTheShellsOwn)
{
    std::vector<std::string> names = {"[extended,wired] joystick 1 by Test"};
    GetInputDeviceService()->GetJoystickNames(names);
    EXPECT_EQ(names.size(), 1u) << "the input manager has no joystick of its own yet";

    m_Input->SetJoystickNames({"first pad", ""});
    GetInputDeviceService()->GetJoystickNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"[extended,wired] joystick 1 by Test", "first pad", ""}));

    SetGameManagerByIndex(kInputManager, nullptr);
    names.clear();
    GetInputDeviceService()->GetJoystickNames(names);
    EXPECT_TRUE(names.empty()) << "no input manager loaded";
}
} // namespace
