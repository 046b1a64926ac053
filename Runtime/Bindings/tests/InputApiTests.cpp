#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Runtime/Bindings/InputBindings.h"
#include "Runtime/Bindings/tests/ApplicationServicesTestSupport.h"
#include "Runtime/Input/InputManager.h"
#include "managed/engine/Input.h"
#include "managed/engine/TouchScreenKeyboard.h"

namespace
{
using TessalyEngine::Input;

std::string Outcome(bool value)
{
    return value ? "true" : "false";
}

class InputApi : public ApplicationServicesTest
{
protected:
    InputAxis& AddAxis(const char* name, float value, float rawValue, int32_t type)
    {
        InputAxis axis;
        axis.m_Name = name;
        axis.value = value;
        axis.rawValue = rawValue;
        axis.type = type;
        m_Input->GetAxes().push_back(axis);
        return m_Input->GetAxes().back();
    }
};
} // namespace

TEST_F(InputApi, KeyCodesOutsideTheTableRaiseAndAKeyThatWentDownAndUpInAFrameStillReadsHeld)
{
    struct Case
    {
        int32_t code;
        std::string expected;
    };
    m_Input->SetKeyState(569, true);
    // Down and up within this frame: not held now, but pressed.
    m_Input->SetKeyState(97, true);
    m_Input->SetKeyState(97, false);
    const Case cases[] = {
        {0, "false"},
        {569, "true"},
        {97, "true"},
        {98, "false"},
        {570, "ArgumentException: Invalid KeyCode enum."},
        {-1, "ArgumentException: Invalid KeyCode enum."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ManagedOutcome([&] { return Outcome(Input::GetKey(c.code)); }), c.expected) << c.code;
    EXPECT_TRUE(Input::GetKeyUp(97));
    EXPECT_TRUE(Input::GetKeyDown(569));
    EXPECT_TRUE(Input::GetAnyKeyDown());
    m_Input->ClearPerFrameStates();
    EXPECT_FALSE(Input::GetKey(97));
    EXPECT_TRUE(Input::GetKey(569));
    EXPECT_FALSE(Input::GetAnyKeyDown());
}

TEST_F(InputApi, MouseButtonsAreKeysFrom323AndNamesMatchExactly)
{
    m_Input->SetKeyState(323, true);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetMouseButton(0), Input::GetKey(323));
    EXPECT_TRUE(Input::GetKey(pravix::Str("mouse 0")));
    EXPECT_TRUE(Input::GetKeyDown(pravix::Str("mouse 0")));

    struct Case
    {
        const char* call;
        std::function<bool()> run;
        std::string expected;
    };
    const Case cases[] = {
        {"button 7", [] { return Input::GetMouseButton(7); }, "ArgumentException: Invalid mouse button index."},
        {"button -1", [] { return Input::GetMouseButtonDown(-1); }, "ArgumentException: Invalid mouse button index."},
        {"empty name", [] { return Input::GetKey(pravix::Str("")); },
         "ArgumentException: Input Key named:  is unknown"},
        {"capitals", [] { return Input::GetKeyDown(pravix::Str("Mouse 0")); },
         "ArgumentException: Input Key named: Mouse 0 is unknown"},
        {"null name", [] { return Input::GetKey(static_cast<pravix::String*>(nullptr)); },
         "ArgumentException: Input Key named:  is unknown"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ManagedOutcome([&] { return Outcome(c.run()); }), c.expected) << c.call;
}

TEST_F(InputApi, AxesOfOneNameAnswerWithTheStrongestAndButtonsFollowTheAxisSettings)
{
    AddAxis("Horizontal", 0.5f, 1.0f, 0);
    AddAxis("Horizontal", -0.7f, -1.0f, 0);
    AddAxis("Tie", 0.5f, 0.0f, 0);
    AddAxis("Tie", -0.5f, 0.0f, 0);
    // Not key-driven: its raw read is its smoothed value.
    AddAxis("Mouse X", 0.25f, 9.0f, 1);
    AddAxis("Fire", 0.0f, 0.0f, 0).altPositiveButton = "mouse 1";
    AddAxis("Fire", 0.0f, 0.0f, 2).positiveButton = "mouse 2";

    EXPECT_FLOAT_EQ(Input::GetAxis(pravix::Str("Horizontal")), -0.7f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw(pravix::Str("Horizontal")), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis(pravix::Str("Tie")), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw(pravix::Str("Mouse X")), 0.25f);
    EXPECT_FLOAT_EQ(Input::GetAxis(pravix::Str("Nothing")), 0.0f);

    EXPECT_FALSE(Input::GetButtonDown(pravix::Str("Fire")));
    // A button of an axis that is not key-driven does not count.
    m_Input->SetKeyState(325, true);
    EXPECT_FALSE(Input::GetButtonDown(pravix::Str("Fire")));
    m_Input->SetKeyState(324, true);
    EXPECT_TRUE(Input::GetButtonDown(pravix::Str("Fire")));
    m_Input->ClearPerFrameStates();
    EXPECT_FALSE(Input::GetButtonDown(pravix::Str("Fire"))) << "held is not down";
}

TEST_F(InputApi, ScriptsReadTheAxesTheFramesInputUpdateMoved)
{
    InputAxis& axis = AddAxis("Horizontal", 0.0f, 0.0f, 0);
    axis.positiveButton = "mouse 0";
    axis.negativeButton = "mouse 1";
    axis.sensitivity = 2.0f;
    axis.snap = true;
    struct Frame
    {
        bool positive;
        bool negative;
        float value;
        float rawValue;
    };
    // Held right for two frames, then left: snap drops to 0 before the value heads left.
    const Frame frames[] = {{true, false, 0.5f, 1.0f}, {true, false, 1.0f, 1.0f}, {false, true, -0.5f, -1.0f}};
    for (const Frame& frame : frames)
    {
        m_Input->SetKeyState(323, frame.positive);
        m_Input->SetKeyState(324, frame.negative);
        m_Input->UpdateAxes(0.25f);
        EXPECT_FLOAT_EQ(Input::GetAxis(pravix::Str("Horizontal")), frame.value);
        EXPECT_FLOAT_EQ(Input::GetAxisRaw(pravix::Str("Horizontal")), frame.rawValue);
        m_Input->ClearPerFrameStates();
    }
}

TEST_F(InputApi, TouchesAreCopiedFromThePlatformAndAnIndexPastThemRaises)
{
    EXPECT_EQ(Input::GetTouches()->Length(), 0);
    TessalyEngine::Touch touch;
    touch.m_FingerId = 4;
    touch.m_Position = TessalyEngine::Vector2(10.0f, 20.0f);
    touch.m_PositionDelta = TessalyEngine::Vector2(1.0f, -2.0f);
    touch.m_TapCount = 2;
    touch.m_Phase = TessalyEngine::kTouchPhaseMoved;
    touch.m_AzimuthAngle = 0.75f;
    m_Platform.touches = {touch, touch};
    m_Platform.touches[1].m_FingerId = 5;

    ASSERT_EQ(Input::GetTouchCount(), 2);
    const TessalyEngine::Touch first = Input::GetTouch(0);
    EXPECT_EQ(first.GetFingerId(), 4);
    EXPECT_EQ(first.GetPosition().y, 20.0f);
    EXPECT_EQ(first.GetDeltaPosition().y, -2.0f);
    EXPECT_EQ(first.GetTapCount(), 2);
    EXPECT_EQ(first.GetPhase(), TessalyEngine::kTouchPhaseMoved);
    EXPECT_EQ(first.m_AzimuthAngle, 0.75f) << "the whole record crosses";
    pravix::Array<TessalyEngine::Touch>* all = Input::GetTouches();
    ASSERT_EQ(all->Length(), 2);
    EXPECT_EQ(all->Data()[1].GetFingerId(), 5);

    EXPECT_EQ(ManagedOutcome([] { return std::to_string(Input::GetTouch(2).m_FingerId); }),
              "ArgumentException: Index out of bounds.");
    EXPECT_EQ(ManagedOutcome([] { return std::to_string(Input::GetTouch(-1).m_FingerId); }),
              "ArgumentException: Index out of bounds.");
    m_Platform.failTouchCopy = true;
    EXPECT_EQ(ManagedOutcome([] { return std::to_string(Input::GetTouch(0).m_FingerId); }),
              "TessalyException: Internal error.");
}

TEST_F(InputApi, MouseTextAndSensorsReadTheEngineAndThePlatform)
{
    m_Input->SetPointerPosition(Vector2f(3.0f, 4.0f));
    m_Input->SetScrollDelta(Vector2f(0.0f, -1.5f));
    m_Input->SetInputString(EngineString("h\xC3\xA9"));
    const TessalyEngine::Vector3 mouse = Input::GetMousePosition();
    EXPECT_EQ(mouse.x, 3.0f);
    EXPECT_EQ(mouse.y, 4.0f);
    EXPECT_EQ(mouse.z, 0.0f);
    EXPECT_EQ(Input::GetMouseScrollDelta().y, -1.5f);
    EXPECT_EQ(Input::GetInputString()->ToUTF8(), "h\xC3\xA9");
    EXPECT_FALSE(Input::GetMousePresent());
    EXPECT_TRUE(Input::GetTouchSupported());
    m_Input->ClearPerFrameStates();
    EXPECT_EQ(Input::GetInputString()->Length(), 0) << "the typed text belongs to one frame";

    Input::SetIMECompositionMode(static_cast<TessalyEngine::IMECompositionMode>(2));
    Input::SetCompositionCursorPos(TessalyEngine::Vector2(7.0f, 8.0f));
    EXPECT_EQ(Input::GetIMECompositionMode(), 2);
    EXPECT_EQ(Input::GetCompositionCursorPos().y, 8.0f);

    m_Platform.attitude = Quaternionf(0.5f, 0.5f, 0.5f, 0.5f);
    TessalyEngine::Gyroscope* gyro = Input::GetGyro();
    EXPECT_EQ(gyro, Input::GetGyro()) << "one gyroscope";
    EXPECT_EQ(gyro->GetAttitude().w, 0.5f);

    EXPECT_EQ(Input::GetJoystickNames()->Length(), 0) << "an empty array, not null";
    SetJoystickNamesSource([](std::vector<std::string>& found) { found = {"pad", std::string(200, 'n')}; });
    pravix::Array<pravix::Ref<pravix::String>>* names = Input::GetJoystickNames();
    SetJoystickNamesSource(nullptr);
    ASSERT_EQ(names->Length(), 2);
    EXPECT_EQ(names->Data()[0]->ToUTF8(), "pad");
    EXPECT_EQ(names->Data()[1]->Length(), 127) << "a name is read through a 128-byte buffer";
}

TEST_F(InputApi, AKeyboardDrivesTheSystemKeyboardUntilDestroyed)
{
    auto* keyboard =
        TessalyEngine::TouchScreenKeyboard::Open(pravix::Str("name"), TessalyEngine::kTouchScreenKeyboardEmailAddress,
                                                 false, true, true, false, pravix::Str("e-mail"));
    EXPECT_EQ(m_Platform.liveKeyboards, 1);
    EXPECT_EQ(m_Platform.keyboardRequest.keyboardType, 7);
    EXPECT_FALSE(m_Platform.keyboardRequest.autocorrection);
    EXPECT_TRUE(m_Platform.keyboardRequest.multiline);
    EXPECT_TRUE(m_Platform.keyboardRequest.secure);
    EXPECT_FALSE(m_Platform.keyboardRequest.alert);
    EXPECT_EQ(m_Platform.keyboardPlaceholder, "e-mail");
    EXPECT_EQ(keyboard->GetText()->ToUTF8(), "name");
    EXPECT_TRUE(keyboard->GetActive());
    keyboard->SetText(pravix::Str("typed"));
    EXPECT_EQ(m_Platform.keyboardText, "typed");
    EXPECT_EQ(keyboard->GetSelection().length, 3);
    TessalyEngine::TouchScreenKeyboard::SetHideInput(true);
    EXPECT_TRUE(m_Platform.keyboardInputHidden);

    keyboard->Destroy();
    keyboard->Destroy();
    EXPECT_EQ(m_Platform.liveKeyboards, 0) << "destroying twice frees once";
    EXPECT_EQ(keyboard->GetText()->Length(), 0);
    EXPECT_FALSE(keyboard->GetActive());
    keyboard->SetActive(false);
    keyboard->SetText(pravix::Str("late"));
    EXPECT_TRUE(m_Platform.keyboardActive) << "a destroyed keyboard writes nothing";
    EXPECT_EQ(m_Platform.keyboardText, "typed");
    EXPECT_TRUE(TessalyEngine::TouchScreenKeyboard::GetIsSupported());
}
