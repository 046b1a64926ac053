#pragma once
#include "Platform/Pravix/Object.h"
#include "managed/engine/Color.h"

// The native side of TessalyEngine.Light: its colour. Both calls raise the empty null-reference exception
// for a null or destroyed receiver.

// The colour of the light's current render record.
void LightGetColor(pravix::Object* self, TessalyEngine::Color* color);
// Stored unclamped in a record of the light's own, so records held by culling and drawing keep theirs.
void LightSetColor(pravix::Object* self, TessalyEngine::Color* color);
