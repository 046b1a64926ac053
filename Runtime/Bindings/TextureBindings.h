#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/Vector2.h"

// The native side of TessalyEngine.Texture's sampling settings and sizes. Every call raises the empty
// null-reference exception for a null or destroyed receiver.

void TextureSetFilterMode(pravix::Object* self, int32_t mode);
void TextureSetWrapMode(pravix::Object* self, int32_t mode);
int32_t TextureGetWrapMode(pravix::Object* self);
void TextureGetTexelSize(pravix::Object* self, TessalyEngine::Vector2* result);
int32_t TextureInternalGetWidth(pravix::Object* texture);
int32_t TextureInternalGetHeight(pravix::Object* texture);
