#include "Classes/Input/KeyboardDelegate.h"

#include "Classes/Input/InputEnvironment.h"
#include "Classes/Input/KeyboardCharacterFilter.h"
#include "Classes/Input/TextConversion.h"
#include "Classes/Input/TouchQueue.h"
#include "Platform/iOS/UIKit/Screen.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/DeviceInfo/DeviceInfo.h"

namespace keyboarddelegate
{
KeyboardDelegate* s_Instance = nullptr;
bool s_HideInputRequest = false;
bool s_HideInputPending = false;

// Contract violations of the shell go to the log as assertions with the shell's source and line.
void ReportContractViolation(const char* text, int line)
{
    ReportMessage(text, 0, "Classes/UI/Keyboard", line, kLogAssert, 0);
}

bool IsHideableKeyboardType(int64_t type)
{
    return type == ios::kKeyboardTypeDefault || type == ios::kKeyboardTypeASCIICapable ||
           type == ios::kKeyboardTypeNumbersAndPunctuation || type == ios::kKeyboardTypeURL ||
           type == ios::kKeyboardTypeEmailAddress;
}
} // namespace keyboarddelegate

void KeyboardDelegate::Initialize()
{
    if (keyboarddelegate::s_Instance != nullptr)
    {
        keyboarddelegate::ReportContractViolation("[KeyboardDelegate Initialize] called after creating keyboard", 124);
        return;
    }
    keyboarddelegate::s_Instance = new KeyboardDelegate();
}

KeyboardDelegate& KeyboardDelegate::Instance()
{
    if (keyboarddelegate::s_Instance == nullptr)
        keyboarddelegate::s_Instance = new KeyboardDelegate();
    return *keyboarddelegate::s_Instance;
}

KeyboardDelegate* KeyboardDelegate::Existing()
{
    return keyboarddelegate::s_Instance;
}

void KeyboardDelegate::StartReorientation()
{
    if (keyboarddelegate::s_Instance != nullptr && keyboarddelegate::s_Instance->_active)
        keyboarddelegate::s_Instance->_rotating = true;
}

void KeyboardDelegate::FinishReorientation()
{
    if (keyboarddelegate::s_Instance != nullptr)
        keyboarddelegate::s_Instance->_rotating = false;
}

void KeyboardDelegate::RequestInputHidden(bool hidden)
{
    keyboarddelegate::s_HideInputRequest = hidden;
    keyboarddelegate::s_HideInputPending = true;
}

KeyboardDelegate::KeyboardDelegate()
{
    m_TextView = std::make_shared<ios::TextInput>(ios::TextInput::Kind::kMultiLine, ios::Rect{0.0, 480.0, 480.0, 30.0});
    m_TextView->delegate = this;
    m_TextView->fontSize = 18.0;
    m_TextView->SetHidden(true);

    m_TextField = std::make_shared<ios::TextInput>(ios::TextInput::Kind::kSingleLine, ios::Rect{0.0, 0.0, 120.0, 30.0});
    m_TextField->delegate = this;
    m_TextField->fontSize = 20.0;

    m_ViewToolbar = createToolbarWithView(nullptr);
    m_FieldToolbar = createToolbarWithView(m_TextField);
    m_TextField->hostToolbar = m_FieldToolbar.get();

    ios::NotificationCenter& center = ios::NotificationCenter::Default();
    m_ObserverTokens[0] = center.AddObserver(ios::kKeyboardDidShowNotification,
                                             [this](const ios::Notification& n) { keyboardDidShow(n); });
    m_ObserverTokens[1] = center.AddObserver(ios::kKeyboardWillHideNotification,
                                             [this](const ios::Notification& n) { keyboardWillHide(n); });
    m_ObserverTokens[2] = center.AddObserver(ios::kKeyboardDidChangeFrameNotification,
                                             [this](const ios::Notification& n) { keyboardDidChangeFrame(n); });
    m_ObserverTokens[3] = center.AddObserver(ios::kTextFieldTextDidEndEditingNotification,
                                             [this](const ios::Notification& n)
                                             {
                                                 if (n.object == m_TextField.get())
                                                     textInputDone();
                                             });
}

KeyboardDelegate::~KeyboardDelegate()
{
    for (int token : m_ObserverTokens)
        ios::NotificationCenter::Default().RemoveObserver(token);
}

std::shared_ptr<ios::Toolbar> KeyboardDelegate::createToolbarWithView(const std::shared_ptr<ios::View>& view)
{
    auto toolbar = std::make_shared<ios::Toolbar>(ios::Rect{0.0, 160.0, 320.0, 40.0});
    // Touches on the bar belong to the keyboard, never to the game.
    EngineRegisterTouchView(toolbar.get(), kTouchViewIgnored);
    toolbar->SetHidden(false);
    if (view)
    {
        // A bar item's custom view lives inside the bar.
        toolbar->items.push_back({ios::Toolbar::ItemKind::kCustomView, 0, view, nullptr});
        toolbar->AddSubview(view);
    }
    toolbar->items.push_back({ios::Toolbar::ItemKind::kDone, 0, nullptr, [this] { textInputDone(); }});
    toolbar->items.push_back({ios::Toolbar::ItemKind::kCancel, 1, nullptr, [this] { textInputCancel(); }});
    return toolbar;
}

void KeyboardDelegate::setTextInputTraits(ios::TextInput& input, const KeyboardParams& params, int64_t capitalization)
{
    input.keyboardType = params.keyboardType;
    input.autocorrectionType = params.autocorrectionType;
    input.secureTextEntry = params.secure;
    input.keyboardAppearance = params.keyboardAppearance;
    input.autocapitalizationType = capitalization;
}

void KeyboardDelegate::setKeyboardParams(const KeyboardParams& params)
{
    if (_active)
        hide();
    initialText = UTF16FromUTF8(params.text != nullptr ? params.text : "");
    _multiline = params.multiline;
    keyboardType = params.keyboardType;
    // No capitals in addresses; sentences otherwise.
    const int64_t capitalization =
        keyboardType == ios::kKeyboardTypeURL || keyboardType == ios::kKeyboardTypeEmailAddress ? 0 : 2;
    ios::TextInput& input = _multiline ? *m_TextView : *m_TextField;
    input.SetText(initialText);
    setTextInputTraits(input, params, capitalization);
    input.SetSelectedRange(ios::TextRange{input.EndOfDocument(), 0});
    if (!_multiline)
        m_TextField->placeholder = UTF16FromUTF8(params.placeholder);
    m_InputView = &input;
    m_EditView = _multiline ? std::static_pointer_cast<ios::View>(m_TextView)
                            : std::static_pointer_cast<ios::View>(m_FieldToolbar);
    shouldHideInput(keyboarddelegate::s_HideInputRequest);
    _done = false;
    _canceled = false;
    _active = true;
}

void KeyboardDelegate::show()
{
    showUI();
}

void KeyboardDelegate::hide()
{
    hideUI();
    _done = true;
}

void KeyboardDelegate::showUI()
{
    if (!m_InputView)
        return;
    m_EditView->SetHidden(true);
    if (ios::View* gameView = GetInputEnvironment().GameView())
        gameView->AddSubview(m_EditView);
    // The system keyboard slides in; its frame notification shows the edit view above it.
    m_InputView->BecomeFirstResponder();
}

void KeyboardDelegate::hideUI()
{
    if (!m_InputView)
        return;
    m_InputView->ResignFirstResponder();
    m_EditView->RemoveFromSuperview();
    m_EditView->SetHidden(true);
}

bool KeyboardDelegate::ParseKeyboardFrame(const ios::Notification& notification, ios::Rect& frame) const
{
    const auto found = notification.userInfo.find(ios::kKeyboardFrameEndUserInfoKey);
    return found != notification.userInfo.end() && ios::RectFromString(found->second, frame);
}

void KeyboardDelegate::keyboardDidShow(const ios::Notification& notification)
{
    ios::Rect frame;
    if (!m_InputView || !ParseKeyboardFrame(notification, frame))
        return;
    positionInput(frame, frame.x, frame.y);
    _active = true;
}

void KeyboardDelegate::keyboardDidChangeFrame(const ios::Notification& notification)
{
    ios::Rect frame;
    if (!ParseKeyboardFrame(notification, frame))
        return;
    _active = true;
    ios::View* gameView = GetInputEnvironment().GameView();
    const double bottom = gameView ? gameView->Bounds().height : ios::Screen::Main()->Bounds().height;
    // A keyboard frame below the game view has left the screen.
    if (frame.y >= bottom)
        systemHideKeyboard();
    else if (m_InputView)
        positionInput(frame, frame.x, frame.y);
}

void KeyboardDelegate::keyboardWillHide(const ios::Notification&)
{
    systemHideKeyboard();
}

void KeyboardDelegate::systemHideKeyboard()
{
    // A rotation hides and shows the system keyboard; the request outlives it.
    if (_rotating)
        return;
    _active = m_EditView && m_EditView.get() == m_InputView && m_InputView->IsFirstResponder();
    if (m_EditView)
        m_EditView->SetHidden(true);
    _area = ios::Rect{};
}

void KeyboardDelegate::positionInput(const ios::Rect& keyboardFrame, double x, double y)
{
    if (_multiline)
    {
        const double height = GetScreenDPI() > 300.0f ? 75.0 : 100.0;
        m_TextView->SetFrame(ios::Rect{0.0, y - height, keyboardFrame.width, height});
    }
    else
    {
        m_FieldToolbar->SetFrame(ios::Rect{0.0, y - 40.0, keyboardFrame.width, 40.0});
        ios::Rect field = m_TextField->Frame();
        field.width = keyboardFrame.width - 154.0;
        m_TextField->SetFrame(field);
    }
    _area = ios::Rect{x, y, keyboardFrame.width, keyboardFrame.height};
    updateInputHidden();
}

void KeyboardDelegate::updateInputHidden()
{
    if (keyboarddelegate::s_HideInputPending)
    {
        shouldHideInput(keyboarddelegate::s_HideInputRequest);
        keyboarddelegate::s_HideInputPending = false;
    }
    m_TextField->returnKeyType = _inputHidden ? ios::kReturnKeyDone : ios::kReturnKeyDefault;
    // Only the text strip goes; the system keyboard stays.
    if (m_EditView)
        m_EditView->SetHidden(_inputHidden);
    if (m_InputView)
        m_InputView->SetHidden(_inputHidden);
}

void KeyboardDelegate::shouldHideInput(bool hide)
{
    // The number, phone and name-phone pads keep their input visible.
    _inputHidden = hide && keyboarddelegate::IsHideableKeyboardType(keyboardType);
}

ios::Rect KeyboardDelegate::queryArea() const
{
    if (!m_EditView || m_EditView->IsHidden())
        return _area;
    return ios::RectUnion(_area, m_EditView->Frame());
}

void KeyboardDelegate::querySelection(int64_t& location, int64_t& length) const
{
    location = 0;
    length = 0;
    if (!m_InputView)
        return;
    const ios::TextRange selection = m_InputView->SelectedRange();
    location = selection.location - m_InputView->BeginningOfDocument();
    length = selection.length;
}

std::u16string KeyboardDelegate::getText() const
{
    if (_canceled)
        return initialText;
    return m_InputView ? m_InputView->Text() : std::u16string();
}

void KeyboardDelegate::setText(const std::u16string& text)
{
    if (m_InputView)
        m_InputView->SetText(text);
}

void KeyboardDelegate::textInputDone()
{
    hide();
}

void KeyboardDelegate::textInputCancel()
{
    _canceled = true;
    hide();
}

bool KeyboardDelegate::ShouldChangeText(ios::TextInput&, ios::TextRange, const std::u16string& replacement)
{
    return !ContainsFilteredCharacter(replacement);
}

bool KeyboardDelegate::ShouldReturn(ios::TextInput&)
{
    hide();
    return true;
}

bool KeyboardDelegate::ShouldBeginEditing(ios::TextInput& input)
{
    input.inputAccessoryView = m_ViewToolbar.get();
    return true;
}
