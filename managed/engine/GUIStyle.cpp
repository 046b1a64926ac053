#include "managed/engine/GUIStyle.h"
#include "managed/engine/EngineClass.h"

#include <cmath>

#include "Platform/Pravix/Cast.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Event.h"
#include "managed/engine/GUI.h"
#include "managed/engine/GUIContent.h"
#include "managed/engine/GUIDrawArguments.h"
#include "managed/engine/GUISettings.h"
#include "managed/engine/GUISkin.h"
#include "managed/engine/GUIStyleState.h"
#include "managed/engine/GUIUtility.h"
#include "managed/engine/InternalCalls/GUIStyleCalls.h"
#include "managed/engine/RectOffset.h"
#include "managed/engine/Time.h"

ENGINE_ENUM(ImagePosition)
{
    c.Literal("ImageLeft", TessalyEngine::kImagePositionImageLeft);
    c.Literal("ImageAbove", TessalyEngine::kImagePositionImageAbove);
    c.Literal("ImageOnly", TessalyEngine::kImagePositionImageOnly);
    c.Literal("TextOnly", TessalyEngine::kImagePositionTextOnly);
}

ENGINE_ENUM(TextClipping)
{
    c.Literal("Overflow", TessalyEngine::kTextClippingOverflow);
    c.Literal("Clip", TessalyEngine::kTextClippingClip);
}

ENGINE_CLASS(GUIStyle, pravix::Object) {}

namespace TessalyEngine
{
namespace
{
// The cursor's colour by the current skin's blink: shown through the first half of every period counted
// from the flash offset, always with a period of 0.
Color CursorColor()
{
    GUISkin* skin = GUI::GetSkin();
    GUISettings* settings = pravix::Ref<GUISkin>(skin)->GetSettings();
    const float period = pravix::Ref<GUISettings>(settings)->GetCursorFlashSpeed();
    const float phase =
        std::fmod(Time::GetRealtimeSinceStartup() - InternalCalls::GUIStyleGetCursorFlashOffset(), period);
    if (period == 0.0f || phase / period < 0.5f)
        return settings->GetCursorColor();
    return Color(0.0f, 0.0f, 0.0f, 0.0f);
}

bool ContainsMouse(Rect position)
{
    Event* current = Event::GetCurrent();
    return current != nullptr && position.ContainsPoint(current->GetMousePosition());
}
} // namespace

GUIStyle::GUIStyle()
{
    InternalCalls::GUIStyleInit(this);
}

GUIStyle::GUIStyle(GUIStyle* other)
{
    InternalCalls::GUIStyleInitCopy(this, other);
}

void GUIStyle::Finalize()
{
    // The base finaliser runs whether or not Cleanup raised; the exception then goes on.
    try
    {
        InternalCalls::GUIStyleCleanup(this);
    }
    catch (...)
    {
        pravix::Object::Finalize();
        throw;
    }
    pravix::Object::Finalize();
}

void GUIStyle::InternalOnAfterDeserialize()
{
    m_FontInternal = pravix::As<Font>(InternalCalls::GUIStyleGetFontInternalDuringLoadingThread(this));
    for (int32_t i = 0; i < kStateCount; ++i)
    {
        const auto index = static_cast<StateIndex>(i);
        StateSlot(index) = GUIStyleState::ProduceGUIStyleStateFromDeserialization(this, GetStyleStatePtr(i));
    }
}

GUIStyle* GUIStyle::GetEmptyStyle()
{
    if (s_EmptyStyle.Get() == nullptr)
        s_EmptyStyle = pravix::New<GUIStyle>();
    return s_EmptyStyle.Get();
}

GUIStyle* GUIStyle::GetNone()
{
    if (s_None.Get() == nullptr)
        s_None = pravix::New<GUIStyle>();
    return s_None.Get();
}

void GUIStyle::SetDefaultFont(Font* font)
{
    InternalCalls::GUIStyleSetDefaultFont(font);
}

GUIStyle* GUIStyle::FromName(pravix::String* name)
{
    GUISkin* skin = GUISkin::GetCurrent();
    if (!TessalyEngine::Object::IsAlive(skin))
    {
        Debug::WriteError(pravix::Str("There is no current GUISkin to find a style by name in"));
        return GUISkin::GetError();
    }
    return skin->GetStyle(name);
}

pravix::String* GUIStyle::GetName()
{
    return InternalCalls::GUIStyleGetName(this);
}

void GUIStyle::SetName(pravix::String* value)
{
    InternalCalls::GUIStyleSetName(this, value);
}

Font* GUIStyle::GetFont()
{
    return pravix::As<Font>(InternalCalls::GUIStyleGetFontInternal(this));
}

void GUIStyle::SetFont(Font* value)
{
    InternalCalls::GUIStyleSetFontInternal(this, value);
    m_FontInternal = value;
}

ImagePosition GUIStyle::GetImagePosition()
{
    return static_cast<ImagePosition>(InternalCalls::GUIStyleGetImagePosition(this));
}

void GUIStyle::SetImagePosition(ImagePosition value)
{
    InternalCalls::GUIStyleSetImagePosition(this, value);
}

TextAnchor GUIStyle::GetAlignment()
{
    return static_cast<TextAnchor>(InternalCalls::GUIStyleGetAlignment(this));
}

void GUIStyle::SetAlignment(TextAnchor value)
{
    InternalCalls::GUIStyleSetAlignment(this, value);
}

bool GUIStyle::GetWordWrap()
{
    return InternalCalls::GUIStyleGetWordWrap(this);
}

void GUIStyle::SetWordWrap(bool value)
{
    InternalCalls::GUIStyleSetWordWrap(this, value);
}

TextClipping GUIStyle::GetClipping()
{
    return static_cast<TextClipping>(InternalCalls::GUIStyleGetClipping(this));
}

void GUIStyle::SetClipping(TextClipping value)
{
    InternalCalls::GUIStyleSetClipping(this, value);
}

Vector2 GUIStyle::GetContentOffset()
{
    Vector2 value;
    InternalCalls::GUIStyleGetContentOffset(this, &value);
    return value;
}

void GUIStyle::SetContentOffset(Vector2 value)
{
    InternalCalls::GUIStyleSetContentOffset(this, &value);
}

Vector2 GUIStyle::GetClipOffset()
{
    Vector2 value;
    InternalCalls::GUIStyleGetClipOffset(this, &value);
    return value;
}

void GUIStyle::SetClipOffset(Vector2 value)
{
    InternalCalls::GUIStyleSetClipOffset(this, &value);
}

float GUIStyle::GetFixedWidth()
{
    return InternalCalls::GUIStyleGetFixedWidth(this);
}

void GUIStyle::SetFixedWidth(float value)
{
    InternalCalls::GUIStyleSetFixedWidth(this, value);
}

float GUIStyle::GetFixedHeight()
{
    return InternalCalls::GUIStyleGetFixedHeight(this);
}

void GUIStyle::SetFixedHeight(float value)
{
    InternalCalls::GUIStyleSetFixedHeight(this, value);
}

bool GUIStyle::GetStretchWidth()
{
    return InternalCalls::GUIStyleGetStretchWidth(this);
}

void GUIStyle::SetStretchWidth(bool value)
{
    InternalCalls::GUIStyleSetStretchWidth(this, value);
}

bool GUIStyle::GetStretchHeight()
{
    return InternalCalls::GUIStyleGetStretchHeight(this);
}

void GUIStyle::SetStretchHeight(bool value)
{
    InternalCalls::GUIStyleSetStretchHeight(this, value);
}

int32_t GUIStyle::GetFontSize()
{
    return InternalCalls::GUIStyleGetFontSize(this);
}

void GUIStyle::SetFontSize(int32_t value)
{
    InternalCalls::GUIStyleSetFontSize(this, value);
}

FontStyle GUIStyle::GetFontStyle()
{
    return static_cast<FontStyle>(InternalCalls::GUIStyleGetFontStyle(this));
}

void GUIStyle::SetFontStyle(FontStyle value)
{
    InternalCalls::GUIStyleSetFontStyle(this, value);
}

bool GUIStyle::GetRichText()
{
    return InternalCalls::GUIStyleGetRichText(this);
}

void GUIStyle::SetRichText(bool value)
{
    InternalCalls::GUIStyleSetRichText(this, value);
}

float GUIStyle::GetLineHeight()
{
    return std::nearbyint(InternalCalls::GUIStyleGetLineHeight(m_NativeRecord));
}

bool GUIStyle::IsHeightDependantOnWidth()
{
    return GetFixedHeight() == 0.0f && GetWordWrap() && GetImagePosition() != kImagePositionImageOnly;
}

pravix::Ref<GUIStyleState>& GUIStyle::StateSlot(StateIndex index)
{
    static constexpr pravix::Ref<GUIStyleState> GUIStyle::*kSlots[kStateCount] = {
        &GUIStyle::m_Normal,   &GUIStyle::m_Hover,   &GUIStyle::m_Active,   &GUIStyle::m_Focused,
        &GUIStyle::m_OnNormal, &GUIStyle::m_OnHover, &GUIStyle::m_OnActive, &GUIStyle::m_OnFocused};
    return this->*kSlots[index];
}

pravix::Ref<RectOffset>& GUIStyle::OffsetSlot(OffsetIndex index)
{
    static constexpr pravix::Ref<RectOffset> GUIStyle::*kSlots[kOffsetCount] = {
        &GUIStyle::m_Border, &GUIStyle::m_Margin, &GUIStyle::m_Padding, &GUIStyle::m_Overflow};
    return this->*kSlots[index];
}

GUIStyleState* GUIStyle::GetState(StateIndex index)
{
    pravix::Ref<GUIStyleState>& slot = StateSlot(index);
    if (slot.Get() == nullptr)
        slot = GUIStyleState::GetGUIStyleState(this, GetStyleStatePtr(index));
    return slot.Get();
}

void GUIStyle::SetState(StateIndex index, GUIStyleState* value)
{
    InternalCalls::GUIStyleAssignStyleState(this, index, pravix::Ref<GUIStyleState>(value)->m_NativeRecord);
}

RectOffset* GUIStyle::GetOffset(OffsetIndex index)
{
    pravix::Ref<RectOffset>& slot = OffsetSlot(index);
    if (slot.Get() == nullptr)
        slot = pravix::New<RectOffset>(this, GetRectOffsetPtr(index));
    return slot.Get();
}

void GUIStyle::SetOffset(OffsetIndex index, RectOffset* value)
{
    InternalCalls::GUIStyleAssignRectOffset(this, index, pravix::Ref<RectOffset>(value)->m_NativeRecord);
}

intptr_t GUIStyle::GetStyleStatePtr(int32_t index)
{
    intptr_t record = 0;
    InternalCalls::GUIStyleGetStyleStatePtr(this, index, &record);
    return record;
}

intptr_t GUIStyle::GetRectOffsetPtr(int32_t index)
{
    intptr_t record = 0;
    InternalCalls::GUIStyleGetRectOffsetPtr(this, index, &record);
    return record;
}

void GUIStyle::Draw(Rect position, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
{
    Internal_Draw(m_NativeRecord, position, GUIContent::GetNone(), isHover, isActive, on, hasKeyboardFocus);
}

void GUIStyle::Draw(Rect position, pravix::String* text, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
{
    Internal_Draw(m_NativeRecord, position, GUIContent::TempText(text), isHover, isActive, on, hasKeyboardFocus);
}

void GUIStyle::Draw(Rect position, Texture* image, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
{
    Internal_Draw(m_NativeRecord, position, GUIContent::TempImage(image), isHover, isActive, on, hasKeyboardFocus);
}

void GUIStyle::Draw(Rect position, GUIContent* content, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
{
    Internal_Draw(m_NativeRecord, position, content, isHover, isActive, on, hasKeyboardFocus);
}

void GUIStyle::Draw(Rect position, GUIContent* content, int32_t controlID, bool on)
{
    if (content == nullptr)
    {
        Debug::WriteError(pravix::Str("GUIStyle.Draw was called with a null GUIContent; use GUIContent.none"));
        return;
    }
    InternalCalls::GUIStyleDrawForControl(m_NativeRecord, &position, content, controlID, on);
}

void GUIStyle::Internal_Draw(intptr_t record, Rect position, GUIContent* content, bool isHover, bool isActive, bool on,
                             bool hasKeyboardFocus)
{
    Internal_DrawArguments arguments;
    arguments.target = record;
    arguments.position = position;
    arguments.isHover = isHover ? 1 : 0;
    arguments.isActive = isActive ? 1 : 0;
    arguments.on = on ? 1 : 0;
    arguments.hasKeyboardFocus = hasKeyboardFocus ? 1 : 0;
    InternalCalls::GUIStyleDraw(content, &arguments);
}

void GUIStyle::Internal_DrawPrefixLabel(intptr_t record, Rect position, GUIContent* content, int32_t controlID, bool on)
{
    InternalCalls::GUIStyleDrawPrefixLabel(record, &position, content, controlID, on);
}

void GUIStyle::DrawCursor(Rect position, GUIContent* content, int32_t, int32_t characterIndex)
{
    Event* current = Event::GetCurrent();
    if (current == nullptr || current->GetType() != kGUIEventRepaint)
        return;
    Color color = CursorColor();
    InternalCalls::GUIStyleDrawCursor(m_NativeRecord, &position, content, characterIndex, &color);
}

void GUIStyle::DrawWithTextSelection(Rect position, GUIContent* content, int32_t controlID, int32_t first, int32_t last,
                                     bool drawSelectionAsComposition)
{
    Internal_DrawWithTextSelectionArguments arguments;
    arguments.target = m_NativeRecord;
    arguments.position = position;
    arguments.firstPos = first;
    arguments.lastPos = last;
    arguments.cursorColor = CursorColor();
    arguments.selectionColor = pravix::Ref<GUISettings>(GUI::GetSkin()->GetSettings())->GetSelectionColor();
    arguments.isHover = ContainsMouse(position) ? 1 : 0;
    arguments.isActive = controlID == GUIUtility::GetHotControl() ? 1 : 0;
    arguments.on = 0;
    arguments.hasKeyboardFocus = controlID == GUIUtility::GetKeyboardControl() && showKeyboardFocus ? 1 : 0;
    arguments.drawSelectionAsComposition = drawSelectionAsComposition ? 1 : 0;
    InternalCalls::GUIStyleDrawWithTextSelection(content, &arguments);
}

void GUIStyle::SetMouseTooltip(pravix::String* tooltip, Rect screenRect)
{
    InternalCalls::GUIStyleSetMouseTooltip(this, tooltip, &screenRect);
}

Vector2 GUIStyle::CalcSize(GUIContent* content)
{
    Vector2 size;
    InternalCalls::GUIStyleCalcSize(m_NativeRecord, content, &size);
    return size;
}

Vector2 GUIStyle::CalcSizeWithConstraints(GUIContent* content, Vector2 constraints)
{
    Vector2 size;
    InternalCalls::GUIStyleCalcSizeWithConstraints(m_NativeRecord, content, &constraints, &size);
    return size;
}

Vector2 GUIStyle::CalcScreenSize(Vector2 contentSize)
{
    pravix::Ref<RectOffset> padding = GetPadding();
    const float fixedWidth = GetFixedWidth();
    const float fixedHeight = GetFixedHeight();
    return Vector2(fixedWidth != 0.0f ? fixedWidth : std::ceil(contentSize.x + float(padding->GetHorizontal())),
                   fixedHeight != 0.0f ? fixedHeight : std::ceil(contentSize.y + float(padding->GetVertical())));
}

float GUIStyle::CalcHeight(GUIContent* content, float width)
{
    return InternalCalls::GUIStyleCalcHeight(m_NativeRecord, content, width);
}

void GUIStyle::CalcMinMaxWidth(GUIContent* content, float& minWidth, float& maxWidth)
{
    InternalCalls::GUIStyleCalcMinMaxWidth(m_NativeRecord, content, &minWidth, &maxWidth);
}

Vector2 GUIStyle::GetCursorPixelPosition(Rect position, GUIContent* content, int32_t characterIndex)
{
    Vector2 point;
    InternalCalls::GUIStyleGetCursorPixelPosition(m_NativeRecord, &position, content, characterIndex, &point);
    return point;
}

int32_t GUIStyle::GetCursorStringIndex(Rect position, GUIContent* content, Vector2 point)
{
    return InternalCalls::GUIStyleGetCursorStringIndex(m_NativeRecord, &position, content, &point);
}

int32_t GUIStyle::GetNumCharactersThatFitWithinWidth(pravix::String* text, float width)
{
    return InternalCalls::GUIStyleGetNumCharactersThatFitWithinWidth(m_NativeRecord, text, width);
}

pravix::String* GUIStyle::ToString()
{
    return pravix::String::Concat(pravix::String::Concat(pravix::Str("GUIStyle '"), GetName()), pravix::Str("'"));
}
} // namespace TessalyEngine
