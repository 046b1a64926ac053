#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Font.h"
#include "managed/engine/Rect.h"
#include "managed/engine/TextGenerationSettings.h"
#include "managed/engine/Vector2.h"

namespace TessalyEngine
{
class GUIContent;
class GUIStyleState;
class RectOffset;
class Texture;

// TessalyEngine.ImagePosition: where a content's image sits beside its text.
enum ImagePosition : int32_t
{
    kImagePositionImageLeft = 0,
    kImagePositionImageAbove = 1,
    kImagePositionImageOnly = 2,
    kImagePositionTextOnly = 3,
};

// TessalyEngine.TextClipping: whether text past the style's rectangle shows.
enum TextClipping : int32_t
{
    kTextClippingOverflow = 0,
    kTextClippingClip = 1,
};

// TessalyEngine.GUIStyle: how a GUI control looks, in a native style record created with the object and
// released by its finaliser. Its state and inset wrappers are made once, point into the record and keep
// the style alive.
class GUIStyle : public pravix::Object
{
    PRAVIX_OBJECT(GUIStyle, pravix::Object)
public:
    // The state records in the order of the native record.
    enum StateIndex : int32_t
    {
        kNormal = 0,
        kHover = 1,
        kActive = 2,
        kFocused = 3,
        kOnNormal = 4,
        kOnHover = 5,
        kOnActive = 6,
        kOnFocused = 7,
    };
    // The inset records in the order of the native record.
    enum OffsetIndex : int32_t
    {
        kBorder = 0,
        kMargin = 1,
        kPadding = 2,
        kOverflow = 3,
    };

    GUIStyle();
    // A copy of the other's record; null raises the null reference.
    explicit GUIStyle(GUIStyle* other);
    void Finalize() override;

    // Called by the engine by this name after the style was loaded: the font and the eight states are
    // read again from the record, safely while assets load.
    PRAVIX_MESSAGE(void, InternalOnAfterDeserialize);

    // The one style that draws nothing, made on first use; layout tells it apart by reference.
    static GUIStyle* GetEmptyStyle();
    // The shared plain style of contents that show nothing but what they are drawn with, made on first
    // use; ClearNone forgets it.
    static GUIStyle* GetNone();
    static void ClearNone() { s_None = nullptr; }
    // Whether text selections show which control holds the keyboard.
    static inline bool showKeyboardFocus = true;
    // The font of styles without one of their own.
    static void SetDefaultFont(Font* font);
    // The current skin's style of that name; without a live current skin an error and the error style.
    static GUIStyle* FromName(pravix::String* name);

    pravix::String* GetName();
    void SetName(pravix::String* value);
    Font* GetFont();
    void SetFont(Font* value);
    ImagePosition GetImagePosition();
    void SetImagePosition(ImagePosition value);
    TextAnchor GetAlignment();
    void SetAlignment(TextAnchor value);
    bool GetWordWrap();
    void SetWordWrap(bool value);
    TextClipping GetClipping();
    void SetClipping(TextClipping value);
    Vector2 GetContentOffset();
    void SetContentOffset(Vector2 value);
    Vector2 GetClipOffset();
    void SetClipOffset(Vector2 value);
    float GetFixedWidth();
    void SetFixedWidth(float value);
    float GetFixedHeight();
    void SetFixedHeight(float value);
    bool GetStretchWidth();
    void SetStretchWidth(bool value);
    bool GetStretchHeight();
    void SetStretchHeight(bool value);
    int32_t GetFontSize();
    void SetFontSize(int32_t value);
    FontStyle GetFontStyle();
    void SetFontStyle(FontStyle value);
    bool GetRichText();
    void SetRichText(bool value);
    // One line of the style's font, to the nearest whole number (halves to even).
    float GetLineHeight();
    // Whether the height follows the width: wrapped text without a fixed height, image not alone.
    bool IsHeightDependantOnWidth();

    // The states: setting one copies the value's record into this style's.
    GUIStyleState* GetState(StateIndex index);
    void SetState(StateIndex index, GUIStyleState* value);
    // The insets, the same way.
    RectOffset* GetOffset(OffsetIndex index);
    void SetOffset(OffsetIndex index, RectOffset* value);
    RectOffset* GetPadding() { return GetOffset(kPadding); }
    RectOffset* GetMargin() { return GetOffset(kMargin); }
    intptr_t GetStyleStatePtr(int32_t index);
    intptr_t GetRectOffsetPtr(int32_t index);

    // The background and the content in the state the flags pick.
    void Draw(Rect position, bool isHover, bool isActive, bool on, bool hasKeyboardFocus);
    void Draw(Rect position, pravix::String* text, bool isHover, bool isActive, bool on, bool hasKeyboardFocus);
    void Draw(Rect position, Texture* image, bool isHover, bool isActive, bool on, bool hasKeyboardFocus);
    void Draw(Rect position, GUIContent* content, bool isHover, bool isActive, bool on, bool hasKeyboardFocus);
    // Hover, active and focus taken from the control; a null content logs an error and draws nothing.
    void Draw(Rect position, GUIContent* content, int32_t controlID, bool on = false);
    static void Internal_Draw(intptr_t record, Rect position, GUIContent* content, bool isHover, bool isActive, bool on,
                              bool hasKeyboardFocus);
    static void Internal_DrawPrefixLabel(intptr_t record, Rect position, GUIContent* content, int32_t controlID,
                                         bool on);
    // On repaint only: the text cursor before the character, while the current skin's blink shows it.
    void DrawCursor(Rect position, GUIContent* content, int32_t controlID, int32_t characterIndex);
    void DrawWithTextSelection(Rect position, GUIContent* content, int32_t controlID, int32_t first, int32_t last,
                               bool drawSelectionAsComposition = false);
    void SetMouseTooltip(pravix::String* tooltip, Rect screenRect);

    Vector2 CalcSize(GUIContent* content);
    Vector2 CalcSizeWithConstraints(GUIContent* content, Vector2 constraints);
    // A content size with the padding added, rounded up; fixed sizes win.
    Vector2 CalcScreenSize(Vector2 contentSize);
    float CalcHeight(GUIContent* content, float width);
    void CalcMinMaxWidth(GUIContent* content, float& minWidth, float& maxWidth);
    Vector2 GetCursorPixelPosition(Rect position, GUIContent* content, int32_t characterIndex);
    int32_t GetCursorStringIndex(Rect position, GUIContent* content, Vector2 point);
    int32_t GetNumCharactersThatFitWithinWidth(pravix::String* text, float width);

    pravix::String* ToString() override;

    // The native record's address, zero when there is none.
    PRAVIX_FIELD(m_NativeRecord, pravix::kFieldPublic, intptr_t) = 0;

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    static constexpr int32_t kStateCount = 8;
    static constexpr int32_t kOffsetCount = 4;

    pravix::Ref<GUIStyleState>& StateSlot(StateIndex index);
    pravix::Ref<RectOffset>& OffsetSlot(OffsetIndex index);

    PRAVIX_FIELD(m_Normal, pravix::kFieldPrivate, pravix::Ref<GUIStyleState>);
    PRAVIX_FIELD(m_Hover, pravix::kFieldPrivate, pravix::Ref<GUIStyleState>);
    PRAVIX_FIELD(m_Active, pravix::kFieldPrivate, pravix::Ref<GUIStyleState>);
    PRAVIX_FIELD(m_Focused, pravix::kFieldPrivate, pravix::Ref<GUIStyleState>);
    PRAVIX_FIELD(m_OnNormal, pravix::kFieldPrivate, pravix::Ref<GUIStyleState>);
    PRAVIX_FIELD(m_OnHover, pravix::kFieldPrivate, pravix::Ref<GUIStyleState>);
    PRAVIX_FIELD(m_OnActive, pravix::kFieldPrivate, pravix::Ref<GUIStyleState>);
    PRAVIX_FIELD(m_OnFocused, pravix::kFieldPrivate, pravix::Ref<GUIStyleState>);
    PRAVIX_FIELD(m_Border, pravix::kFieldPrivate, pravix::Ref<RectOffset>);
    PRAVIX_FIELD(m_Margin, pravix::kFieldPrivate, pravix::Ref<RectOffset>);
    PRAVIX_FIELD(m_Padding, pravix::kFieldPrivate, pravix::Ref<RectOffset>);
    PRAVIX_FIELD(m_Overflow, pravix::kFieldPrivate, pravix::Ref<RectOffset>);
    PRAVIX_FIELD(m_FontInternal, pravix::kFieldPrivate, pravix::Ref<Font>);
    static inline pravix::Ref<GUIStyle> s_EmptyStyle;
    static inline pravix::Ref<GUIStyle> s_None;
};
} // namespace TessalyEngine

PRAVIX_ENUM(TessalyEngine::ImagePosition)
PRAVIX_ENUM(TessalyEngine::TextClipping)
