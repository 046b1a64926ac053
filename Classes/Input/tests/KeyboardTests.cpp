#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/Input/Keyboard.h"
#include "Classes/Input/KeyboardCharacterFilter.h"
#include "Classes/Input/KeyboardDelegate.h"
#include "Classes/Input/TextConversion.h"
#include "Classes/Input/tests/InputTestSupport.h"
#include "Platform/iOS/Input/ScriptedInput.h"
#include "Runtime/Input/TouchScreenKeyboard.h"

namespace keyboardtests
{
struct FilterCase
{
    const char16_t* text;
    bool refused;
};

class KeyboardFilterTest : public testing::TestWithParam<FilterCase>
{
};

TEST_P(KeyboardFilterTest, RefusesEmojiAndPictographsAsWholeChanges)
{
    EXPECT_EQ(GetParam().refused, ContainsFilteredCharacter(GetParam().text)) << UTF8FromUTF16(GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, KeyboardFilterTest,
    testing::Values(FilterCase{u"abc", false}, FilterCase{u"\u00E9t\u00E9", false},
                    // Combining marks stay with their letter and pass.
                    FilterCase{u"e\u0301", false}, FilterCase{u"\u0915\u094D\u0937", false},
                    FilterCase{u"\U0001F600", true}, FilterCase{u"a\U0001F600b", true},
                    // Both ends of the supplementary range, and just outside it.
                    FilterCase{u"\U0001D000", true}, FilterCase{u"\U0001F9FF", true}, FilterCase{u"\U0001FA70", false},
                    FilterCase{u"\U00020000", false},
                    // A flag: two regional indicators.
                    FilterCase{u"\U0001F1EB\U0001F1F7", true},
                    // Keycaps, whatever their first character.
                    FilterCase{u"1\u20E3", true}, FilterCase{u"#\uFE0F\u20E3", false}, FilterCase{u"x\u20E3", true},
                    // Basic-plane pictographs, also with a variation selector.
                    FilterCase{u"\u00A9", true}, FilterCase{u"\u00AE", true}, FilterCase{u"\u00A8", false},
                    FilterCase{u"\u2600", true}, FilterCase{u"\u2605", false}, FilterCase{u"\u2764\uFE0F", true},
                    FilterCase{u"\u3299", true}, FilterCase{u"\u3298", false}, FilterCase{u"ok \u2B50", true},
                    // A lone high surrogate is no emoji.
                    FilterCase{u"\xD83D", false}));

class KeyboardTest : public testing::Test
{
protected:
    void SetUp() override
    {
        fakes.environment.gameView = gameView.get();
        RegisterShellKeyboardService();
    }
    void TearDown() override
    {
        KeyboardHide();
        KeyboardDelegate::Instance().shouldHideInput(false);
        KeyboardSetInputHidden(false);
        SetKeyboardService(nullptr);
    }

    // The request a script makes, then the repaint that shows it.
    void Open(const char* text, int type = 0, bool multiline = false)
    {
        TouchScreenKeyboardArguments arguments;
        arguments.keyboardType = type;
        arguments.multiline = multiline;
        // A script that opens the keyboard again drops its previous keyboard object.
        TouchScreenKeyboardDestroy(data);
        data = TouchScreenKeyboardCreate(arguments, text, "name");
        EngineShowPendingKeyboard();
    }

    void Type(const std::string& lines)
    {
        std::string error;
        ASSERT_TRUE(input.Parse(lines, error)) << error;
        input.Deliver(1, 0.0);
    }

    std::string Text() { return TouchScreenKeyboardGetText(data); }

    inputtests::ScopedInputFakes fakes;
    std::shared_ptr<ios::View> gameView = std::make_shared<ios::View>(ios::Rect{0.0, 0.0, 375.0, 667.0});
    ios::ScriptedInput input;
    TouchScreenKeyboardData* data = nullptr;

    ~KeyboardTest() override { TouchScreenKeyboardDestroy(data); }
};

TEST_F(KeyboardTest, TypedEmojiAreRefusedOneByOneAndAPastedEmojiRefusesThePaste)
{
    Open("");
    EXPECT_TRUE(KeyboardIsActive());
    Type("1 text a\n1 text \\u{1F600}\n1 text b\n");
    EXPECT_EQ("ab", Text());
    Type("1 text x\\u{1F600}y\n");
    EXPECT_EQ("ab", Text());
    Type("1 text c\\u{301}\n1 key backspace\n");
    EXPECT_EQ("ab", Text());
}

TEST_F(KeyboardTest, DoneKeepsTheTypedTextAndCancelReturnsTheInitialText)
{
    Open("hello");
    Type("1 text !\n1 key done\n");
    EXPECT_TRUE(TouchScreenKeyboardGetDone());
    EXPECT_FALSE(TouchScreenKeyboardGetWasCanceled());
    EXPECT_FALSE(TouchScreenKeyboardGetActive());
    EXPECT_EQ("hello!", Text());

    Open("hello", 0, true);
    Type("1 text  world\n1 key cancel\n");
    EXPECT_TRUE(TouchScreenKeyboardGetDone());
    EXPECT_TRUE(TouchScreenKeyboardGetWasCanceled());
    EXPECT_EQ("hello", Text());
}

TEST_F(KeyboardTest, ANullTextOpensEmptyAndCancelsToEmpty)
{
    Open(nullptr);
    Type("1 text abc\n");
    EXPECT_EQ("abc", Text());
    Type("1 key cancel\n");
    EXPECT_EQ("", Text());
}

TEST_F(KeyboardTest, ReturnEndsTheSingleLineInputAndBreaksTheLineOfTheMultiLineOne)
{
    Open("a", 0, true);
    Type("1 key return\n");
    EXPECT_EQ("a\n", Text());
    EXPECT_FALSE(TouchScreenKeyboardGetDone());
    Open("a");
    Type("1 key return\n");
    EXPECT_TRUE(TouchScreenKeyboardGetDone());
    EXPECT_EQ("a", Text());
}

TEST_F(KeyboardTest, TheInputSitsAboveTheSystemKeyboardAndTheAreaClearsWhenItHides)
{
    Open("");
    KeyboardDelegate& keyboard = KeyboardDelegate::Instance();
    const ios::Rect system = ios::SystemKeyboard::Shared().Frame();
    EXPECT_EQ(system.y - 40.0, keyboard.fieldToolbar().Frame().y);
    EXPECT_EQ(system.width - 154.0, keyboard.textField().Frame().width);
    const ios::Rect area = keyboard.queryArea();
    EXPECT_EQ(system.y - 40.0, area.y);
    EXPECT_EQ(system.height + 40.0, area.height);
    EXPECT_EQ(gameView.get(), keyboard.editView()->Superview());

    KeyboardHide();
    EXPECT_TRUE(keyboard.queryArea().IsZero());
    EXPECT_EQ(nullptr, keyboard.editView()->Superview());
}

TEST_F(KeyboardTest, HidingTheInputKeepsTheStripOnlyForThePads)
{
    KeyboardDelegate::Instance();
    KeyboardSetInputHidden(true);
    Open("", 4);
    KeyboardDelegate& keyboard = KeyboardDelegate::Instance();
    EXPECT_FALSE(keyboard.inputHidden());
    EXPECT_FALSE(keyboard.editView()->IsHidden());

    Open("", 0);
    EXPECT_TRUE(keyboard.inputHidden());
    EXPECT_TRUE(keyboard.editView()->IsHidden());
    EXPECT_EQ(ios::kReturnKeyDone, keyboard.textField().returnKeyType);
}

TEST_F(KeyboardTest, ReopeningWhileActiveHidesThePreviousRequestAndClearsDoneAndCancelled)
{
    Open("first");
    Type("1 key cancel\n");
    Open("second");
    EXPECT_FALSE(TouchScreenKeyboardGetDone());
    EXPECT_FALSE(TouchScreenKeyboardGetWasCanceled());
    Open("third");
    EXPECT_TRUE(TouchScreenKeyboardGetActive());
    EXPECT_EQ("third", Text());
}

TEST_F(KeyboardTest, TheSelectionIsCountedInTextUnitsFromTheStart)
{
    Open("h\u00E9llo");
    int location = -1;
    int length = -1;
    TouchScreenKeyboardGetSelection(location, length);
    EXPECT_EQ(5, location);
    EXPECT_EQ(0, length);
    EXPECT_TRUE(TouchScreenKeyboardGetCanGetSelection());
}

TEST_F(KeyboardTest, ARotationKeepsTheKeyboardThroughTheSystemHidingIt)
{
    Open("");
    KeyboardDelegate::StartReorientation();
    KeyboardDelegate::Instance().systemHideKeyboard();
    EXPECT_TRUE(KeyboardIsActive());
    KeyboardDelegate::FinishReorientation();
    KeyboardDelegate::Instance().systemHideKeyboard();
    EXPECT_FALSE(KeyboardIsActive());
}
} // namespace keyboardtests
