#include <gtest/gtest.h>

#include "Runtime/Input/InputManager.h"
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
