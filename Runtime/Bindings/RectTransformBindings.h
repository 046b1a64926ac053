#pragma once

#include "Platform/Pravix/Object.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Vector2.h"

// The native side of TessalyEngine.RectTransform: the five layout vectors and the rectangle. Every call
// raises the empty null-reference exception for a null or destroyed receiver. The getters copy the stored
// vectors; only the rectangle is brought up to date first.

void RectTransformGetRect(pravix::Object* self, TessalyEngine::Rect* result);
void RectTransformGetAnchorMin(pravix::Object* self, TessalyEngine::Vector2* result);
void RectTransformSetAnchorMin(pravix::Object* self, TessalyEngine::Vector2* value);
void RectTransformGetAnchorMax(pravix::Object* self, TessalyEngine::Vector2* result);
void RectTransformSetAnchorMax(pravix::Object* self, TessalyEngine::Vector2* value);
void RectTransformGetAnchoredPosition(pravix::Object* self, TessalyEngine::Vector2* result);
void RectTransformSetAnchoredPosition(pravix::Object* self, TessalyEngine::Vector2* value);
void RectTransformGetSizeDelta(pravix::Object* self, TessalyEngine::Vector2* result);
void RectTransformSetSizeDelta(pravix::Object* self, TessalyEngine::Vector2* value);
void RectTransformGetPivot(pravix::Object* self, TessalyEngine::Vector2* result);
void RectTransformSetPivot(pravix::Object* self, TessalyEngine::Vector2* value);

// Fills the rect transform's awake seam: the managed SendReapplyDrivenProperties with the rect transform,
// once the scripting manager exists.
void InstallRectTransformAwakeCallback();
