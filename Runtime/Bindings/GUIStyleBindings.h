#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/GUIStyle.h"
#include "managed/engine/GUIStyleState.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Vector2.h"

// The native side of TessalyEngine.GUIStyle and GUIStyleState, over the style records. Every call on a
// style or state raises the null-reference exception "GetRef" for a null object or one without its
// record, and a state index outside 0..7 or an offset index outside 0..3 the argument exception.

// A new record: rich text on, stretching in width only, every state's text opaque black.
void GUIStyleInit(TessalyEngine::GUIStyle* self);
// A new record copied from the other style's; a missing other frees it again before raising.
void GUIStyleInitCopy(TessalyEngine::GUIStyle* self, TessalyEngine::GUIStyle* other);
// Nothing for a style without its record.
void GUIStyleCleanup(TessalyEngine::GUIStyle* self);
pravix::String* GUIStyleGetName(TessalyEngine::GUIStyle* self);
void GUIStyleSetName(TessalyEngine::GUIStyle* self, pravix::String* name);
// The addresses stay valid while the style lives and are never freed on their own.
void GUIStyleGetStyleStatePtr(TessalyEngine::GUIStyle* self, int32_t index, intptr_t* state);
void GUIStyleAssignStyleState(TessalyEngine::GUIStyle* self, int32_t index, intptr_t source);
void GUIStyleGetRectOffsetPtr(TessalyEngine::GUIStyle* self, int32_t index, intptr_t* offset);
void GUIStyleAssignRectOffset(TessalyEngine::GUIStyle* self, int32_t index, intptr_t source);
int32_t GUIStyleGetImagePosition(TessalyEngine::GUIStyle* self);
void GUIStyleSetImagePosition(TessalyEngine::GUIStyle* self, int32_t value);
int32_t GUIStyleGetAlignment(TessalyEngine::GUIStyle* self);
void GUIStyleSetAlignment(TessalyEngine::GUIStyle* self, int32_t value);
int32_t GUIStyleGetClipping(TessalyEngine::GUIStyle* self);
void GUIStyleSetClipping(TessalyEngine::GUIStyle* self, int32_t value);
int32_t GUIStyleGetFontSize(TessalyEngine::GUIStyle* self);
void GUIStyleSetFontSize(TessalyEngine::GUIStyle* self, int32_t value);
int32_t GUIStyleGetFontStyle(TessalyEngine::GUIStyle* self);
void GUIStyleSetFontStyle(TessalyEngine::GUIStyle* self, int32_t value);
bool GUIStyleGetWordWrap(TessalyEngine::GUIStyle* self);
void GUIStyleSetWordWrap(TessalyEngine::GUIStyle* self, bool value);
bool GUIStyleGetRichText(TessalyEngine::GUIStyle* self);
void GUIStyleSetRichText(TessalyEngine::GUIStyle* self, bool value);
bool GUIStyleGetStretchWidth(TessalyEngine::GUIStyle* self);
void GUIStyleSetStretchWidth(TessalyEngine::GUIStyle* self, bool value);
bool GUIStyleGetStretchHeight(TessalyEngine::GUIStyle* self);
void GUIStyleSetStretchHeight(TessalyEngine::GUIStyle* self, bool value);
float GUIStyleGetFixedWidth(TessalyEngine::GUIStyle* self);
void GUIStyleSetFixedWidth(TessalyEngine::GUIStyle* self, float value);
float GUIStyleGetFixedHeight(TessalyEngine::GUIStyle* self);
void GUIStyleSetFixedHeight(TessalyEngine::GUIStyle* self, float value);
void GUIStyleGetContentOffset(TessalyEngine::GUIStyle* self, TessalyEngine::Vector2* offset);
void GUIStyleSetContentOffset(TessalyEngine::GUIStyle* self, TessalyEngine::Vector2* offset);
void GUIStyleGetClipOffset(TessalyEngine::GUIStyle* self, TessalyEngine::Vector2* offset);
void GUIStyleSetClipOffset(TessalyEngine::GUIStyle* self, TessalyEngine::Vector2* offset);
// No font for null or a destroyed one.
void GUIStyleSetFontInternal(TessalyEngine::GUIStyle* self, pravix::Object* font);
pravix::Object* GUIStyleGetFontInternal(TessalyEngine::GUIStyle* self);
// The same lookup while objects load on the loading thread: under the loading lock, then through the
// persistent manager.
pravix::Object* GUIStyleGetFontInternalDuringLoadingThread(TessalyEngine::GUIStyle* self);
// The tooltip of the control under the mouse, for the current display.
void GUIStyleSetMouseTooltip(TessalyEngine::GUIStyle* self, pravix::String* tooltip, TessalyEngine::Rect* screenRect);
float GUIStyleGetCursorFlashOffset();
// The font of every style without one; null for none.
void GUIStyleSetDefaultFont(pravix::Object* font);

// A new standalone state: no background, opaque black text.
void GUIStyleStateInit(TessalyEngine::GUIStyleState* self);
void GUIStyleStateCleanup(TessalyEngine::GUIStyleState* self);
// The background texture's managed object, loaded when it is not yet; null for none.
pravix::Object* GUIStyleStateGetBackgroundInternal(TessalyEngine::GUIStyleState* self);
// The same lookup while objects load on the loading thread.
pravix::Object* GUIStyleStateGetBackgroundInternalFromDeserialization(TessalyEngine::GUIStyleState* self);
void GUIStyleStateSetTextColor(TessalyEngine::GUIStyleState* self, TessalyEngine::Color* color);
