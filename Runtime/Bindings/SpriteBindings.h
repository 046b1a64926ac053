#pragma once
#include "Platform/Pravix/Object.h"
#include "managed/engine/Bounds.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector4.h"

// The native side of TessalyEngine.Sprite and TessalyEngine.Sprites.DataUtility: a sprite's geometry,
// packing and UV data as the sprite computes them. A null or destroyed sprite, receiver or argument,
// raises the empty null-reference exception. Borders, paddings and UV rectangles are (left, bottom, right,
// top).

// The local box, neither moved nor flipped; 0.1 deep either side.
void SpriteGetBounds(pravix::Object* self, TessalyEngine::Bounds* result);
void SpriteGetRect(pravix::Object* self, TessalyEngine::Rect* result);
float SpriteGetPixelsPerUnit(pravix::Object* self);
// Null when the texture reference does not resolve.
pravix::Object* SpriteGetTexture(pravix::Object* self);
pravix::Object* SpriteGetAssociatedAlphaSplitTexture(pravix::Object* self);
// A tightly packed sprite has no texture rectangle: TessalyException, and nothing is written.
void SpriteGetTextureRect(pravix::Object* self, TessalyEngine::Rect* result);
bool SpriteGetPacked(pravix::Object* self);
void SpriteInternalGetTextureRectOffset(pravix::Object* sprite, TessalyEngine::Vector2* result);
void SpriteGetBorder(pravix::Object* self, TessalyEngine::Vector4* result);

// (0, 0, 1, 1) when the sprite's texture does not resolve.
void DataUtilityGetInnerUV(pravix::Object* sprite, TessalyEngine::Vector4* result);
void DataUtilityGetOuterUV(pravix::Object* sprite, TessalyEngine::Vector4* result);
// In pixels; needs no texture.
void DataUtilityGetPadding(pravix::Object* sprite, TessalyEngine::Vector4* result);
// (border left + right, border bottom + top).
void DataUtilityGetMinSize(pravix::Object* sprite, TessalyEngine::Vector2* result);
