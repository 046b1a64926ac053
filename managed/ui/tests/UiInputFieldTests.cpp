#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managed/engine/GUIUtility.h"
#include "managed/ui/controls/InputField.h"
#include "managed/ui/tests/ControlTestSupport.h"

namespace TessalyEngine::UI::testing
{
namespace
{
constexpr int32_t kShift = 1, kCtrl = 2;
constexpr int32_t kLeft = 276, kRight = 275, kUp = 273, kDown = 274, kHome = 278, kEnd = 279, kBackspace = 8,
                  kDelete = 127, kReturn = 13, kEscape = 27;

// A field of 100 × 20 whose label is a text of the same size in the fixed-advance test font.
class UiInputFieldTest : public UiControlTest
{
protected:
    UiInputFieldTest()
    {
        // A system with a touch keyboard to open.
        world.SetSystemTexts("", "");
        field = Control<InputField>("field", 0.0f, 0.0f, Vector2(100.0f, 20.0f));
        GameObject* label = Make("label", field->GetGameObject());
        label->AddComponent<RectTransform>()->SetSizeDelta(Vector2(100.0f, 20.0f));
        label->AddComponent<CanvasRenderer>();
        text = label->AddComponent<Text>();
        text->SetFont(MakeDynamicFont());
        text->SetFontSize(14);
        text->SetHorizontalOverflow(1);
        field->SetTextComponent(text);
        field->GetOnValueChanged()->AddListener(
            InputChangedEvent::Action::Create([this](pravix::String* value) { changes.push_back(value->ToUTF8()); }));
        field->GetOnEndEdit()->AddListener(
            InputSubmitEvent::Action::Create([this](pravix::String* value) { endEdits.push_back(value->ToUTF8()); }));
    }
    ~UiInputFieldTest() override { text->SetFont(nullptr); }

    void Focus()
    {
        field->ActivateInputField();
        field->LateUpdate();
        ASSERT_TRUE(field->IsFocused());
    }
    static void Key(int32_t keyCode, int32_t modifiers = 0, char16_t character = 0)
    {
        ManagedEngineWorld::QueueGUIKeyDown(keyCode, modifiers, character);
    }
    static void Type(std::u16string_view typed)
    {
        for (const char16_t ch : typed)
            Key(0, 0, ch);
    }
    // The field handles what is queued, as the event system does each frame it is selected.
    void Deliver() { field->HandleUpdateSelected(system->GetDefaultEventRecord()); }
    std::string Shown() const { return field->GetText()->ToUTF8(); }
    void ExpectPositions(int32_t anchor, int32_t focus, const std::string& label) const
    {
        EXPECT_EQ(field->GetSelectionAnchor(), anchor) << label;
        EXPECT_EQ(field->GetSelectionFocus(), focus) << label;
    }

    InputField* field = nullptr;
    Text* text = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> endEdits;
};

TEST_F(UiInputFieldTest, SettingTheTextRaisesOnlyRealChangesAndHoldsTheLimit)
{
    field->SetText(pravix::Str("same"));
    changes.clear();
    field->SetText(pravix::Str("same"));
    EXPECT_TRUE(changes.empty()) << "an equal text is no change";
    field->SetText(nullptr);
    EXPECT_EQ(Shown(), "");
    field->SetText(pravix::Str("a\r\nb\nc"));
    EXPECT_EQ(Shown(), "abc") << "a single line drops its line breaks";

    field->SetCharacterLimit(5);
    field->SetCaretPosition(3);
    field->SetText(pravix::Str("abcdefgh"));
    EXPECT_EQ(Shown(), "abcde");
    ExpectPositions(3, 3, "without validation the carets stay where they fit");
    field->SetText(pravix::Str("x"));
    field->SetCharacterValidation(InputValidation::Alphanumeric);
    field->SetText(pravix::Str("12345678"));
    EXPECT_EQ(Shown(), "12345");
    ExpectPositions(5, 5, "validation puts the carets at the value's end, then into the text");
    EXPECT_EQ(field->GetContentType(), InputContentType::Custom);
    field->SetCharacterLimit(-4);
    EXPECT_EQ(field->GetCharacterLimit(), 0);

    // A callback takes the place of the validation; of chained ones the last answers.
    auto* keepVowels = InputValidateCallback::Create(
        [](pravix::String*, int32_t, char16_t ch) -> char16_t
        { return std::u16string_view(u"aeiou").find(ch) != std::u16string_view::npos ? ch : 0; });
    std::vector<int32_t> indices;
    auto* upper = InputValidateCallback::Create(
        [&](pravix::String* text, int32_t index, char16_t ch) -> char16_t
        {
            EXPECT_EQ(text->Length(), index) << "each character is checked at the end of what is kept";
            indices.push_back(index);
            return ch >= u'a' && ch <= u'z' ? static_cast<char16_t>(ch - 32) : ch;
        });
    field->SetOnValidateInput(keepVowels);
    field->SetText(pravix::Str("banana"));
    EXPECT_EQ(Shown(), "aaa");
    field->SetOnValidateInput(InputValidateCallback::Combine(keepVowels, upper));
    field->SetText(pravix::Str("bat"));
    EXPECT_EQ(Shown(), "BAT");
    EXPECT_EQ(indices, (std::vector<int32_t>{0, 1, 2}));
}

// Each row asks whether the character may go at the index of the text, with the carets at `caret`.
TEST_F(UiInputFieldTest, CharacterValidationByContentType)
{
    struct Case
    {
        const char* label;
        InputContentType content;
        const char* text;
        int32_t index, caret;
        char16_t ch, expected;
    };
    using C = InputContentType;
    const Case cases[] = {
        {"nothing goes before a leading minus", C::IntegerNumber, "-12", 0, 0, u'5', 0},
        {"not even a minus", C::IntegerNumber, "-12", 0, 0, u'-', 0},
        {"a digit after it", C::IntegerNumber, "-12", 3, 3, u'5', u'5'},
        {"a minus at the start", C::IntegerNumber, "12", 0, 2, u'-', u'-'},
        {"a minus with the caret at the start", C::IntegerNumber, "12", 2, 0, u'-', u'-'},
        {"no minus elsewhere", C::IntegerNumber, "12", 2, 2, u'-', 0},
        {"no point in an integer", C::IntegerNumber, "12", 2, 2, u'.', 0},
        {"a first point", C::DecimalNumber, "12", 2, 2, u'.', u'.'},
        {"no second point", C::DecimalNumber, "1.2", 3, 3, u'.', 0},
        {"letters and digits only", C::Alphanumeric, "ab", 2, 2, u'_', 0},
        {"a first letter is capitalised", C::Name, "", 0, 0, u'j', u'J'},
        {"as is one after a space", C::Name, "Jo ", 3, 3, u'b', u'B'},
        {"other capitals are lowered", C::Name, "Jo", 2, 2, u'E', u'e'},
        {"a capital after an apostrophe stays", C::Name, "O'", 2, 2, u'N', u'N'},
        {"one space between words", C::Name, "Jo ", 3, 3, u' ', 0},
        {"one apostrophe", C::Name, "O'Ne", 4, 4, u'\'', 0},
        {"no apostrophe after a space", C::Name, "Jo ", 3, 3, u'\'', 0},
        {"digits are no name", C::Name, "Jo", 2, 2, u'4', 0},
        {"a first at sign", C::EmailAddress, "a", 1, 1, u'@', u'@'},
        {"no second", C::EmailAddress, "a@b", 3, 3, u'@', 0},
        {"a point after a letter", C::EmailAddress, "a", 1, 1, u'.', u'.'},
        {"no point beside a point", C::EmailAddress, "a.", 2, 2, u'.', 0},
        {"the local part's specials", C::EmailAddress, "a", 1, 1, u'+', u'+'},
        {"no spaces", C::EmailAddress, "a", 1, 1, u' ', 0},
        {"a standard field takes anything", C::Standard, "", 0, 0, u'~', u'~'},
    };
    for (const Case& c : cases)
    {
        field->SetContentType(c.content);
        field->SetText(pravix::Str(c.text));
        field->SetCaretPosition(c.caret);
        EXPECT_EQ(field->ValidateCharacter(field->GetText(), c.index, c.ch), c.expected) << c.label;
        field->SetContentType(InputContentType::Standard);
    }
    field->SetContentType(InputContentType::IntegerNumber);
    field->SetEnabled(false);
    EXPECT_EQ(field->ValidateCharacter(pravix::Str(""), 0, u'x'), u'x') << "a disabled field checks nothing";
}

// The touch keyboard's text is copied in each frame through validation and the limit.
TEST_F(UiInputFieldTest, TheTouchKeyboardEditsTheFieldThroughValidation)
{
    field->SetContentType(InputContentType::Name);
    field->SetText(pravix::Str("Ann"));
    Focus();
    ASSERT_NE(field->GetKeyboard(), nullptr);
    EXPECT_EQ(world.TouchKeyboard().keyboardType, kTouchScreenKeyboardDefault);
    EXPECT_FALSE(world.TouchKeyboard().multiline);
    EXPECT_FALSE(world.TouchKeyboard().secure);
    EXPECT_EQ(world.TouchKeyboard().text, "Ann");

    world.TypeOnTouchKeyboard("ann o'NEIL  x'");
    field->LateUpdate();
    EXPECT_EQ(Shown(), "Ann O'Neil X");
    EXPECT_EQ(world.TouchKeyboard().text, "Ann O'Neil X") << "the keyboard shows what was kept";
    ExpectPositions(2, 5, "the keyboard's own selection");
    EXPECT_EQ(changes.back(), "Ann O'Neil X");

    field->SetCharacterLimit(4);
    world.TypeOnTouchKeyboard("Ann Lee");
    field->LateUpdate();
    EXPECT_EQ(Shown(), "Ann ");
    field->SetText(pravix::Str("Bo"));
    EXPECT_EQ(world.TouchKeyboard().text, "Bo") << "setting the text reaches the keyboard";

    world.SetTouchKeyboardDone(true);
    field->LateUpdate();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(endEdits, (std::vector<std::string>{"Bo"}));
    EXPECT_FALSE(world.TouchKeyboard().active);
}

// The keyboard a field opens takes its kind from the content type, autocorrection from the autocorrected
// entry, multi-line from the line type and secure entry from a masked entry.
TEST_F(UiInputFieldTest, TheKeyboardOpensWithTheFieldsKindAndFlags)
{
    struct Case
    {
        InputContentType contentType;
        InputLineType lineType;
        int32_t keyboardType;
        bool autocorrection, multiline, secure;
    };
    const Case cases[] = {
        {InputContentType::Standard, InputLineType::SingleLine, kTouchScreenKeyboardDefault, false, false, false},
        {InputContentType::Autocorrected, InputLineType::SingleLine, kTouchScreenKeyboardDefault, true, false, false},
        {InputContentType::Standard, InputLineType::MultiLineNewline, kTouchScreenKeyboardDefault, false, true, false},
        {InputContentType::IntegerNumber, InputLineType::SingleLine, kTouchScreenKeyboardNumberPad, false, false,
         false},
        {InputContentType::DecimalNumber, InputLineType::SingleLine, kTouchScreenKeyboardNumbersAndPunctuation, false,
         false, false},
        {InputContentType::EmailAddress, InputLineType::SingleLine, kTouchScreenKeyboardEmailAddress, false, false,
         false},
        {InputContentType::Password, InputLineType::SingleLine, kTouchScreenKeyboardDefault, false, false, true},
        {InputContentType::Pin, InputLineType::SingleLine, kTouchScreenKeyboardNumberPad, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.contentType));
        field->SetLineType(c.lineType);
        field->SetContentType(c.contentType);
        Focus();
        EXPECT_EQ(world.TouchKeyboard().keyboardType, c.keyboardType);
        EXPECT_EQ(world.TouchKeyboard().autocorrection, c.autocorrection);
        EXPECT_EQ(world.TouchKeyboard().multiline, c.multiline);
        EXPECT_EQ(world.TouchKeyboard().secure, c.secure);
        field->DeactivateInputField();
        ASSERT_FALSE(field->IsFocused());
    }
}

TEST_F(UiInputFieldTest, AKeyboardLineBreakSubmitsAMultiLineSubmitField)
{
    struct Case
    {
        InputLineType line;
        const char* typed;
        bool focused;
        const char* expected;
    };
    const Case cases[] = {{InputLineType::MultiLineSubmit, "ab\rcd", false, "ab"},
                          {InputLineType::MultiLineNewline, "ab\rcd", true, "ab\ncd"},
                          {InputLineType::SingleLine, "ab\x03", true, "ab\n"}};
    for (const Case& c : cases)
    {
        field->SetLineType(c.line);
        Focus();
        EXPECT_EQ(world.TouchKeyboard().multiline, c.line != InputLineType::SingleLine);
        world.TypeOnTouchKeyboard(c.typed);
        field->LateUpdate();
        EXPECT_EQ(field->IsFocused(), c.focused) << c.typed;
        EXPECT_EQ(world.TouchKeyboard().text, c.expected) << c.typed;
        field->DeactivateInputField();
    }
    field->SetContentType(InputContentType::Pin);
    Focus();
    EXPECT_EQ(world.TouchKeyboard().keyboardType, kTouchScreenKeyboardNumberPad);
    EXPECT_TRUE(world.TouchKeyboard().secure);
    EXPECT_FALSE(world.TouchKeyboard().autocorrection);
}

// Each row starts from "one two.three" just activated, which puts the caret at the end.
TEST_F(UiInputFieldTest, KeysMoveTheCaretAndTheSelection)
{
    struct Step
    {
        int32_t key, modifiers;
    };
    struct Case
    {
        const char* label;
        std::vector<Step> keys;
        int32_t anchor, focus;
        const char* text = "one two.three";
    };
    const Case cases[] = {
        {"activation", {}, 13, 13},
        {"ctrl-a selects all", {{'a', kCtrl}}, 13, 0},
        {"right collapses a selection to its end",
         {{kHome, 0}, {kRight, 0}, {kRight, kShift}, {kRight, kShift}, {kRight, 0}},
         3,
         3},
        {"left collapses it to its start", {{kLeft, kShift}, {kLeft, kShift}, {kLeft, 0}}, 11, 11},
        {"shift keeps the anchor", {{kLeft, kShift}, {kLeft, kShift}}, 13, 11},
        {"home and shift-end", {{kHome, 0}, {kEnd, kShift}}, 0, 13},
        {"word moves stop after separators", {{kHome, 0}, {kRight, kCtrl}}, 4, 4},
        {"a second word move", {{kHome, 0}, {kRight, kCtrl}, {kRight, kCtrl}}, 8, 8},
        {"from the last word to the end", {{kHome, 0}, {kRight, kCtrl}, {kRight, kCtrl}, {kRight, kCtrl}}, 13, 13},
        {"a word back", {{kLeft, kCtrl}}, 8, 8},
        {"a word back from inside the first", {{kHome, 0}, {kRight, 0}, {kLeft, kCtrl}}, 0, 0},
        {"a single line's down is the end", {{kHome, 0}, {kDown, 0}}, 13, 13},
        {"and up the start", {{kUp, kShift}}, 13, 0},
        {"backspace takes the selection", {{'a', kCtrl}, {kBackspace, 0}}, 0, 0, ""},
        {"backspace before the caret", {{kBackspace, 0}}, 12, 12, "one two.thre"},
        {"delete at the caret", {{kHome, 0}, {kDelete, 0}}, 0, 0, "ne two.three"},
        {"delete at the end does nothing", {{kDelete, 0}}, 13, 13},
    };
    for (const Case& c : cases)
    {
        field->SetText(pravix::Str("one two.three"));
        Focus();
        for (const Step& step : c.keys)
            Key(step.key, step.modifiers);
        Deliver();
        ExpectPositions(c.anchor, c.focus, c.label);
        EXPECT_EQ(Shown(), c.text) << c.label;
        field->DeactivateInputField();
    }
}

TEST_F(UiInputFieldTest, TheClipboardCopiesAndCutsTheSelection)
{
    field->SetText(pravix::Str("hello"));
    Focus();
    Key(kHome);
    Key(kRight, kShift);
    Key(kRight, kShift);
    Key('c', kCtrl);
    Deliver();
    EXPECT_EQ(GUIUtility::GetSystemCopyBuffer()->ToUTF8(), "he");
    Key('x', kCtrl);
    Deliver();
    EXPECT_EQ(Shown(), "llo");
    EXPECT_EQ(changes.back(), "llo");
    ExpectPositions(0, 0, "the cut closes the gap");
    Key('v', kCtrl);
    Deliver();
    EXPECT_EQ(Shown(), "llo") << "with a touch keyboard only the keyboard types";

    field->SetContentType(InputContentType::Password);
    field->ForceLabelUpdate();
    EXPECT_EQ(text->GetText()->ToUTF8(), "***") << "a password shows masked";
    field->SelectAll();
    Key('c', kCtrl);
    Deliver();
    EXPECT_EQ(GUIUtility::GetSystemCopyBuffer()->ToUTF8(), "") << "and is never copied";
}

TEST_F(UiInputFieldTest, ReturnAndEscapeEndEditingByLineType)
{
    field->SetText(pravix::Str("start"));
    Focus();
    field->SetText(pravix::Str("started"));
    Key(kReturn, 0, u'\n');
    Deliver();
    EXPECT_FALSE(field->IsFocused()) << "return ends a single line";
    EXPECT_EQ(endEdits, (std::vector<std::string>{"started"}));

    Focus();
    field->SetText(pravix::Str("started!!"));
    Key(kEscape);
    Deliver();
    EXPECT_TRUE(field->GetWasCanceled());
    EXPECT_EQ(Shown(), "started") << "escape restores the text held at activation";
    EXPECT_EQ(endEdits.back(), "started") << "and still reports the end of editing";

    field->SetLineType(InputLineType::MultiLineNewline);
    Focus();
    Key(kReturn, 0, u'\r');
    Deliver();
    EXPECT_TRUE(field->IsFocused()) << "return is a new line here";
    field->SetLineType(InputLineType::MultiLineSubmit);
    Key(271);
    Deliver();
    EXPECT_FALSE(field->IsFocused());
}

// While an input method composes, the label shows the composition at the caret, the anchor and focus read
// past it, and neither can be set until the composition ends.
TEST_F(UiInputFieldTest, ACompositionShowsAtTheCaretAndHoldsTheSelection)
{
    field->SetText(pravix::Str("abcd"));
    Focus();
    field->SetSelectionAnchor(2);
    field->SetSelectionFocus(2);
    SetComposition("xy");
    field->ForceLabelUpdate();
    EXPECT_EQ(text->GetText()->ToUTF8(), "abxycd");
    ExpectPositions(4, 4, "past the composition");
    field->SetSelectionAnchor(0);
    field->SetSelectionFocus(1);
    ExpectPositions(4, 4, "held while composing");
    SetComposition("");
    field->SetSelectionAnchor(0);
    ExpectPositions(0, 2, "free once the composition ends");
    EXPECT_EQ(Shown(), "abcd") << "the composition never joined the text";
}

TEST_F(UiInputFieldTest, ContentTypesSetTheEntryAndALaterChangeMakesThemCustom)
{
    field->SetLineType(InputLineType::MultiLineNewline);
    EXPECT_EQ(field->GetContentType(), InputContentType::Standard) << "a standard field may be multi-line";
    field->SetContentType(InputContentType::Pin);
    EXPECT_EQ(field->GetLineType(), InputLineType::SingleLine);
    EXPECT_EQ(field->GetInputType(), InputEntryType::Password);
    EXPECT_EQ(field->GetKeyboardType(), kTouchScreenKeyboardNumberPad);
    EXPECT_EQ(field->GetCharacterValidation(), InputValidation::Integer);
    field->SetKeyboardType(kTouchScreenKeyboardDefault);
    EXPECT_EQ(field->GetContentType(), InputContentType::Custom);
    field->SetContentType(InputContentType::Autocorrected);
    EXPECT_EQ(field->GetInputType(), InputEntryType::AutoCorrect);
    EXPECT_EQ(field->GetCharacterValidation(), InputValidation::None);
    EXPECT_EQ(field->GetLineType(), InputLineType::SingleLine) << "kept from the pin";
}
// The test font's advances at size 14 for "abcdefghijklm" are 9 9 8 9 9 5 9 9 4 4 8 4 14; the box is
// 100 wide.
TEST_F(UiInputFieldTest, ASingleLineLabelShowsWhatFitsAroundTheCaret)
{
    field->SetText(pravix::Str("abcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(text->GetText()->ToUTF8(), "abcdefghijkl") << "unfocused, what fits from the start";
    Focus();
    EXPECT_EQ(text->GetText()->ToUTF8(), "opqrstuvwxyz") << "the caret at the end, with what fits before it";
    EXPECT_EQ(field->GetDrawStart(), 14);
    field->MoveTextStart(false);
    EXPECT_EQ(text->GetText()->ToUTF8(), "abcdefghijkl") << "left of the drawn range shows from the caret";
    field->SetCaretPosition(13);
    field->ForceLabelUpdate();
    EXPECT_EQ(text->GetText()->ToUTF8(), "bcdefghijklm") << "past the right edge scrolls by what the caret needs";
    EXPECT_TRUE(field->IsSelectionVisible());
    field->DeactivateInputField();
    field->ForceLabelUpdate();
    EXPECT_EQ(text->GetText()->ToUTF8(), "abcdefghijkl");
}

// Lines are 16 high in a box 40 high: two whole lines fit.
TEST_F(UiInputFieldTest, AMultiLineLabelShowsWholeLinesEndingAtTheCaretsLine)
{
    text->GetRectTransform()->SetSizeDelta(Vector2(100.0f, 40.0f));
    text->SetVerticalOverflow(1);
    field->SetLineType(InputLineType::MultiLineNewline);
    field->SetText(pravix::Str("a\nb\nc\nd"));
    Focus();
    field->ForceLabelUpdate();
    EXPECT_EQ(text->GetText()->ToUTF8(), "c\nd");
    EXPECT_EQ(field->GetDrawStart(), 4);
    field->MoveTextStart(false);
    EXPECT_EQ(text->GetText()->ToUTF8(), "a\nb");
    field->MoveDown(false);
    field->MoveDown(false);
    ExpectPositions(4, 4, "down a line each, at the same x");
    field->ForceLabelUpdate();
    EXPECT_EQ(text->GetText()->ToUTF8(), "b\nc");
    field->MoveUp(true);
    ExpectPositions(4, 2, "shift-up moves the focus alone");
    field->MoveDown(false);
    field->MoveDown(false);
    field->MoveDown(false);
    ExpectPositions(7, 7, "down from the last line is the end");
}
// The caret object's quads stand on the label's own cursor records: x at the character's cursor, from its
// line's top down by the line's height.
TEST_F(UiInputFieldTest, TheCaretAndTheSelectionAreDrawnOverTheLabelsCharacters)
{
    text->GetRectTransform()->SetSizeDelta(Vector2(100.0f, 40.0f));
    field->SetHideMobileInput(true);
    text->SetColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    field->SetLineType(InputLineType::MultiLineNewline);
    field->SetText(pravix::Str("ab\ncd"));
    Focus();
    Canvas::SendWillRenderCanvases();
    ASSERT_NE(field->GetCaretRenderer(), nullptr);
    EXPECT_EQ(field->GetTransform()->GetChild(0), field->GetCaretRenderer()->GetTransform())
        << "made first under the label's parent";
    TextGenerator* drawn = text->GetCachedTextGenerator();
    ASSERT_EQ(drawn->GetLineCount(), 2);
    const auto character = [&](int32_t i) { return (*drawn->GetCharacters())[i]; };
    const auto line = [&](int32_t i) { return (*drawn->GetLines())[i]; };
    const auto expectQuad =
        [&](pravix::Array<Vector3>* vertices, int32_t first, float left, float right, int32_t row, const char* label)
    {
        const float top = line(row).topY, bottom = top - static_cast<float>(line(row).height);
        const Vector2 corners[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
        for (int32_t i = 0; i < 4; i++)
        {
            EXPECT_FLOAT_EQ(vertices->Data()[first + i].x, corners[i].x) << label << " corner " << i;
            EXPECT_FLOAT_EQ(vertices->Data()[first + i].y, corners[i].y) << label << " corner " << i;
        }
    };
    pravix::Array<Vector3>* caret = field->GetCaretMesh()->GetVertices();
    ASSERT_EQ(caret->Length(), 4);
    const float x = character(5).cursorPos.x;
    expectQuad(caret, 0, x, x + 1.0f, 1, "caret at the end");
    EXPECT_EQ(field->GetCaretMesh()->GetColors32()->Data()[0].g, 0) << "the label's red";
    field->SetCustomCaretColor(true);
    Canvas::SendWillRenderCanvases();
    EXPECT_EQ(field->GetCaretMesh()->GetColors32()->Data()[0].g, 50) << "or its own dark grey";

    field->SetSelectionAnchor(1);
    field->SetSelectionFocus(4);
    field->ForceLabelUpdate();
    Canvas::SendWillRenderCanvases();
    pravix::Array<Vector3>* selection = field->GetCaretMesh()->GetVertices();
    ASSERT_EQ(selection->Length(), 8) << "a rectangle for each line";
    expectQuad(selection, 0, character(1).cursorPos.x, character(2).cursorPos.x + character(2).charWidth, 0,
               "the first ends at its line's end");
    expectQuad(selection, 4, character(3).cursorPos.x, character(3).cursorPos.x + character(3).charWidth, 1,
               "the second");
    EXPECT_EQ(field->GetCaretMesh()->GetColors32()->Data()[0].a, 192);

    field->DeactivateInputField();
    Canvas::SendWillRenderCanvases();
    EXPECT_EQ(field->GetCaretMesh()->GetVertexCount(), 0) << "nothing drawn once editing ends";
}

// Points against the label's drawn characters: a character's left half is before it, its right half after.
TEST_F(UiInputFieldTest, APointFindsTheCharacterIndexItFallsBefore)
{
    text->GetRectTransform()->SetSizeDelta(Vector2(100.0f, 40.0f));
    field->SetLineType(InputLineType::MultiLineNewline);
    field->SetText(pravix::Str("ab\ncd"));
    Canvas::SendWillRenderCanvases();
    TextGenerator* drawn = text->GetCachedTextGenerator();
    ASSERT_EQ(drawn->GetLineCount(), 2);
    const auto at = [&](int32_t i, float across)
    {
        const UICharInfo c = (*drawn->GetCharacters())[i];
        return c.cursorPos.x + c.charWidth * across;
    };
    const float firstRow = (*drawn->GetLines())[0].topY - 2.0f, secondRow = (*drawn->GetLines())[1].topY - 2.0f;
    const float below = (*drawn->GetLines())[1].topY - 40.0f;
    struct Case
    {
        const char* label;
        Vector2 point;
        int32_t index;
    };
    const Case cases[] = {
        {"left half of a", {at(0, 0.25f), firstRow}, 0},
        {"right half of a", {at(0, 0.75f), firstRow}, 1},
        {"right half of b", {at(1, 0.75f), firstRow}, 2},
        {"past the first line's end", {at(1, 3.0f), firstRow}, 2},
        {"left half of d", {at(4, 0.25f), secondRow}, 4},
        {"right half of d", {at(4, 0.75f), secondRow}, 5},
        {"above the first line", {at(1, 0.75f), firstRow + 30.0f}, 0},
        {"below the last line", {at(0, 0.25f), below}, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(field->CharacterIndexAtPosition(c.point), c.index) << c.label;
    field->SetLineType(InputLineType::SingleLine);
    EXPECT_EQ(field->CharacterIndexAtPosition(Vector2(at(4, 0.75f), below)), 2) << "one line takes any height";
}

// Lines of "a\nb\nc\nd" start at 0, 2, 4 and 6; the box shows two.
TEST_F(UiInputFieldTest, DraggingBelowAMultiLineFieldExtendsTheSelectionALineEachTenthOfASecond)
{
    text->GetRectTransform()->SetSizeDelta(Vector2(100.0f, 40.0f));
    text->SetVerticalOverflow(1);
    field->SetLineType(InputLineType::MultiLineNewline);
    field->SetText(pravix::Str("a\nb\nc\nd"));
    Canvas::SendWillRenderCanvases();
    PointerEventRecord* drag = Pointer();
    drag->SetScreenPosition(Vector2(0.0f, -1000.0f));
    field->HandleBeginDrag(drag);
    field->HandleDrag(drag);
    EXPECT_EQ(field->GetSelectionFocus(), 5) << "the end of the drawn lines, then a line down at once";
    EXPECT_EQ(field->GetSelectionAnchor(), 0);
    NextFrame(0.05);
    EXPECT_EQ(field->GetSelectionFocus(), 5);
    NextFrame(0.06);
    EXPECT_EQ(field->GetSelectionFocus(), 7);
    field->HandleEndDrag(drag);
    field->SetSelectionFocus(2);
    NextFrame(0.2);
    EXPECT_EQ(field->GetSelectionFocus(), 2) << "the drag has ended";
}

TEST_F(UiInputFieldTest, TheOldScreenToLocalMapsThroughTheLabelsCanvas)
{
    text->GetTransform()->SetLocalPosition(Vector3(7.0f, -3.0f, 0.0f));
    const Vector3 at = text->GetTransform()->GetPosition();
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const Vector2 overlay = field->ScreenToLocal(Vector2(30.0f, 20.0f));
    EXPECT_FLOAT_EQ(overlay.x, 30.0f - at.x);
    EXPECT_FLOAT_EQ(overlay.y, 20.0f - at.y);
    SetRenderMode(canvas->GetComponent<Canvas>(), kRenderModeWorldSpace);
    const Vector2 cameraless = field->ScreenToLocal(Vector2(30.0f, 20.0f));
#pragma GCC diagnostic pop
    EXPECT_EQ(cameraless.x, 0.0f) << "a world canvas without a camera has no answer";
    EXPECT_EQ(cameraless.y, 0.0f);
}

TEST_F(UiInputFieldTest, TheCaretBlinksWhileFocused)
{
    field->SetText(pravix::Str("abc"));
    Focus();
    NextFrame(0.0);
    EXPECT_TRUE(field->IsCaretVisible());
    // Frames of 0.3 s: the caret is on for the first half of each 1 / 0.85 s.
    const bool shown[] = {true, false, false, true};
    for (const bool on : shown)
    {
        NextFrame(0.3);
        EXPECT_EQ(field->IsCaretVisible(), on);
    }
    field->SetCaretBlinkRate(0.0f);
    NextFrame(0.3);
    NextFrame(0.3);
    EXPECT_TRUE(field->IsCaretVisible()) << "a rate of 0 holds it on";
}
} // namespace
} // namespace TessalyEngine::UI::testing
