#include <gtest/gtest.h>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Input/InputLoopSteps.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/tests/InputTestSupport.h"

namespace
{
using namespace inputtests;

TEST(InputLoopStepsTest, WithoutAnInputManagerEveryStepDoesNothing)
{
    SetGameManagerByIndex(kInputManager, nullptr);
    UpdateInputAxes(0.1f);
    InputRememberFocus();
    InputEndFrame();
    InputResetOnFocus();
    Vector2f pointer(3.0f, 4.0f);
    EXPECT_FALSE(GetInputPointerPosition(pointer));
    EXPECT_EQ(pointer.x, 3.0f);
}

TEST(InputLoopStepsTest, OnlyFocusGainedDuringTheFrameResetsTheInput)
{
    Owned<InputManager> input = NewReset<InputManager>();
    SetGameManagerByIndex(kInputManager, input.get());
    struct Case
    {
        bool focusAtStart;
        bool focusAtEnd;
        bool reset;
    };
    for (const Case& c : {Case{false, true, true}, Case{true, true, false}, Case{false, false, false}})
    {
        SCOPED_TRACE(testing::Message() << c.focusAtStart << " " << c.focusAtEnd);
        input->SetInputFocus(c.focusAtStart);
        input->SetKeyState(97, true);
        input->SetPointerPosition(Vector2f(10.0f, 20.0f));
        InputRememberFocus();
        input->SetInputFocus(c.focusAtEnd);
        InputResetOnFocus();
        EXPECT_EQ(input->GetKey(97), !c.reset);
        Vector2f pointer;
        ASSERT_TRUE(GetInputPointerPosition(pointer));
        EXPECT_EQ(pointer.x, c.reset ? -1.0f : 10.0f);
        input->ResetInputState();
    }
    SetGameManagerByIndex(kInputManager, nullptr);
}
} // namespace
