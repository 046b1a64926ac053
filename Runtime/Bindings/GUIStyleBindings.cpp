#include "Runtime/Bindings/GUIStyleBindings.h"

#include <cstring>

#include "Platform/Pravix/StringView.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Bindings/BindingStrings.h"
#include "Runtime/Bindings/GUIBindings.h"
#include "Runtime/IMGUI/Events/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"

namespace
{
using NativeStyle = ::GUIStyle;
using NativeState = ::GUIStyleState;

constexpr int32_t kStateCount = 8;
constexpr int32_t kOffsetCount = 4;

NativeStyle& RecordOf(TessalyEngine::GUIStyle* self)
{
    if (self == nullptr || self->m_NativeRecord == 0)
        RaiseManagedNullReferenceException("GetRef");
    return *reinterpret_cast<NativeStyle*>(self->m_NativeRecord);
}

NativeState& RecordOf(TessalyEngine::GUIStyleState* self)
{
    if (self == nullptr || self->m_NativeRecord == 0)
        RaiseManagedNullReferenceException("GetRef");
    return *reinterpret_cast<NativeState*>(self->m_NativeRecord);
}

NativeState& StateAt(NativeStyle& style, int32_t index)
{
    NativeState* const states[kStateCount] = {&style.m_Normal,   &style.m_Hover,    &style.m_Active,
                                              &style.m_Focused,  &style.m_OnNormal, &style.m_OnHover,
                                              &style.m_OnActive, &style.m_OnFocused};
    if (index < 0 || index >= kStateCount)
        RaiseManagedArgumentException("GUIStyle state index %d is outside 0 to %d", index, kStateCount - 1);
    return *states[index];
}

RectOffset& OffsetAt(NativeStyle& style, int32_t index)
{
    RectOffset* const offsets[kOffsetCount] = {&style.m_Border, &style.m_Margin, &style.m_Padding, &style.m_Overflow};
    if (index < 0 || index >= kOffsetCount)
        RaiseManagedArgumentException("GUIStyle offset index %d is outside 0 to %d", index, kOffsetCount - 1);
    return *offsets[index];
}

template <class Record> const Record& SourceRecord(intptr_t source)
{
    if (source == 0)
        RaiseManagedNullReferenceException("GetRef");
    return *reinterpret_cast<const Record*>(source);
}

// A loading-thread lookup searches what is loading under the loading lock before the persistent manager.
pravix::Object* ManagedOf(int32_t instanceID, bool duringLoading = false)
{
    if (instanceID == 0)
        return nullptr;
    return static_cast<pravix::Object*>(GetOrCreateManagedWrapper(ResolvePPtrInstanceID(instanceID, duringLoading)));
}

int32_t InstanceIDOf(pravix::Object* managed)
{
    Object* native = ManagedObjectGetNative(managed);
    return native != nullptr ? native->GetInstanceID() : 0;
}

TessalyEngine::Vector2 ToManaged(const Vector2f& v)
{
    return TessalyEngine::Vector2(v.x, v.y);
}
} // namespace

void GUIStyleInit(TessalyEngine::GUIStyle* self)
{
    self->m_NativeRecord = reinterpret_cast<intptr_t>(new NativeStyle());
}

void GUIStyleInitCopy(TessalyEngine::GUIStyle* self, TessalyEngine::GUIStyle* other)
{
    auto* record = new NativeStyle();
    if (other == nullptr || other->m_NativeRecord == 0)
    {
        delete record;
        RaiseManagedNullReferenceException("GetRef");
    }
    *record = *reinterpret_cast<const NativeStyle*>(other->m_NativeRecord);
    self->m_NativeRecord = reinterpret_cast<intptr_t>(record);
}

void GUIStyleCleanup(TessalyEngine::GUIStyle* self)
{
    if (self == nullptr || self->m_NativeRecord == 0)
        return;
    delete reinterpret_cast<NativeStyle*>(self->m_NativeRecord);
    self->m_NativeRecord = 0;
}

pravix::String* GUIStyleGetName(TessalyEngine::GUIStyle* self)
{
    const EngineString& name = RecordOf(self).m_Name;
    return pravix::String::FromUTF8(name.data(), name.size());
}

void GUIStyleSetName(TessalyEngine::GUIStyle* self, pravix::String* name)
{
    RecordOf(self).m_Name = StringArgumentToUTF8(name);
}

void GUIStyleGetStyleStatePtr(TessalyEngine::GUIStyle* self, int32_t index, intptr_t* state)
{
    *state = reinterpret_cast<intptr_t>(&StateAt(RecordOf(self), index));
}

void GUIStyleAssignStyleState(TessalyEngine::GUIStyle* self, int32_t index, intptr_t source)
{
    StateAt(RecordOf(self), index) = SourceRecord<NativeState>(source);
}

void GUIStyleGetRectOffsetPtr(TessalyEngine::GUIStyle* self, int32_t index, intptr_t* offset)
{
    *offset = reinterpret_cast<intptr_t>(&OffsetAt(RecordOf(self), index));
}

void GUIStyleAssignRectOffset(TessalyEngine::GUIStyle* self, int32_t index, intptr_t source)
{
    OffsetAt(RecordOf(self), index) = SourceRecord<RectOffset>(source);
}

int32_t GUIStyleGetImagePosition(TessalyEngine::GUIStyle* self)
{
    return RecordOf(self).m_ImagePosition;
}

void GUIStyleSetImagePosition(TessalyEngine::GUIStyle* self, int32_t value)
{
    RecordOf(self).m_ImagePosition = value;
}

int32_t GUIStyleGetAlignment(TessalyEngine::GUIStyle* self)
{
    return RecordOf(self).m_Alignment;
}

void GUIStyleSetAlignment(TessalyEngine::GUIStyle* self, int32_t value)
{
    RecordOf(self).m_Alignment = value;
}

int32_t GUIStyleGetClipping(TessalyEngine::GUIStyle* self)
{
    return RecordOf(self).m_TextClipping;
}

void GUIStyleSetClipping(TessalyEngine::GUIStyle* self, int32_t value)
{
    RecordOf(self).m_TextClipping = value;
}

int32_t GUIStyleGetFontSize(TessalyEngine::GUIStyle* self)
{
    return RecordOf(self).m_FontSize;
}

void GUIStyleSetFontSize(TessalyEngine::GUIStyle* self, int32_t value)
{
    RecordOf(self).m_FontSize = value;
}

int32_t GUIStyleGetFontStyle(TessalyEngine::GUIStyle* self)
{
    return RecordOf(self).m_FontStyle;
}

void GUIStyleSetFontStyle(TessalyEngine::GUIStyle* self, int32_t value)
{
    RecordOf(self).m_FontStyle = value;
}

bool GUIStyleGetWordWrap(TessalyEngine::GUIStyle* self)
{
    return RecordOf(self).m_WordWrap != 0;
}

void GUIStyleSetWordWrap(TessalyEngine::GUIStyle* self, bool value)
{
    RecordOf(self).m_WordWrap = value ? 1 : 0;
}

bool GUIStyleGetRichText(TessalyEngine::GUIStyle* self)
{
    return RecordOf(self).m_RichText != 0;
}

void GUIStyleSetRichText(TessalyEngine::GUIStyle* self, bool value)
{
    RecordOf(self).m_RichText = value ? 1 : 0;
}

bool GUIStyleGetStretchWidth(TessalyEngine::GUIStyle* self)
{
    return RecordOf(self).m_StretchWidth != 0;
}

void GUIStyleSetStretchWidth(TessalyEngine::GUIStyle* self, bool value)
{
    RecordOf(self).m_StretchWidth = value ? 1 : 0;
}

bool GUIStyleGetStretchHeight(TessalyEngine::GUIStyle* self)
{
    return RecordOf(self).m_StretchHeight != 0;
}

void GUIStyleSetStretchHeight(TessalyEngine::GUIStyle* self, bool value)
{
    RecordOf(self).m_StretchHeight = value ? 1 : 0;
}

float GUIStyleGetFixedWidth(TessalyEngine::GUIStyle* self)
{
    return RecordOf(self).m_FixedWidth;
}

void GUIStyleSetFixedWidth(TessalyEngine::GUIStyle* self, float value)
{
    RecordOf(self).m_FixedWidth = value;
}

float GUIStyleGetFixedHeight(TessalyEngine::GUIStyle* self)
{
    return RecordOf(self).m_FixedHeight;
}

void GUIStyleSetFixedHeight(TessalyEngine::GUIStyle* self, float value)
{
    RecordOf(self).m_FixedHeight = value;
}

void GUIStyleGetContentOffset(TessalyEngine::GUIStyle* self, TessalyEngine::Vector2* offset)
{
    *offset = ToManaged(RecordOf(self).m_ContentOffset);
}

void GUIStyleSetContentOffset(TessalyEngine::GUIStyle* self, TessalyEngine::Vector2* offset)
{
    RecordOf(self).m_ContentOffset = Vector2f(offset->x, offset->y);
}

void GUIStyleGetClipOffset(TessalyEngine::GUIStyle* self, TessalyEngine::Vector2* offset)
{
    *offset = ToManaged(RecordOf(self).m_ClipOffset);
}

void GUIStyleSetClipOffset(TessalyEngine::GUIStyle* self, TessalyEngine::Vector2* offset)
{
    RecordOf(self).m_ClipOffset = Vector2f(offset->x, offset->y);
}

void GUIStyleSetFontInternal(TessalyEngine::GUIStyle* self, pravix::Object* font)
{
    RecordOf(self).m_Font = InstanceIDOf(font);
}

pravix::Object* GUIStyleGetFontInternal(TessalyEngine::GUIStyle* self)
{
    return ManagedOf(RecordOf(self).m_Font);
}

pravix::Object* GUIStyleGetFontInternalDuringLoadingThread(TessalyEngine::GUIStyle* self)
{
    return ManagedOf(RecordOf(self).m_Font, true);
}

void GUIStyleSetMouseTooltip(TessalyEngine::GUIStyle* self, pravix::String* tooltip, TessalyEngine::Rect* screenRect)
{
    RecordOf(self);
    GUIState& state = CurrentGUIState();
    state.mouseTooltip = tooltip != nullptr ? std::u16string(tooltip->View()) : std::u16string();
    state.mouseTooltipRect = Rectf(screenRect->x, screenRect->y, screenRect->width, screenRect->height);
}

float GUIStyleGetCursorFlashOffset()
{
    return CurrentGUIState().cursorFlashOffset;
}

void GUIStyleSetDefaultFont(pravix::Object* font)
{
    SetGUIDefaultFont(ManagedObjectGetNative(font));
}

void GUIStyleStateInit(TessalyEngine::GUIStyleState* self)
{
    self->m_NativeRecord = reinterpret_cast<intptr_t>(new NativeState());
}

void GUIStyleStateCleanup(TessalyEngine::GUIStyleState* self)
{
    if (self == nullptr || self->m_NativeRecord == 0)
        return;
    delete reinterpret_cast<NativeState*>(self->m_NativeRecord);
    self->m_NativeRecord = 0;
}

pravix::Object* GUIStyleStateGetBackgroundInternal(TessalyEngine::GUIStyleState* self)
{
    return ManagedOf(RecordOf(self).m_Background);
}

pravix::Object* GUIStyleStateGetBackgroundInternalFromDeserialization(TessalyEngine::GUIStyleState* self)
{
    return ManagedOf(RecordOf(self).m_Background, true);
}

void GUIStyleStateSetTextColor(TessalyEngine::GUIStyleState* self, TessalyEngine::Color* color)
{
    RecordOf(self).m_TextColor = ColorRGBAf(color->r, color->g, color->b, color->a);
}
