#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/Vector3.h"

// TessalyEngine.DebugLogHandler and TessalyEngine.Debug. Script messages and exceptions go to the engine's
// log about their context object; off the main thread the context is dropped (the object registry
// belongs to the main thread).

// Types 0 to 4 (error, assert, warning, log, exception) log in their script mode; any other type logs as
// an assert. Script messages keep the managed stack trace as it is.
void DebugLogHandlerInternalLog(int32_t logType, pravix::String* message, pravix::Object* context);
// One exception entry with the exception's message and managed stack trace.
void DebugLogHandlerInternalLogException(pravix::Object* exception, pravix::Object* context);

// Editor aids: nothing happens in the player.
void DebugDrawLine(TessalyEngine::Vector3* start, TessalyEngine::Vector3* end, TessalyEngine::Color* color,
                   float duration, bool depthTest);
void DebugBreak();
