#pragma once
#include "Platform/Pravix/Object.h"
#include "managed/engine/Color.h"

// The native side of TessalyEngine.SpriteRenderer: its sprite and its tint. A null or destroyed renderer
// raises the empty null-reference exception.

// Null when the renderer has no sprite or its sprite does not resolve.
pravix::Object* SpriteRendererGetSpriteInternal(pravix::Object* self);
// A null or destroyed sprite clears the renderer's sprite; the same sprite again changes nothing.
void SpriteRendererSetSpriteInternal(pravix::Object* self, pravix::Object* sprite);
void SpriteRendererGetColor(pravix::Object* self, TessalyEngine::Color* result);
// Read when the renderer draws; nothing else changes.
void SpriteRendererSetColor(pravix::Object* self, TessalyEngine::Color* color);
