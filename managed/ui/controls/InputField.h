#pragma once
#include <cstdint>
#include <string>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/Delegate.h"
#include "Platform/Pravix/StringView.h"
#include "managed/engine/Event.h"
#include "managed/engine/Events/ScriptEvent.h"
#include "managed/engine/Mesh.h"
#include "managed/engine/Serialization.h"
#include "managed/engine/TextGenerator.h"
#include "managed/engine/TouchScreenKeyboard.h"
#include "managed/ui/canvas/CanvasElement.h"
#include "managed/ui/controls/Selectable.h"
#include "managed/ui/geometry/VertexHelper.h"
#include "managed/ui/layout/LayoutRoles.h"
#include "managed/ui/modules/UiInputSource.h"
#include "managed/ui/text/Text.h"

namespace TessalyEngine::UI
{
enum class InputContentType : int32_t
{
    Standard = 0,
    Autocorrected = 1,
    IntegerNumber = 2,
    DecimalNumber = 3,
    Alphanumeric = 4,
    Name = 5,
    EmailAddress = 6,
    Password = 7,
    Pin = 8,
    Custom = 9,
};
enum class InputEntryType : int32_t
{
    Standard = 0,
    AutoCorrect = 1,
    Password = 2,
};
// MultiLineSubmit ends editing at a line break; MultiLineNewline inserts one on return.
enum class InputLineType : int32_t
{
    SingleLine = 0,
    MultiLineSubmit = 1,
    MultiLineNewline = 2,
};
enum class InputValidation : int32_t
{
    None = 0,
    Integer = 1,
    Decimal = 2,
    Alphanumeric = 3,
    Name = 4,
    EmailAddress = 5,
};
enum class InputEditResult : int32_t
{
    Continue = 0,
    Finish = 1,
};

using InputTextEventBase = ScriptEvent<pravix::String*>;

// Raised with the text when editing ends.
class InputSubmitEvent : public InputTextEventBase
{
    PRAVIX_OBJECT(InputSubmitEvent, InputTextEventBase)
public:
    InputSubmitEvent() = default;
};

// Raised with the text on every change.
class InputChangedEvent : public InputTextEventBase
{
    PRAVIX_OBJECT(InputChangedEvent, InputTextEventBase)
public:
    InputChangedEvent() = default;
};

// (text, index, character) → the character to insert, 0 to refuse it.
using InputValidateCallback = pravix::Delegate<char16_t(pravix::String*, int32_t, char16_t)>;

// A single- or multi-line text entry shown through a Text component. Edits come from the GUI event
// queue while focused, or, where the platform has a touch keyboard, from the keyboard's text each
// frame; every character passes the content type's validation and the character limit. Positions are
// indices into the text: the anchor (caret) and the focus of the selection, both stored without the
// input method's composition text, which the label shows at the anchor. Main thread.
class InputField : public Selectable,
                   public UpdateSelectedHandler,
                   public PointerClickHandler,
                   public SubmitHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public CanvasElement,
                   public LayoutSizeProvider
{
    PRAVIX_OBJECT(InputField, Selectable)
public:
    InputField();

    static constexpr char16_t kWordSeparators[] = u" .,\t\r\n";

    pravix::String* GetText() const { return m_Text; }
    void SetText(pravix::String* value);
    bool IsFocused() const { return m_AllowInput; }
    bool IsMultiLine() const { return m_LineType != InputLineType::SingleLine; }
    bool GetWasCanceled() const { return m_WasCanceled; }

    Text* GetTextComponent() const { return m_TextComponent; }
    void SetTextComponent(Text* text) { m_TextComponent = text; }
    UiGraphicBase* GetPlaceholder() const { return m_Placeholder; }
    void SetPlaceholder(UiGraphicBase* placeholder) { m_Placeholder = placeholder; }
    InputSubmitEvent* GetOnEndEdit() const { return m_OnEndEdit; }
    void SetOnEndEdit(InputSubmitEvent* event) { m_OnEndEdit = event; }
    InputChangedEvent* GetOnValueChanged() const { return m_OnValueChanged; }
    void SetOnValueChanged(InputChangedEvent* event) { m_OnValueChanged = event; }
    [[deprecated("onValueChange has been renamed to onValueChanged")]] InputChangedEvent* GetOnValueChange() const
    {
        return m_OnValueChanged;
    }
    [[deprecated("onValueChange has been renamed to onValueChanged")]] void SetOnValueChange(InputChangedEvent* event)
    {
        m_OnValueChanged = event;
    }
    InputValidateCallback* GetOnValidateInput() const { return m_OnValidateInput; }
    void SetOnValidateInput(InputValidateCallback* callback) { m_OnValidateInput = callback; }

    float GetCaretBlinkRate() const { return m_CaretBlinkRate; }
    void SetCaretBlinkRate(float rate);
    int32_t GetCaretWidth() const { return m_CaretWidth; }
    void SetCaretWidth(int32_t width);
    // The label's colour unless a caret colour of its own is asked for.
    Color GetCaretColor();
    void SetCaretColor(Color color);
    bool GetCustomCaretColor() const { return m_CustomCaretColor; }
    void SetCustomCaretColor(bool custom);
    Color GetSelectionColor() const { return m_SelectionColor; }
    void SetSelectionColor(Color color);
    int32_t GetCharacterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int32_t limit);
    char16_t GetAsteriskChar() const { return m_AsteriskChar; }
    void SetAsteriskChar(char16_t mask);
    InputContentType GetContentType() const { return m_ContentType; }
    void SetContentType(InputContentType type);
    InputLineType GetLineType() const { return m_LineType; }
    void SetLineType(InputLineType type);
    InputEntryType GetInputType() const { return m_InputType; }
    void SetInputType(InputEntryType type);
    TouchScreenKeyboardType GetKeyboardType() const { return static_cast<TouchScreenKeyboardType>(m_KeyboardType); }
    void SetKeyboardType(TouchScreenKeyboardType type);
    InputValidation GetCharacterValidation() const { return m_CharacterValidation; }
    void SetCharacterValidation(InputValidation validation);
    bool GetReadOnly() const { return m_ReadOnly; }
    void SetReadOnly(bool readOnly) { m_ReadOnly = readOnly; }
    void SetHideMobileInput(bool hide) { m_HideMobileInput = hide; }
    bool ShouldHideMobileInput() const;
    bool ShouldActivateOnSelect() const;
    TouchScreenKeyboard* GetKeyboard() const { return m_Keyboard; }

    void EnforceContentType();
    void SetToCustom();
    void SetToCustomUnless(InputContentType a, InputContentType b);

    UiInputSource* GetInputSource() const;
    pravix::String* GetCompositionString() const;
    static pravix::String* GetClipboard();
    static void SetClipboard(pravix::String* text);
    static bool InPlaceEditing() { return !TouchScreenKeyboard::GetIsSupported(); }

    // Positions: the internal ones include the composition's length.
    int32_t GetCaretPositionInternal() const { return m_CaretPosition + CompositionLength(); }
    void SetCaretPositionInternal(int32_t value) { m_CaretPosition = Clamped(value); }
    int32_t GetCaretSelectPositionInternal() const { return m_CaretSelectPosition + CompositionLength(); }
    void SetCaretSelectPositionInternal(int32_t value) { m_CaretSelectPosition = Clamped(value); }
    bool HasSelection() const { return GetCaretPositionInternal() != GetCaretSelectPositionInternal(); }
    // The public caret is the selection's focus.
    int32_t GetCaretPosition() const { return GetCaretSelectPositionInternal(); }
    void SetCaretPosition(int32_t value);
    int32_t GetSelectionAnchor() const { return GetCaretPositionInternal(); }
    // Both setters do nothing while a composition is shown.
    void SetSelectionAnchor(int32_t value);
    int32_t GetSelectionFocus() const { return GetCaretSelectPositionInternal(); }
    void SetSelectionFocus(int32_t value);
    pravix::String* GetSelectedString() const;
    bool IsSelectionVisible() const;
    int32_t GetDrawStart() const { return m_DrawStart; }
    int32_t GetDrawEnd() const { return m_DrawEnd; }

    char16_t ValidateCharacter(pravix::String* text, int32_t index, char16_t ch);
    InputEditResult ProcessKey(Event* event);
    InputEditResult ProcessEvent(Event* event) { return ProcessKey(event); }
    void AppendString(pravix::String* text);
    void AppendCharacter(char16_t ch);
    void SelectAll();
    void MoveTextStart(bool shift);
    void MoveTextEnd(bool shift);
    void MoveLeft(bool shift, bool word);
    void MoveRight(bool shift, bool word);
    void MoveUp(bool shift, bool toFirst = true);
    void MoveDown(bool shift, bool toLast = true);

    void ActivateInputField();
    void DeactivateInputField();
    void UpdateLabel();
    void ForceLabelUpdate() { UpdateLabel(); }
    // The generator the label's visible range is fitted with.
    TextGenerator* GetInputTextGenerator();

    static int32_t LineOfCharacter(int32_t index, TextGenerator* generator);
    static int32_t LineStartPosition(TextGenerator* generator, int32_t line);
    static int32_t LineEndPosition(TextGenerator* generator, int32_t line);

    void MarkGeometryDirty();
    void Rebuild(CanvasUpdateStage stage) override;
    Transform* GetTransform() override { return Component::GetTransform(); }
    void LayoutComplete() override {}
    void GraphicUpdateComplete() override {}
    bool IsDestroyed() override { return UiBehaviourBase::IsDestroyed(); }
    // The caret object's renderer, once the first geometry update made it.
    CanvasRenderer* GetCaretRenderer() const { return m_CaretRenderer; }
    Mesh* GetCaretMesh() const { return m_Mesh; }
    bool IsCaretVisible() const { return m_CaretVisible; }

    [[deprecated(
        "This function is no longer used. Please use RectTransformUtility.ScreenPointToLocalPointInRectangle() "
        "instead.")]] Vector2
    ScreenToLocal(Vector2 screen);
    // The index a point local to the label falls before, by the label's drawn characters.
    int32_t CharacterIndexAtPosition(Vector2 point);

    void CalculateHorizontal() override {}
    void CalculateVertical() override {}
    float GetMinWidth() override { return 0.0f; }
    float GetPreferredWidth() override;
    float GetFlexibleWidth() override { return -1.0f; }
    float GetMinHeight() override { return 0.0f; }
    float GetPreferredHeight() override;
    float GetFlexibleHeight() override { return -1.0f; }
    int32_t GetLayoutPriority() override { return 1; }

    void HandlePointerDown(PointerEventRecord* record) override;
    PRAVIX_VIRTUAL_MESSAGE(void, HandleBeginDrag, PointerEventRecord* record) override;
    PRAVIX_VIRTUAL_MESSAGE(void, HandleDrag, PointerEventRecord* record) override;
    PRAVIX_VIRTUAL_MESSAGE(void, HandleEndDrag, PointerEventRecord* record) override;
    void HandleSelect(BaseEventRecord* record) override;
    void HandleDeselect(BaseEventRecord* record) override;
    PRAVIX_VIRTUAL_MESSAGE(void, HandlePointerClick, PointerEventRecord* record) override;
    PRAVIX_VIRTUAL_MESSAGE(void, HandleSubmit, BaseEventRecord* record) override;
    PRAVIX_VIRTUAL_MESSAGE(void, HandleUpdateSelected, BaseEventRecord* record) override;
    void ApplyStateVisuals(SelectableState state, bool instant) override;

    PRAVIX_MESSAGE(void, OnEnable) override;
    PRAVIX_MESSAGE(void, OnDisable) override;
    PRAVIX_MESSAGE(void, LateUpdate);

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    int32_t Length() const { return m_Text->Length(); }
    std::u16string Units() const { return std::u16string(m_Text->View()); }
    void Store(const std::u16string& units) { m_Text = pravix::String::FromUTF16(units); }
    int32_t Clamped(int32_t value) const { return value < 0 ? 0 : (value > Length() ? Length() : value); }
    int32_t CompositionLength() const { return GetCompositionString()->Length(); }
    // The callback's answer, else the validation's; ch unchanged without either.
    char16_t Checked(pravix::String* text, int32_t index, char16_t ch);
    void InsertCharacter(char16_t ch);
    void DeleteSelection();
    void DeleteBackward();
    void DeleteForward();
    bool IsValidChar(char16_t ch);
    int32_t NextWordStart() const;
    int32_t PreviousWordStart() const;
    int32_t CharacterOnLineAbove(int32_t index, bool toFirst);
    int32_t CharacterOnLineBelow(int32_t index, bool toLast);
    void FitDrawRangeToCaret(int32_t caret);
    int32_t LineAtPosition(Vector2 point, TextGenerator* generator);
    bool MayDrag(PointerEventRecord* record);
    pravix::Routine DragOutsideRect(PointerEventRecord* record);
    void UpdateGeometry();
    void AlignCaretObject();
    void FillMesh(Mesh* mesh);
    void BuildCaret(VertexHelper* builder, Vector2 offset);
    void BuildSelectionHighlight(VertexHelper* builder, Vector2 offset);
    void SetCaretVisible();
    void SetCaretActive();
    pravix::Routine CaretBlink();
    void SendValueChanged();
    void SendEndEdit();
    void ActivateNow();
    void UpdateFromKeyboard();
    void UpdateCaretFromKeyboard();

    SERIALIZED_FIELD_WAS(m_TextComponent, "text", pravix::kFieldPrivate, pravix::Ref<Text>);
    SERIALIZED_FIELD(m_Placeholder, pravix::kFieldPrivate, pravix::Ref<UiGraphicBase>);
    SERIALIZED_FIELD(m_ContentType, pravix::kFieldPrivate, InputContentType) = InputContentType::Standard;
    SERIALIZED_FIELD_WAS(m_InputType, "inputType", pravix::kFieldPrivate, InputEntryType) = InputEntryType::Standard;
    SERIALIZED_FIELD_WAS(m_AsteriskChar, "asteriskChar", pravix::kFieldPrivate, char16_t) = u'*';
    // A TouchScreenKeyboardType code.
    SERIALIZED_FIELD_WAS(m_KeyboardType, "keyboardType", pravix::kFieldPrivate, int32_t) = kTouchScreenKeyboardDefault;
    SERIALIZED_FIELD(m_LineType, pravix::kFieldPrivate, InputLineType) = InputLineType::SingleLine;
    SERIALIZED_FIELD_WAS(m_HideMobileInput, "hideMobileInput", pravix::kFieldPrivate, bool) = false;
    SERIALIZED_FIELD_WAS(m_CharacterValidation, "validation", pravix::kFieldPrivate,
                         InputValidation) = InputValidation::None;
    SERIALIZED_FIELD_WAS(m_CharacterLimit, "characterLimit", pravix::kFieldPrivate, int32_t) = 0;
    PRAVIX_FIELD_DESCRIBED(m_OnEndEdit, pravix::kFieldPrivate,
                           FIELD_SERIALIZED FIELD_FORMERLY("m_EndEdit") FIELD_FORMERLY("m_OnSubmit")
                               FIELD_FORMERLY("onSubmit"),
                           pravix::Ref<InputSubmitEvent>);
    PRAVIX_FIELD_DESCRIBED(m_OnValueChanged, pravix::kFieldPrivate,
                           FIELD_SERIALIZED FIELD_FORMERLY("m_OnValueChange") FIELD_FORMERLY("onValueChange"),
                           pravix::Ref<InputChangedEvent>);
    SERIALIZED_FIELD_WAS(m_OnValidateInput, "onValidateInput", pravix::kFieldPrivate,
                         pravix::Ref<InputValidateCallback>);
    SERIALIZED_FIELD(m_CaretColor, pravix::kFieldPrivate, Color){50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f};
    SERIALIZED_FIELD(m_CustomCaretColor, pravix::kFieldPrivate, bool) = false;
    SERIALIZED_FIELD_WAS(m_SelectionColor, "selectionColor", pravix::kFieldPrivate,
                         Color){168.0f / 255.0f, 206.0f / 255.0f, 1.0f, 192.0f / 255.0f};
    SERIALIZED_FIELD_WAS(m_Text, "mValue", pravix::kFieldPrivate, pravix::Ref<pravix::String>);
    // Blinks per second.
    SERIALIZED_FIELD(m_CaretBlinkRate, pravix::kFieldPrivate, float) = 0.85f;
    SERIALIZED_FIELD(m_CaretWidth, pravix::kFieldPrivate, int32_t) = 1;
    SERIALIZED_FIELD(m_ReadOnly, pravix::kFieldPrivate, bool) = false;

    pravix::Ref<TouchScreenKeyboard> m_Keyboard;
    int32_t m_CaretPosition = 0;
    int32_t m_CaretSelectPosition = 0;
    pravix::Ref<RectTransform> m_CaretRect;
    pravix::Ref<CanvasRenderer> m_CaretRenderer;
    pravix::Ref<Mesh> m_Mesh;
    pravix::Ref<TextGenerator> m_InputTextGenerator;
    pravix::Ref<UiGraphicBase::Listener> m_MarkDirtyListener;
    pravix::Ref<UiGraphicBase::Listener> m_LabelListener;
    bool m_CaretVisible = false;
    bool m_BlinkRunning = false;
    bool m_UpdateDrag = false;
    bool m_DragPositionOutOfBounds = false;
    bool m_DragRunning = false;
    float m_BlinkStartTime = 0.0f;
    // Populating a generator rebuilds the font, whose callbacks land back in UpdateLabel.
    bool m_PreventFontCallback = false;
    bool m_AllowInput = false;
    bool m_ShouldActivateNextUpdate = false;
    int32_t m_DrawStart = 0;
    int32_t m_DrawEnd = 0;
    pravix::Ref<pravix::String> m_TextAtActivation;
    bool m_WasCanceled = false;
    bool m_HasDoneFocusTransition = false;
    pravix::Ref<Event> m_ProcessingEvent;
};
} // namespace TessalyEngine::UI

PRAVIX_ENUM(TessalyEngine::UI::InputContentType)
PRAVIX_ENUM(TessalyEngine::UI::InputEntryType)
PRAVIX_ENUM(TessalyEngine::UI::InputLineType)
PRAVIX_ENUM(TessalyEngine::UI::InputValidation)
PRAVIX_ENUM(TessalyEngine::UI::InputEditResult)
