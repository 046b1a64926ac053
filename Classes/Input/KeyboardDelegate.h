#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/iOS/Input/TextInput.h"
#include "Platform/iOS/NotificationCenter.h"

// The on-screen keyboard's shell side: one object that owns a hidden single-line input with its own
// toolbar, a hidden multi-line input with its accessory toolbar, shows one of them as first responder
// just above the system keyboard, refuses emoji as they are typed and reports the keyboard's area and
// selection. Created at launch, kept for the process. Main thread only.
class KeyboardDelegate : public ios::TextInputDelegate
{
public:
    struct KeyboardParams
    {
        const char* text = nullptr;
        const char* placeholder = nullptr;
        int64_t keyboardType = 0;
        int64_t autocorrectionType = 0;
        int64_t keyboardAppearance = 0;
        bool multiline = false;
        bool secure = false;
    };

    // Creates the singleton at launch; a second call is a contract violation.
    static void Initialize();
    // The singleton, created on demand.
    static KeyboardDelegate& Instance();
    // The singleton or null, for the plain-function interface that must not create it.
    static KeyboardDelegate* Existing();
    static void StartReorientation();
    static void FinishReorientation();

    ~KeyboardDelegate() override;
    KeyboardDelegate(const KeyboardDelegate&) = delete;
    KeyboardDelegate& operator=(const KeyboardDelegate&) = delete;

    void setKeyboardParams(const KeyboardParams& params);
    void show();
    void hide();
    void showUI();
    void hideUI();
    void systemHideKeyboard();
    void updateInputHidden();
    void shouldHideInput(bool hide);
    void positionInput(const ios::Rect& keyboardFrame, double x, double y);
    ios::Rect queryArea() const;
    void querySelection(int64_t& location, int64_t& length) const;
    std::u16string getText() const;
    void setText(const std::u16string& text);

    // The toolbar buttons and notifications.
    void textInputDone();
    void textInputCancel();
    void keyboardDidShow(const ios::Notification& notification);
    void keyboardWillHide(const ios::Notification& notification);
    void keyboardDidChangeFrame(const ios::Notification& notification);

    // The inputs' questions.
    bool ShouldChangeText(ios::TextInput& input, ios::TextRange range, const std::u16string& replacement) override;
    bool ShouldReturn(ios::TextInput& input) override;
    bool ShouldBeginEditing(ios::TextInput& input) override;

    bool active() const { return _active; }
    bool done() const { return _done; }
    bool canceled() const { return _canceled; }
    bool inputHidden() const { return _inputHidden; }
    bool multiline() const { return _multiline; }

    ios::TextInput& textField() const { return *m_TextField; }
    ios::TextInput& textView() const { return *m_TextView; }
    ios::Toolbar& fieldToolbar() const { return *m_FieldToolbar; }
    ios::Toolbar& viewToolbar() const { return *m_ViewToolbar; }
    ios::View* editView() const { return m_EditView.get(); }
    ios::TextInput* inputView() const { return m_InputView; }

    // The hide-input request of the plain-function interface.
    static void RequestInputHidden(bool hidden);

private:
    KeyboardDelegate();
    std::shared_ptr<ios::Toolbar> createToolbarWithView(const std::shared_ptr<ios::View>& view);
    void setTextInputTraits(ios::TextInput& input, const KeyboardParams& params, int64_t capitalization);
    bool ParseKeyboardFrame(const ios::Notification& notification, ios::Rect& frame) const;

    std::shared_ptr<ios::TextInput> m_TextView;
    std::shared_ptr<ios::Toolbar> m_ViewToolbar;
    std::shared_ptr<ios::TextInput> m_TextField;
    std::shared_ptr<ios::Toolbar> m_FieldToolbar;
    ios::TextInput* m_InputView = nullptr;
    std::shared_ptr<ios::View> m_EditView;
    ios::Rect _area;
    std::u16string initialText;
    int64_t keyboardType = 0;
    int m_ObserverTokens[4] = {};
    bool _multiline = false;
    bool _inputHidden = false;
    bool _active = false;
    bool _done = false;
    bool _canceled = false;
    bool _rotating = false;
};
