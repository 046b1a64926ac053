#pragma once
#include "Platform/Pravix/Object.h"
#include "managed/engine/Color.h"

// The native side of TessalyEngine.GUITexture: its tint and texture. Every call raises the empty
// null-reference exception for a null or destroyed receiver.

void GUITextureGetColor(pravix::Object* self, TessalyEngine::Color* color);
// Stores the colour and rebuilds the element's drawing data.
void GUITextureSetColor(pravix::Object* self, TessalyEngine::Color* color);
// The texture's managed object, null without one.
pravix::Object* GUITextureGetTexture(pravix::Object* self);
// A null or destroyed texture clears the element's texture.
void GUITextureSetTexture(pravix::Object* self, pravix::Object* texture);
