#pragma once
#include "Runtime/Core/Containers/EngineString.h"

// The immediate-mode GUI's process-wide copy buffer, empty at start-up; the platform pasteboard is not
// involved. Main thread only; nothing is locked.
EngineString GetSystemCopyBuffer();
void SetSystemCopyBuffer(const char* text);
// Frees the text, leaving the buffer empty; the files module's clean-up calls it.
void ReleaseSystemCopyBuffer();
