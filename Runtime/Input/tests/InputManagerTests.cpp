#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TouchInput.h"
#include "Runtime/Input/tests/InputTestSupport.h"

namespace
{
using namespace inputtests;

TEST(InputManagerTest, KeyEdgesLastOneFrame)
{
    Owned<InputManager> input = NewReset<InputManager>();
    input->SetKeyState(32, true);
    input->SetKeyState(32, true);
    input->SetKeyState(569, true);
    EXPECT_TRUE(input->GetKey(32));
    EXPECT_TRUE(input->GetKeyDown(32));
    EXPECT_TRUE(input->GetKeyDown(569));
    EXPECT_EQ(input->GetHeldKeyBits()[17], 1u << 25);
    input->ClearPerFrameStates();
    EXPECT_TRUE(input->GetKey(32));
    EXPECT_FALSE(input->GetKeyDown(32));
    input->SetKeyState(32, false);
    EXPECT_FALSE(input->GetKey(32));
    EXPECT_TRUE(input->GetKeyUp(32));
    EXPECT_FALSE(input->GetKeyDown(32));
    input->ClearPerFrameStates();
    EXPECT_FALSE(input->GetKeyUp(32));
}

TEST(InputManagerTest, CodesOutsideTheKeyTableAreIgnored)
{
    Owned<InputManager> input = NewReset<InputManager>();
    for (int32_t code : {-1, InputManager::kKeyCodeCount, 100000})
    {
        input->SetKeyState(code, true);
        EXPECT_FALSE(input->GetKey(code));
        EXPECT_FALSE(input->GetKeyDown(code));
    }
}

TEST(InputManagerTest, ResetReleasesEveryKeyAndForgetsThePointer)
{
    Owned<InputManager> input = NewReset<InputManager>();
    input->SetKeyState(97, true);
    input->SetPointerPosition(Vector2f(10.0f, 20.0f));
    input->ResetInputState();
    EXPECT_FALSE(input->GetKey(97));
    EXPECT_FALSE(input->GetKeyDown(97));
    EXPECT_LT(input->GetPointerPosition().x, 0.0f);
}

TEST(InputManagerTest, QuitSetsBothRequestFlags)
{
    Owned<InputManager> input = NewReset<InputManager>();
    input->QuitApplication();
    EXPECT_TRUE(input->IsQuitRequested());
    EXPECT_TRUE(input->IsUnloadRequested());
}

TEST(InputManagerTest, RoundTripKeepsTheAxes)
{
    Owned<InputManager> input = NewReset<InputManager>();
    InputAxis axis;
    axis.m_Name = "Horizontal";
    axis.negativeButton = "left";
    axis.positiveButton = "right";
    axis.sensitivity = 3.0f;
    axis.snap = true;
    axis.type = 2;
    axis.joyNum = 1;
    input->GetAxes().push_back(axis);
    axis.m_Name = "Fire";
    input->GetAxes().push_back(axis);
    ExpectRoundTripInEveryBackend<InputManager>(*input,
                                                [](InputManager& read)
                                                {
                                                    ASSERT_EQ(read.GetAxes().size(), 2u);
                                                    const InputAxis& first = read.GetAxes()[0];
                                                    EXPECT_STREQ(first.m_Name.c_str(), "Horizontal");
                                                    EXPECT_STREQ(first.positiveButton.c_str(), "right");
                                                    EXPECT_FLOAT_EQ(first.sensitivity, 3.0f);
                                                    EXPECT_TRUE(first.snap);
                                                    EXPECT_FALSE(first.invert);
                                                    EXPECT_EQ(first.type, 2);
                                                    EXPECT_EQ(first.joyNum, 1);
                                                    EXPECT_STREQ(read.GetAxes()[1].m_Name.c_str(), "Fire");
                                                });
}
} // namespace

namespace
{
using namespace inputtests;

constexpr int32_t kMouse0 = 323;
constexpr int32_t kMouse1 = 324;
constexpr int32_t kMouse2 = 325;
constexpr float kFrame = 0.1f;

InputAxis KeyAxis(float sensitivity, float gravity, float dead, bool snap)
{
    InputAxis axis;
    axis.m_Name = "Horizontal";
    axis.positiveButton = "mouse 0";
    axis.negativeButton = "mouse 1";
    axis.altPositiveButton = "mouse 2";
    axis.sensitivity = sensitivity;
    axis.gravity = gravity;
    axis.dead = dead;
    axis.snap = snap;
    return axis;
}

// Which buttons are held during one frame: +1 positive, -1 negative, 0 none, 2 both.
struct AxisCase
{
    const char* name;
    InputAxis axis;
    std::vector<int> presses;
    std::vector<float> values;
    std::vector<float> rawValues;
};

TEST(InputManagerAxisTest, KeyAxesFollowTheirButtonsOverFrames)
{
    InputAxis inverted = KeyAxis(10.0f, 10.0f, 0.0f, false);
    inverted.invert = true;
    const AxisCase cases[] = {
        {"rises by sensitivity, falls by gravity",
         KeyAxis(3.0f, 5.0f, 0.0f, false),
         {1, 1, 1, 1, 0, 0, 0},
         {0.3f, 0.6f, 0.9f, 1.0f, 0.5f, 0.0f, 0.0f},
         {1, 1, 1, 1, 0, 0, 0}},
        {"negative button", KeyAxis(4.0f, 2.0f, 0.0f, false), {-1, -1, 0}, {-0.4f, -0.8f, -0.6f}, {-1, -1, 0}},
        {"both buttons cancel out", KeyAxis(5.0f, 5.0f, 0.0f, false), {1, 2, 2}, {0.5f, 0.0f, 0.0f}, {1, 0, 0}},
        {"without snap a reversal passes through 0",
         KeyAxis(5.0f, 0.0f, 0.0f, false),
         {1, 1, -1},
         {0.5f, 1.0f, 0.5f},
         {1, 1, -1}},
        {"snap jumps to 0 before reversing",
         KeyAxis(5.0f, 0.0f, 0.0f, true),
         {1, 1, -1},
         {0.5f, 1.0f, -0.5f},
         {1, 1, -1}},
        {"inside the dead zone reads 0",
         KeyAxis(2.0f, 2.0f, 0.3f, false),
         {1, 1, 0, 0},
         {0.0f, 0.4f, 0.0f, 0.0f},
         {1, 1, 0, 0}},
        {"invert flips raw and smoothed values", inverted, {1, 0}, {-1.0f, 0.0f}, {-1, 0}},
        {"a negative rate holds the value still", KeyAxis(-3.0f, -3.0f, 0.0f, false), {1, 0}, {0.0f, 0.0f}, {1, 0}},
    };
    for (const AxisCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        Owned<InputManager> input = NewReset<InputManager>();
        input->GetAxes().push_back(test.axis);
        for (size_t frame = 0; frame < test.presses.size(); frame++)
        {
            const int press = test.presses[frame];
            input->SetKeyState(kMouse2, press == 1 || press == 2);
            input->SetKeyState(kMouse1, press == -1 || press == 2);
            input->UpdateAxes(kFrame);
            EXPECT_NEAR(input->GetAxis("Horizontal"), test.values[frame], 1e-5f) << "frame " << frame;
            EXPECT_EQ(input->GetAxisRaw("Horizontal"), test.rawValues[frame]) << "frame " << frame;
            input->ClearPerFrameStates();
        }
    }
}

TEST(InputManagerAxisTest, ATapWithinOneFrameStillMovesTheAxis)
{
    Owned<InputManager> input = NewReset<InputManager>();
    input->GetAxes().push_back(KeyAxis(5.0f, 5.0f, 0.0f, false));
    input->SetKeyState(kMouse0, true);
    input->SetKeyState(kMouse0, false);
    EXPECT_TRUE(input->GetButtonDown("Horizontal"));
    input->UpdateAxes(kFrame);
    EXPECT_FLOAT_EQ(input->GetAxis("Horizontal"), 0.5f);
    input->ClearPerFrameStates();
    EXPECT_FALSE(input->GetButtonDown("Horizontal"));
    input->UpdateAxes(kFrame);
    EXPECT_FLOAT_EQ(input->GetAxis("Horizontal"), 0.0f);
}

TEST(InputManagerAxisTest, AxesReboundOrAddedBetweenFramesFollowTheirNewButtonsTheNextFrame)
{
    constexpr int32_t kMouse3 = 326;
    constexpr int32_t kMouse4 = 327;
    Owned<InputManager> input = NewReset<InputManager>();
    input->GetAxes().push_back(KeyAxis(5.0f, 0.0f, 0.0f, false));
    input->SetKeyState(kMouse0, true);
    input->UpdateAxes(kFrame);
    EXPECT_FLOAT_EQ(input->GetAxisRaw("Horizontal"), 1.0f);
    input->ClearPerFrameStates();

    input->GetAxes()[0].positiveButton = "mouse 3";
    InputAxis vertical = KeyAxis(5.0f, 0.0f, 0.0f, false);
    vertical.m_Name = "Vertical";
    vertical.positiveButton = "mouse 4";
    input->GetAxes().push_back(vertical);
    input->UpdateAxes(kFrame);
    EXPECT_FLOAT_EQ(input->GetAxisRaw("Horizontal"), 0.0f) << "mouse 0 no longer drives it";
    EXPECT_FLOAT_EQ(input->GetAxisRaw("Vertical"), 0.0f);

    input->SetKeyState(kMouse3, true);
    input->SetKeyState(kMouse4, true);
    EXPECT_TRUE(input->GetButtonDown("Horizontal"));
    EXPECT_TRUE(input->GetButtonDown("Vertical"));
    input->UpdateAxes(kFrame);
    EXPECT_FLOAT_EQ(input->GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(input->GetAxisRaw("Vertical"), 1.0f);
}

TEST(InputManagerAxisTest, JoystickAxesReadTheirJoystickOrTheStrongestOfAll)
{
    Owned<InputManager> input = NewReset<InputManager>();
    InputAxis any;
    any.m_Name = "Any";
    any.type = 2;
    any.axis = 3;
    any.dead = 0.2f;
    InputAxis second = any;
    second.m_Name = "Second";
    second.joyNum = 2;
    second.invert = true;
    input->GetAxes() = {any, second};
    input->SetJoystickAxis(2, 3, 0.5f);
    input->SetJoystickAxis(5, 3, -0.75f);
    input->SetJoystickAxis(0, 3, 1.0f);
    input->SetJoystickAxis(InputManager::kJoystickCount + 1, 3, 1.0f);
    input->SetJoystickAxis(1, InputManager::kJoystickAxisCount, 1.0f);
    input->UpdateAxes(kFrame);
    EXPECT_FLOAT_EQ(input->GetAxis("Any"), -0.75f);
    EXPECT_FLOAT_EQ(input->GetAxisRaw("Any"), -0.75f);
    EXPECT_FLOAT_EQ(input->GetAxis("Second"), -0.5f);
    input->SetJoystickAxis(5, 3, 0.1f);
    input->SetJoystickAxis(2, 3, 0.15f);
    input->UpdateAxes(kFrame);
    EXPECT_FLOAT_EQ(input->GetAxis("Any"), 0.0f);
    EXPECT_FLOAT_EQ(input->GetAxis("Second"), 0.0f);
}

TEST(InputManagerAxisTest, RegainedFocusPutsAxesAtRest)
{
    Owned<InputManager> input = NewReset<InputManager>();
    input->GetAxes().push_back(KeyAxis(5.0f, 0.0f, 0.0f, false));
    input->SetKeyState(kMouse0, true);
    input->UpdateAxes(kFrame);
    input->ResetInputState();
    EXPECT_FLOAT_EQ(input->GetAxis("Horizontal"), 0.0f);
    input->UpdateAxes(kFrame);
    EXPECT_FLOAT_EQ(input->GetAxisRaw("Horizontal"), 0.0f);
}
} // namespace

namespace
{
TouchValue Touch(int32_t phase, int32_t type, float x, float y, float dx, float dy)
{
    TouchValue touch{};
    touch.phase = phase;
    touch.type = type;
    touch.positionX = x;
    touch.positionY = y;
    touch.deltaPositionX = dx;
    touch.deltaPositionY = dy;
    return touch;
}

struct MouseFrame
{
    const char* what;
    std::vector<TouchValue> touches;
    bool buttons[3];
    Vector2f position;
    Vector2f delta;
};

TEST(InputManagerTest, TouchesMoveTheSimulatedMouse)
{
    Owned<InputManager> input = NewReset<InputManager>();
    input->SetPointerPosition(Vector2f(5.0f, 6.0f));
    const MouseFrame frames[] = {
        {"no touch keeps the pointer", {}, {false, false, false}, {5.0f, 6.0f}, {0.0f, 0.0f}},
        {"one finger presses button 0",
         {Touch(kTouchBegan, kTouchDirect, 10, 20, 0, 0)},
         {true, false, false},
         {10.0f, 20.0f},
         {0.0f, 0.0f}},
        {"a drag moves it",
         {Touch(kTouchMoved, kTouchDirect, 16, 28, 6, 8)},
         {true, false, false},
         {16.0f, 28.0f},
         {6.0f, 8.0f}},
        {"two fingers hold button 1 at their average",
         {Touch(kTouchMoved, kTouchDirect, 20, 30, 4, 2), Touch(kTouchBegan, kTouchStylus, 40, 50, 0, 0)},
         {false, true, false},
         {30.0f, 40.0f},
         {2.0f, 1.0f}},
        {"an indirect touch neither presses nor moves",
         {Touch(kTouchMoved, kTouchDirect, 20, 30, 0, 0), Touch(kTouchMoved, kTouchDirect, 40, 50, 0, 0),
          Touch(kTouchBegan, kTouchIndirect, 900, 900, 9, 9)},
         {false, true, false},
         {30.0f, 40.0f},
         {0.0f, 0.0f}},
        {"four fingers hold button 2",
         {Touch(kTouchMoved, kTouchDirect, 0, 0, 0, 0), Touch(kTouchMoved, kTouchDirect, 0, 0, 0, 0),
          Touch(kTouchMoved, kTouchDirect, 0, 0, 0, 0), Touch(kTouchBegan, kTouchDirect, 4, 8, 0, 0)},
         {false, false, true},
         {1.0f, 2.0f},
         {0.0f, 0.0f}},
        {"a lifted finger releases where it ended",
         {Touch(kTouchEnded, kTouchDirect, 7, 9, 1, 1)},
         {false, false, false},
         {7.0f, 9.0f},
         {1.0f, 1.0f}},
    };
    for (const MouseFrame& frame : frames)
    {
        SCOPED_TRACE(frame.what);
        PublishTouches(frame.touches.data(), static_cast<uint32_t>(frame.touches.size()));
        input->SimulateMouseWithTouches();
        for (int button = 0; button < 3; ++button)
            EXPECT_EQ(input->GetKey(323 + button), frame.buttons[button]) << "button " << button;
        EXPECT_EQ(input->GetPointerPosition(), frame.position);
        EXPECT_EQ(input->GetMouseDelta(), frame.delta);
        input->ClearPerFrameStates();
    }

    // With the simulation off the touches still move the pointer but press no button.
    input->SetSimulateMouseWithTouches(false);
    const TouchValue finger = Touch(kTouchBegan, kTouchDirect, 3, 4, 0, 0);
    PublishTouches(&finger, 1);
    input->SimulateMouseWithTouches();
    EXPECT_FALSE(input->GetKey(323));
    EXPECT_EQ(input->GetPointerPosition(), Vector2f(3.0f, 4.0f));
    PublishTouches(nullptr, 0);
}
} // namespace
