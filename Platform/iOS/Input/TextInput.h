#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Platform/iOS/UIKit/Geometry.h"
#include "Platform/iOS/UIKit/View.h"

namespace ios
{
// A range of UTF-16 code units.
struct TextRange
{
    int64_t location = 0;
    int64_t length = 0;
};

class TextInput;

// The questions an input asks its delegate while editing; the answers default to yes.
class TextInputDelegate
{
public:
    virtual ~TextInputDelegate() = default;
    virtual bool ShouldChangeText(TextInput& /*input*/, TextRange /*range*/, const std::u16string& /*replacement*/)
    {
        return true;
    }
    // The single-line input's Return key.
    virtual bool ShouldReturn(TextInput& /*input*/) { return true; }
    // The multi-line input asks before it becomes first responder.
    virtual bool ShouldBeginEditing(TextInput& /*input*/) { return true; }
};

// The system values of the text-input traits.
enum KeyboardTypeValue : int64_t
{
    kKeyboardTypeDefault = 0,
    kKeyboardTypeASCIICapable = 1,
    kKeyboardTypeNumbersAndPunctuation = 2,
    kKeyboardTypeURL = 3,
    kKeyboardTypeNumberPad = 4,
    kKeyboardTypePhonePad = 5,
    kKeyboardTypeNamePhonePad = 6,
    kKeyboardTypeEmailAddress = 7,
};

enum ReturnKeyTypeValue : int64_t
{
    kReturnKeyDefault = 0,
    kReturnKeyDone = 9,
};

class Toolbar;

// A text input: text with a selection and the system keyboard's traits; typing goes through the
// delegate. The single-line and multi-line forms differ in what Return does and in the delegate's
// questions.
class TextInput : public View
{
public:
    enum class Kind
    {
        kSingleLine,
        kMultiLine,
    };

    TextInput(Kind kind, const Rect& frame) : View(frame), m_Kind(kind) {}
    ~TextInput() override;

    Kind GetKind() const { return m_Kind; }

    TextInputDelegate* delegate = nullptr;
    int64_t keyboardType = kKeyboardTypeDefault;
    int64_t autocorrectionType = 0;
    int64_t autocapitalizationType = 0;
    int64_t keyboardAppearance = 0;
    int64_t returnKeyType = kReturnKeyDefault;
    bool secureTextEntry = false;
    double fontSize = 0.0;
    std::u16string placeholder;
    // The bar shown above the system keyboard while this input edits (the multi-line input's), or
    // the bar that carries the input (the single-line input's): where Done and Cancel are pressed.
    Toolbar* inputAccessoryView = nullptr;
    Toolbar* hostToolbar = nullptr;

    const std::u16string& Text() const { return m_Text; }
    // Replaces the text without asking the delegate, caret at the end.
    void SetText(const std::u16string& text);
    TextRange SelectedRange() const { return m_Selection; }
    // Clamped to the text.
    void SetSelectedRange(TextRange range);
    // The positions of the document's ends, as offsets.
    int64_t BeginningOfDocument() const { return 0; }
    int64_t EndOfDocument() const { return static_cast<int64_t>(m_Text.size()); }

    // Typing or pasting: replaces the selection when the delegate agrees. Answers whether it did.
    bool InsertText(const std::u16string& text);
    // The delete key: the selection, else the composed character before the caret.
    bool DeleteBackward();
    // The Return key: asks the delegate on the single-line input, types a line break on the other.
    void PressReturn();

    bool BecomeFirstResponder();
    void ResignFirstResponder();
    bool IsFirstResponder() const { return m_FirstResponder; }
    // The toolbar whose Done and Cancel apply to this input while it edits.
    Toolbar* ActiveToolbar() const { return inputAccessoryView ? inputAccessoryView : hostToolbar; }

private:
    bool ReplaceRange(TextRange range, const std::u16string& text);

    Kind m_Kind;
    std::u16string m_Text;
    TextRange m_Selection;
    bool m_FirstResponder = false;
};

// A bar of items; a system Done or Cancel item runs its action when tapped.
class Toolbar : public View
{
public:
    explicit Toolbar(const Rect& frame) : View(frame) {}

    enum class ItemKind
    {
        kCustomView,
        kDone,
        kCancel,
    };

    struct Item
    {
        ItemKind kind;
        int style = 0;
        std::shared_ptr<View> customView;
        std::function<void()> action;
    };

    std::vector<Item> items;

    // Taps the first item of the kind; false when there is none.
    bool Tap(ItemKind kind);
};

// The system keyboard: slides in at the bottom of the main screen when an input becomes first
// responder and out when it resigns, posting the keyboard notifications with its frame under
// "UIKeyboardFrameEndUserInfoKey" in the screen's coordinates (which are the game view's: the
// headless game view fills the screen).
class SystemKeyboard
{
public:
    static constexpr double kHeight = 216.0;

    static SystemKeyboard& Shared();

    bool IsVisible() const { return m_Visible; }
    Rect Frame() const;
    TextInput* FirstResponder() const { return m_FirstResponder; }

    // Called by the inputs.
    void InputBecameFirstResponder(TextInput& input);
    void InputResigned(TextInput& input);

private:
    void PostFrameNotification(const char* name);

    TextInput* m_FirstResponder = nullptr;
    bool m_Visible = false;
};

extern const char* const kKeyboardDidShowNotification;
extern const char* const kKeyboardWillHideNotification;
extern const char* const kKeyboardDidChangeFrameNotification;
extern const char* const kKeyboardFrameEndUserInfoKey;
extern const char* const kTextFieldTextDidEndEditingNotification;
} // namespace ios
