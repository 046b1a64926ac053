#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/Color.h"
#include "managed/engine/Rect.h"

// The native side of TessalyEngine.CanvasRenderer and TessalyEngine.CanvasGroup. Each call raises the empty
// null-reference exception for a null or destroyed receiver; material, texture and mesh arguments that are
// null or destroyed pass as none. The renderer's setters raise its change bits and ask the canvas manager
// to rebuild its batch node (UI::CanvasRenderer). The vertex streams are UIVertexStreams.h.

void CanvasRendererSetColor(pravix::Object* self, TessalyEngine::Color* color);
void CanvasRendererGetColor(pravix::Object* self, TessalyEngine::Color* result);
void CanvasRendererEnableRectClipping(pravix::Object* self, TessalyEngine::Rect* rect);
void CanvasRendererDisableRectClipping(pravix::Object* self);
void CanvasRendererSetHasPopInstruction(pravix::Object* self, bool value);
int32_t CanvasRendererGetMaterialCount(pravix::Object* self);
void CanvasRendererSetMaterialCount(pravix::Object* self, int32_t count);
// An index outside the slots logs "Failed setting material. Index is out of bounds." and changes nothing.
void CanvasRendererSetMaterial(pravix::Object* self, pravix::Object* material, int32_t index);
void CanvasRendererSetPopMaterialCount(pravix::Object* self, int32_t count);
void CanvasRendererSetPopMaterial(pravix::Object* self, pravix::Object* material, int32_t index);
void CanvasRendererSetTexture(pravix::Object* self, pravix::Object* texture);
void CanvasRendererSetAlphaTexture(pravix::Object* self, pravix::Object* texture);
void CanvasRendererSetMesh(pravix::Object* self, pravix::Object* mesh);
void CanvasRendererClear(pravix::Object* self);
bool CanvasRendererGetCull(pravix::Object* self);
void CanvasRendererSetCull(pravix::Object* self, bool cull);
// -1 while the renderer is in no canvas batch.
int32_t CanvasRendererGetAbsoluteDepth(pravix::Object* self);
bool CanvasRendererGetHasMoved(pravix::Object* self);

float CanvasGroupGetAlpha(pravix::Object* self);
// Clamped to [0, 1]; an enabled group passes the change on to the renderers below it.
void CanvasGroupSetAlpha(pravix::Object* self, float alpha);
bool CanvasGroupGetInteractable(pravix::Object* self);
bool CanvasGroupGetBlocksRaycasts(pravix::Object* self);
bool CanvasGroupGetIgnoreParentGroups(pravix::Object* self);
