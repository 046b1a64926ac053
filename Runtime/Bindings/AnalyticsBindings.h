#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"

// TessalyEngine.Analytics.CustomEventData: its first field owns a native custom event. Every add on a
// destroyed event raises; an add of a name the event has returns false and changes nothing.
void CustomEventDataInternalCreate(pravix::Object* self, pravix::String* name);
void CustomEventDataInternalDestroy(pravix::Object* self);
bool CustomEventDataAddString(pravix::Object* self, pravix::String* key, pravix::String* value);
bool CustomEventDataAddBool(pravix::Object* self, pravix::String* key, bool value);
bool CustomEventDataAddChar(pravix::Object* self, pravix::String* key, char16_t value);
bool CustomEventDataAddByte(pravix::Object* self, pravix::String* key, uint8_t value);
bool CustomEventDataAddSByte(pravix::Object* self, pravix::String* key, int8_t value);
bool CustomEventDataAddInt16(pravix::Object* self, pravix::String* key, int16_t value);
bool CustomEventDataAddUInt16(pravix::Object* self, pravix::String* key, uint16_t value);
bool CustomEventDataAddInt32(pravix::Object* self, pravix::String* key, int32_t value);
bool CustomEventDataAddUInt32(pravix::Object* self, pravix::String* key, uint32_t value);
bool CustomEventDataAddInt64(pravix::Object* self, pravix::String* key, int64_t value);
bool CustomEventDataAddUInt64(pravix::Object* self, pravix::String* key, uint64_t value);
bool CustomEventDataAddDouble(pravix::Object* self, pravix::String* key, double value);

// TessalyEngine.Analytics.TessalyAnalyticsHandler: its first field holds a reference to the analytics
// service, zero without the analytics manager; without a service the sends answer 1.
void TessalyAnalyticsHandlerInternalCreate(pravix::Object* self);
void TessalyAnalyticsHandlerInternalDestroy(pravix::Object* self);
int32_t TessalyAnalyticsHandlerSendCustomEventName(pravix::Object* self, pravix::String* name);
int32_t TessalyAnalyticsHandlerSendCustomEvent(pravix::Object* self, pravix::Object* event);
