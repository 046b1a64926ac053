#include <gtest/gtest.h>

#include <string>

#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/IMGUI/Events/GUIState.h"
#include "managed/engine/GUIUtility.h"
#include "managed/engine/TextEditor.h"

namespace
{
using TessalyEngine::GUIUtility;
using TessalyEngine::TextEditor;

class TextEditorApi : public EngineApiTest
{
protected:
    void SetUp() override
    {
        EngineApiTest::SetUp();
        SetGUICopyBuffer(EngineString());
    }
    void TearDown() override
    {
        SetGUICopyBuffer(EngineString());
        EngineApiTest::TearDown();
    }
};

TextEditor* EditorWith(const char* text, bool multiline = false)
{
    TextEditor* editor = pravix::NewObject<TextEditor>();
    editor->multiline = multiline;
    editor->SetText(pravix::Str(text));
    return editor;
}

std::string Buffer()
{
    return GUIUtility::GetSystemCopyBuffer()->ToUTF8();
}
} // namespace

// Focusing a single line selects it all, so copying takes the whole text; a password field or an empty
// selection leaves the buffer as it was.
TEST_F(TextEditorApi, CopyTakesTheSelectionUnlessItIsEmptyOrSecret)
{
    TextEditor* editor = EditorWith("hello world");
    editor->OnFocus();
    editor->Copy();
    EXPECT_EQ("hello world", Buffer());

    GUIUtility::SetSystemCopyBuffer(pravix::Str("kept"));
    TextEditor* secret = EditorWith("password");
    secret->isPasswordField = true;
    secret->OnFocus();
    secret->Copy();
    EXPECT_EQ("kept", Buffer());

    TextEditor* multiline = EditorWith("two\nlines", true);
    multiline->OnFocus();
    EXPECT_EQ(0, multiline->GetSelectIndex());
    multiline->Copy();
    EXPECT_EQ("kept", Buffer()) << "a focused multiline field selects nothing";

    multiline->SetCursorIndex(7);
    multiline->SetSelectIndex(4);
    multiline->Copy();
    EXPECT_EQ("lin", Buffer()) << "the selection runs either way";
}

// Pasting replaces the selection; a single line takes each line break as a space.
TEST_F(TextEditorApi, PasteReplacesTheSelectionAndFlattensLineBreaksOnASingleLine)
{
    struct Case
    {
        const char* pasted;
        bool multiline;
        const char* result;
    };
    const Case cases[] = {
        {"a\nb", false, "xa by"},
        {"a\nb", true, "xa\nby"},
        {"a\r\nb\rc", false, "xa b cy"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pasted);
        GUIUtility::SetSystemCopyBuffer(pravix::Str(c.pasted));
        TextEditor* editor = EditorWith("x--y", c.multiline);
        editor->SetCursorIndex(1);
        editor->SetSelectIndex(3);
        EXPECT_TRUE(editor->Paste());
        EXPECT_EQ(c.result, editor->GetText()->ToUTF8());
        const int32_t end = static_cast<int32_t>(std::string(c.result).size()) - 1;
        EXPECT_EQ(end, editor->GetCursorIndex());
        EXPECT_EQ(end, editor->GetSelectIndex());
    }

    GUIUtility::SetSystemCopyBuffer(pravix::Str(""));
    TextEditor* editor = EditorWith("keep");
    editor->SelectAll();
    EXPECT_FALSE(editor->Paste());
    EXPECT_EQ("keep", editor->GetText()->ToUTF8());
}

// Indices stay within the text: set out of it, or pulled back when the text shrinks.
TEST_F(TextEditorApi, IndicesAreClampedToTheText)
{
    TextEditor* editor = EditorWith("abcdefg");
    editor->SetCursorIndex(-5);
    EXPECT_EQ(0, editor->GetCursorIndex());
    editor->SetSelectIndex(99);
    EXPECT_EQ(7, editor->GetSelectIndex());
    editor->SetCursorIndex(6);
    editor->SetText(pravix::Str("abc"));
    EXPECT_EQ(3, editor->GetCursorIndex());
    EXPECT_EQ(3, editor->GetSelectIndex());
}

// Deleting removes the text between the two indices, whichever is first, and leaves both at its start.
TEST_F(TextEditorApi, DeleteSelectionRemovesTheSelectedText)
{
    TextEditor* backwards = EditorWith("abcdefg");
    backwards->SetCursorIndex(5);
    backwards->SetSelectIndex(2);
    EXPECT_TRUE(backwards->DeleteSelection());
    EXPECT_EQ("abfg", backwards->GetText()->ToUTF8());
    EXPECT_EQ(2, backwards->GetCursorIndex());
    EXPECT_EQ(2, backwards->GetSelectIndex());

    TextEditor* forwards = EditorWith("abcdefg");
    forwards->SetCursorIndex(1);
    forwards->SetSelectIndex(6);
    EXPECT_TRUE(forwards->DeleteSelection());
    EXPECT_EQ("ag", forwards->GetText()->ToUTF8());
    EXPECT_EQ(1, forwards->GetSelectIndex());
    EXPECT_FALSE(forwards->DeleteSelection());

    EXPECT_EQ("ArgumentNullException", ManagedOutcome(
                                           [&]
                                           {
                                               forwards->ReplaceSelection(nullptr);
                                               return std::string("returned");
                                           })
                                           .substr(0, 21));
}
