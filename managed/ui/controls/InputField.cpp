#include "managed/ui/controls/InputField.h"

#include <string_view>

#include "Platform/Pravix/StringView.h"
#include "managed/engine/Application.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/GUIUtility.h"
#include "managed/engine/Input.h"
#include "managed/engine/Serialization.h"
#include "managed/engine/Texture2D.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/canvas/CanvasUpdateRegistry.h"
#include "managed/ui/layout/PropertySetter.h"
#include "managed/ui/modules/InputModuleBase.h"
#include "managed/ui/system/EventSystem.h"

using TessalyEngine::UI::InputChangedEvent;
using TessalyEngine::UI::InputField;
using TessalyEngine::UI::InputSubmitEvent;

PRAVIX_DEFINE_ENUM(TessalyEngine::UI::InputContentType, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, "InputContentType")
{
    using T = TessalyEngine::UI::InputContentType;
    c.Literal("Standard", T::Standard);
    c.Literal("Autocorrected", T::Autocorrected);
    c.Literal("IntegerNumber", T::IntegerNumber);
    c.Literal("DecimalNumber", T::DecimalNumber);
    c.Literal("Alphanumeric", T::Alphanumeric);
    c.Literal("Name", T::Name);
    c.Literal("EmailAddress", T::EmailAddress);
    c.Literal("Password", T::Password);
    c.Literal("Pin", T::Pin);
    c.Literal("Custom", T::Custom);
}
PRAVIX_DEFINE_ENUM(TessalyEngine::UI::InputEntryType, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, "InputEntryType")
{
    using T = TessalyEngine::UI::InputEntryType;
    c.Literal("Standard", T::Standard);
    c.Literal("AutoCorrect", T::AutoCorrect);
    c.Literal("Password", T::Password);
}
PRAVIX_DEFINE_ENUM(TessalyEngine::UI::InputLineType, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, "InputLineType")
{
    using T = TessalyEngine::UI::InputLineType;
    c.Literal("SingleLine", T::SingleLine);
    c.Literal("MultiLineSubmit", T::MultiLineSubmit);
    c.Literal("MultiLineNewline", T::MultiLineNewline);
}
PRAVIX_DEFINE_ENUM(TessalyEngine::UI::InputValidation, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, "InputValidation")
{
    using T = TessalyEngine::UI::InputValidation;
    c.Literal("None", T::None);
    c.Literal("Integer", T::Integer);
    c.Literal("Decimal", T::Decimal);
    c.Literal("Alphanumeric", T::Alphanumeric);
    c.Literal("Name", T::Name);
    c.Literal("EmailAddress", T::EmailAddress);
}
PRAVIX_DEFINE_ENUM(TessalyEngine::UI::InputEditResult, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, "InputEditResult")
{
    c.Literal("Continue", TessalyEngine::UI::InputEditResult::Continue);
    c.Literal("Finish", TessalyEngine::UI::InputEditResult::Finish);
}
UI_CLASS(InputSubmitEvent, TessalyEngine::UI::InputTextEventBase)
{
    c.Flags(pravix::kTypeSerializable);
}
UI_CLASS(InputChangedEvent, TessalyEngine::UI::InputTextEventBase)
{
    c.Flags(pravix::kTypeSerializable);
}
UI_CLASS(InputField, TessalyEngine::UI::Selectable)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("UI/Input Field", 31);
    c.Implements<TessalyEngine::UI::UpdateSelectedHandler>();
    c.Implements<TessalyEngine::UI::PointerClickHandler>();
    c.Implements<TessalyEngine::UI::SubmitHandler>();
    c.Implements<TessalyEngine::UI::BeginDragHandler>();
    c.Implements<TessalyEngine::UI::DragHandler>();
    c.Implements<TessalyEngine::UI::EndDragHandler>();
    c.Implements<TessalyEngine::UI::CanvasElement>();
    c.Implements<TessalyEngine::UI::LayoutSizeProvider>();
}

namespace TessalyEngine::UI
{
namespace
{
bool SameText(pravix::String* a, pravix::String* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return a->View() == b->View();
}

bool IsSelectAllCommand(pravix::String* name)
{
    return name != nullptr && name->View() == u"SelectAll";
}
} // namespace

InputField::InputField()
    : m_OnEndEdit(pravix::NewObject<InputSubmitEvent>()), m_OnValueChanged(pravix::NewObject<InputChangedEvent>()),
      m_Text(pravix::String::Empty()), m_TextAtActivation(pravix::String::Empty()),
      m_ProcessingEvent(pravix::NewObject<Event>())
{
}

void InputField::SetCaretBlinkRate(float rate)
{
    if (rate == m_CaretBlinkRate)
        return;
    m_CaretBlinkRate = rate;
    if (IsFocused())
        SetCaretActive();
}

void InputField::SetCaretWidth(int32_t width)
{
    if (width == m_CaretWidth)
        return;
    m_CaretWidth = width;
    MarkGeometryDirty();
}

Color InputField::GetCaretColor()
{
    return m_CustomCaretColor || m_TextComponent == nullptr ? m_CaretColor : m_TextComponent->GetColor();
}

void InputField::SetCaretColor(Color color)
{
    if (PropertySetter::SetColor(m_CaretColor, color))
        MarkGeometryDirty();
}

void InputField::SetCustomCaretColor(bool custom)
{
    if (custom == m_CustomCaretColor)
        return;
    m_CustomCaretColor = custom;
    MarkGeometryDirty();
}

void InputField::SetSelectionColor(Color color)
{
    if (PropertySetter::SetColor(m_SelectionColor, color))
        MarkGeometryDirty();
}

void InputField::SetCharacterLimit(int32_t limit)
{
    limit = limit < 0 ? 0 : limit;
    if (limit == m_CharacterLimit)
        return;
    m_CharacterLimit = limit;
    UpdateLabel();
}

void InputField::SetAsteriskChar(char16_t mask)
{
    if (mask == m_AsteriskChar)
        return;
    m_AsteriskChar = mask;
    UpdateLabel();
}

void InputField::SetContentType(InputContentType type)
{
    if (type == m_ContentType)
        return;
    m_ContentType = type;
    EnforceContentType();
}

void InputField::SetLineType(InputLineType type)
{
    if (type == m_LineType)
        return;
    m_LineType = type;
    SetToCustomUnless(InputContentType::Standard, InputContentType::Autocorrected);
}

void InputField::SetInputType(InputEntryType type)
{
    if (type == m_InputType)
        return;
    m_InputType = type;
    SetToCustom();
}

void InputField::SetKeyboardType(TouchScreenKeyboardType type)
{
    if (type == m_KeyboardType)
        return;
    m_KeyboardType = type;
    SetToCustom();
}

void InputField::SetCharacterValidation(InputValidation validation)
{
    if (validation == m_CharacterValidation)
        return;
    m_CharacterValidation = validation;
    SetToCustom();
}

bool InputField::ShouldHideMobileInput() const
{
    switch (Application::GetPlatform())
    {
    case 8:
    case 11:
    case 23:
    case 31:
        return m_HideMobileInput;
    default:
        return true;
    }
}

bool InputField::ShouldActivateOnSelect() const
{
    return Application::GetPlatform() != 31;
}

void InputField::EnforceContentType()
{
    struct Row
    {
        bool setsLine;
        InputEntryType entry;
        TouchScreenKeyboardType keyboard;
        InputValidation validation;
    };
    using E = InputEntryType;
    using V = InputValidation;
    static constexpr Row kRows[] = {
        {false, E::Standard, kTouchScreenKeyboardDefault, V::None},
        {false, E::AutoCorrect, kTouchScreenKeyboardDefault, V::None},
        {true, E::Standard, kTouchScreenKeyboardNumberPad, V::Integer},
        {true, E::Standard, kTouchScreenKeyboardNumbersAndPunctuation, V::Decimal},
        {true, E::Standard, kTouchScreenKeyboardASCIICapable, V::Alphanumeric},
        {true, E::Standard, kTouchScreenKeyboardDefault, V::Name},
        {true, E::Standard, kTouchScreenKeyboardEmailAddress, V::EmailAddress},
        {true, E::Password, kTouchScreenKeyboardDefault, V::None},
        {true, E::Password, kTouchScreenKeyboardNumberPad, V::Integer},
    };
    const auto index = static_cast<int32_t>(m_ContentType);
    if (index < 0 || index >= static_cast<int32_t>(std::size(kRows)))
        return;
    const Row& row = kRows[index];
    if (row.setsLine)
        m_LineType = InputLineType::SingleLine;
    m_InputType = row.entry;
    m_KeyboardType = row.keyboard;
    m_CharacterValidation = row.validation;
}

void InputField::SetToCustom()
{
    if (m_ContentType != InputContentType::Custom)
        m_ContentType = InputContentType::Custom;
}

void InputField::SetToCustomUnless(InputContentType a, InputContentType b)
{
    if (m_ContentType == InputContentType::Custom || m_ContentType == a || m_ContentType == b)
        return;
    m_ContentType = InputContentType::Custom;
}

UiInputSource* InputField::GetInputSource() const
{
    EventSystem* system = EventSystem::GetCurrent();
    if (TessalyEngine::Object::AreSame(system, nullptr))
        return nullptr;
    InputModuleBase* module = system->GetCurrentModule();
    if (module == nullptr || module->IsDestroyed())
        return nullptr;
    return module->GetInput();
}

pravix::String* InputField::GetCompositionString() const
{
    UiInputSource* source = GetInputSource();
    pravix::String* composition = source != nullptr ? source->GetCompositionString() : Input::GetCompositionString();
    return composition != nullptr ? composition : pravix::String::Empty();
}

pravix::String* InputField::GetClipboard()
{
    return GUIUtility::GetSystemCopyBuffer();
}

void InputField::SetClipboard(pravix::String* text)
{
    GUIUtility::SetSystemCopyBuffer(text);
}

void InputField::SetText(pravix::String* value)
{
    if (SameText(m_Text, value))
        return;
    std::u16string units = value != nullptr ? std::u16string(value->View()) : std::u16string();
    if (m_LineType == InputLineType::SingleLine)
    {
        // Both line-break forms go, the pair first so no lone return is left of it.
        for (const std::u16string_view breakText : {std::u16string_view(u"\r\n"), std::u16string_view(u"\n")})
            for (size_t at = units.find(breakText); at != std::u16string::npos; at = units.find(breakText, at))
                units.erase(at, breakText.size());
    }
    if (m_OnValidateInput != nullptr || m_CharacterValidation != InputValidation::None)
    {
        Store(u"");
        const auto length = static_cast<int32_t>(units.size());
        m_CaretPosition = m_CaretSelectPosition = length;
        const int32_t checkedCount = m_CharacterLimit > 0 && m_CharacterLimit < length ? m_CharacterLimit : length;
        for (int32_t i = 0; i < checkedCount; i++)
        {
            const char16_t accepted = Checked(m_Text, Length(), units[i]);
            if (accepted != 0)
                Store(Units() + accepted);
        }
    }
    else
    {
        if (m_CharacterLimit > 0 && static_cast<int32_t>(units.size()) > m_CharacterLimit)
            units.resize(m_CharacterLimit);
        Store(units);
    }
    if (m_Keyboard != nullptr)
        m_Keyboard->SetText(m_Text);
    if (m_CaretPosition > Length())
        m_CaretPosition = m_CaretSelectPosition = Length();
    else if (m_CaretSelectPosition > Length())
        m_CaretSelectPosition = Length();
    SendValueChanged();
    UpdateLabel();
}

void InputField::SendValueChanged()
{
    if (m_OnValueChanged != nullptr)
        m_OnValueChanged->Invoke(m_Text);
}

void InputField::SendEndEdit()
{
    if (m_OnEndEdit != nullptr)
        m_OnEndEdit->Invoke(m_Text);
}

void InputField::ActivateInputField()
{
    if (m_TextComponent == nullptr || TessalyEngine::Object::AreSame(m_TextComponent->GetFont(), nullptr) ||
        !IsActive() || !IsInteractable())
        return;
    if (IsFocused() && m_Keyboard != nullptr && !m_Keyboard->GetActive())
    {
        m_Keyboard->SetActive(true);
        m_Keyboard->SetText(m_Text);
    }
    m_ShouldActivateNextUpdate = true;
}

void InputField::ActivateNow()
{
    EventSystem* system = EventSystem::GetCurrent();
    if (TessalyEngine::Object::AreSame(system, nullptr))
        return;
    if (system->GetCurrentSelected() != GetGameObject())
        system->SetSelected(GetGameObject());
    UiInputSource* source = GetInputSource();
    if (TouchScreenKeyboard::GetIsSupported())
    {
        if (source != nullptr && source->IsTouchSupported())
            TouchScreenKeyboard::SetHideInput(ShouldHideMobileInput());
        m_Keyboard = m_InputType == InputEntryType::Password
                         ? TouchScreenKeyboard::Open(m_Text, GetKeyboardType(), false, IsMultiLine(), true)
                         : TouchScreenKeyboard::Open(m_Text, GetKeyboardType(),
                                                     m_InputType == InputEntryType::AutoCorrect, IsMultiLine());
        MoveTextEnd(false);
    }
    else
    {
        if (source != nullptr)
            source->SetImeCompositionMode(static_cast<IMECompositionMode>(1));
        SelectAll();
    }
    m_AllowInput = true;
    m_TextAtActivation = m_Text;
    m_WasCanceled = false;
    SetCaretVisible();
    UpdateLabel();
}

void InputField::DeactivateInputField()
{
    if (!IsFocused())
        return;
    m_HasDoneFocusTransition = false;
    m_AllowInput = false;
    if (m_Placeholder != nullptr)
        m_Placeholder->SetEnabled(pravix::String::IsNullOrEmpty(m_Text));
    if (m_TextComponent != nullptr && IsInteractable())
    {
        if (m_WasCanceled)
            SetText(m_TextAtActivation);
        if (m_Keyboard != nullptr)
        {
            m_Keyboard->SetActive(false);
            m_Keyboard = nullptr;
        }
        m_CaretPosition = m_CaretSelectPosition = 0;
        SendEndEdit();
        if (UiInputSource* source = GetInputSource())
            source->SetImeCompositionMode(static_cast<IMECompositionMode>(0));
    }
    MarkGeometryDirty();
}

void InputField::LateUpdate()
{
    if (m_ShouldActivateNextUpdate)
    {
        m_ShouldActivateNextUpdate = false;
        if (!IsFocused())
        {
            ActivateNow();
            return;
        }
    }
    if (!TouchScreenKeyboard::GetIsSupported() || !IsFocused())
        return;
    AlignCaretObject();
    if (m_Keyboard == nullptr || m_Keyboard->GetDone())
    {
        if (m_Keyboard != nullptr)
        {
            if (!m_ReadOnly)
                SetText(m_Keyboard->GetText());
            if (m_Keyboard->GetWasCanceled())
                m_WasCanceled = true;
        }
        HandleDeselect(nullptr);
        return;
    }
    UpdateFromKeyboard();
}

void InputField::UpdateFromKeyboard()
{
    pravix::Ref<pravix::String> typed = m_Keyboard->GetText();
    if (!SameText(typed, m_Text))
    {
        if (m_ReadOnly)
            m_Keyboard->SetText(m_Text);
        else
        {
            Store(u"");
            for (char16_t ch : typed->View())
            {
                if (ch == u'\r' || ch == 3)
                    ch = u'\n';
                ch = Checked(m_Text, Length(), ch);
                if (ch == u'\n' && m_LineType == InputLineType::MultiLineSubmit)
                {
                    m_Keyboard->SetText(m_Text);
                    HandleDeselect(nullptr);
                    return;
                }
                if (ch != 0)
                    Store(Units() + ch);
            }
            if (m_CharacterLimit > 0 && Length() > m_CharacterLimit)
                Store(Units().substr(0, m_CharacterLimit));
            if (m_Keyboard->GetCanGetSelection())
                UpdateCaretFromKeyboard();
            else
                m_CaretPosition = m_CaretSelectPosition = Length();
            if (!SameText(m_Text, typed))
                m_Keyboard->SetText(m_Text);
            SendValueChanged();
            UpdateLabel();
        }
    }
    else if (m_Keyboard->GetCanGetSelection())
        UpdateCaretFromKeyboard();
    if (m_Keyboard->GetDone())
    {
        if (m_Keyboard->GetWasCanceled())
            m_WasCanceled = true;
        HandleDeselect(nullptr);
    }
}

void InputField::UpdateCaretFromKeyboard()
{
    const IntegerSpan selection = m_Keyboard->GetSelection();
    bool changed = false;
    if (selection.start != GetCaretPositionInternal())
    {
        SetCaretPositionInternal(selection.start);
        changed = true;
    }
    if (selection.start + selection.length != GetCaretSelectPositionInternal())
    {
        SetCaretSelectPositionInternal(selection.start + selection.length);
        changed = true;
    }
    if (changed)
        UpdateLabel();
}

void InputField::HandleSelect(BaseEventRecord* record)
{
    Selectable::HandleSelect(record);
    if (ShouldActivateOnSelect())
        ActivateInputField();
}

void InputField::HandleDeselect(BaseEventRecord* record)
{
    DeactivateInputField();
    Selectable::HandleDeselect(record);
}

void InputField::HandlePointerClick(PointerEventRecord* record)
{
    if (record->GetButton() == PointerButton::Left)
        ActivateInputField();
}

void InputField::HandleSubmit(BaseEventRecord*)
{
    if (!IsActive() || !IsInteractable())
        return;
    if (!IsFocused())
        m_ShouldActivateNextUpdate = true;
}

void InputField::HandleUpdateSelected(BaseEventRecord* record)
{
    if (!IsFocused())
        return;
    bool consumed = false;
    while (Event::PopEvent(m_ProcessingEvent))
    {
        const GUIEventKind kind = m_ProcessingEvent->GetRawType();
        if (kind == kGUIEventKeyDown)
        {
            consumed = true;
            if (ProcessKey(m_ProcessingEvent) == InputEditResult::Finish)
            {
                DeactivateInputField();
                break;
            }
        }
        else if ((kind == kGUIEventValidateCommand || kind == kGUIEventExecuteCommand) &&
                 IsSelectAllCommand(m_ProcessingEvent->GetCommandName()))
        {
            SelectAll();
            consumed = true;
        }
    }
    if (consumed)
        UpdateLabel();
    if (record != nullptr)
        record->Use();
}

void InputField::ApplyStateVisuals(SelectableState state, bool instant)
{
    if (m_HasDoneFocusTransition)
        state = SelectableState::Highlighted;
    else if (state == SelectableState::Pressed)
        m_HasDoneFocusTransition = true;
    Selectable::ApplyStateVisuals(state, instant);
}

void InputField::OnEnable()
{
    Selectable::OnEnable();
    if (m_Text == nullptr)
        m_Text = pravix::String::Empty();
    m_DrawStart = 0;
    m_DrawEnd = Length();
    if (m_CaretRenderer != nullptr)
        m_CaretRenderer->SetMaterial(UiGraphicBase::GetStandardMaterial(), Texture2D::GetWhiteTexture());
    if (m_TextComponent != nullptr)
    {
        if (m_MarkDirtyListener == nullptr)
        {
            m_MarkDirtyListener = UiGraphicBase::Listener::Create(this, &InputField::MarkGeometryDirty);
            m_LabelListener = UiGraphicBase::Listener::Create(this, &InputField::UpdateLabel);
        }
        m_TextComponent->AddGeometryDirtyListener(m_MarkDirtyListener);
        m_TextComponent->AddGeometryDirtyListener(m_LabelListener);
    }
    UpdateLabel();
}

void InputField::OnDisable()
{
    m_BlinkRunning = false;
    DeactivateInputField();
    if (m_TextComponent != nullptr && m_MarkDirtyListener != nullptr)
    {
        m_TextComponent->RemoveGeometryDirtyListener(m_MarkDirtyListener);
        m_TextComponent->RemoveGeometryDirtyListener(m_LabelListener);
    }
    CanvasUpdateRegistry::UnregisterForRebuild(this);
    if (m_CaretRenderer != nullptr)
        m_CaretRenderer->Clear();
    if (m_Mesh != nullptr)
    {
        TessalyEngine::Object::DestroyImmediate(m_Mesh);
        m_Mesh = nullptr;
    }
    Selectable::OnDisable();
}
} // namespace TessalyEngine::UI
