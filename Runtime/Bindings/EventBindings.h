#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/engine/Event.h"
#include "managed/engine/Vector2.h"

// The native side of TessalyEngine.Event, over the GUI event records. Every call on an event raises the
// null-reference exception "GetRef" for a null event or one without its record.

// A new record of the display that no control is to see yet.
void EventInit(TessalyEngine::Event* self, int32_t displayIndex);
// Nothing for an event without its record.
void EventCleanup(TessalyEngine::Event* self);
int32_t EventGetRawType(TessalyEngine::Event* self);
// As the GUI state of the event's display presents it: a filtered event reads as ignored.
int32_t EventGetType(TessalyEngine::Event* self);
int32_t EventGetTypeForControl(TessalyEngine::Event* self, int32_t controlID);
void EventGetMousePosition(TessalyEngine::Event* self, TessalyEngine::Vector2* position);
void EventGetMouseDelta(TessalyEngine::Event* self, TessalyEngine::Vector2* delta);
int32_t EventGetModifiers(TessalyEngine::Event* self);
char16_t EventGetCharacter(TessalyEngine::Event* self);
// "" for an event without a command.
pravix::String* EventGetCommandName(TessalyEngine::Event* self);
int32_t EventGetKeyCode(TessalyEngine::Event* self);
// The record becomes the current event of its display's GUI state, which does not own it.
void EventSetNativeEvent(intptr_t record);
void EventSetDisplayIndex(TessalyEngine::Event* self, int32_t displayIndex);
void EventUse(TessalyEngine::Event* self);
// The oldest queued GUI event into the given one; false, the event untouched, when none is queued.
bool EventPopEvent(TessalyEngine::Event* event);
