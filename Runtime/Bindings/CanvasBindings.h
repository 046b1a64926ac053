#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Vector2.h"

// The native side of TessalyEngine.Canvas and TessalyEngine.RectTransformUtility. The canvas calls raise the
// empty null-reference exception for a null or destroyed receiver and act on the root canvas or the sorting
// owner as UI::Canvas does; the utility takes null or destroyed rect transforms, transforms, canvases and
// cameras as none.

int32_t CanvasGetRenderMode(pravix::Object* self);
bool CanvasGetIsRootCanvas(pravix::Object* self);
pravix::Object* CanvasGetWorldCamera(pravix::Object* self);
float CanvasGetScaleFactor(pravix::Object* self);
// At least 0.0001; NaN and the unchanged value do nothing.
void CanvasSetScaleFactor(pravix::Object* self, float scale);
float CanvasGetReferencePixelsPerUnit(pravix::Object* self);
void CanvasSetReferencePixelsPerUnit(pravix::Object* self, float value);
bool CanvasGetPixelPerfect(pravix::Object* self);
int32_t CanvasGetRenderOrder(pravix::Object* self);
bool CanvasGetOverrideSorting(pravix::Object* self);
// Only on a nested canvas and only for a change.
void CanvasSetOverrideSorting(pravix::Object* self, bool value);
// The sorting owner's order as a signed 16-bit value; ignored on a canvas that is no sorting owner.
int32_t CanvasGetSortingOrder(pravix::Object* self);
void CanvasSetSortingOrder(pravix::Object* self, int32_t order);
int32_t CanvasGetTargetDisplay(pravix::Object* self);
int32_t CanvasGetSortingLayerID(pravix::Object* self);
void CanvasSetSortingLayerID(pravix::Object* self, int32_t id);
pravix::Object* CanvasGetRootCanvas(pravix::Object* self);
pravix::Object* CanvasGetDefaultCanvasMaterial();
pravix::Object* CanvasGetETC1SupportedCanvasMaterial();

// False without a rect transform.
bool RectTransformUtilityRectangleContainsScreenPoint(pravix::Object* rectTransform, TessalyEngine::Vector2* point,
                                                      pravix::Object* camera);
void RectTransformUtilityPixelAdjustPoint(TessalyEngine::Vector2* point, pravix::Object* element,
                                          pravix::Object* canvas, TessalyEngine::Vector2* result);
// The zero rectangle without a rect transform.
void RectTransformUtilityPixelAdjustRect(pravix::Object* rectTransform, pravix::Object* canvas,
                                         TessalyEngine::Rect* result);
