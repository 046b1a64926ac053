#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"

// The native side of TessalyEngine.Renderer: its material slots and its sorting. Every call raises the
// empty null-reference exception for a null or destroyed receiver.

// The renderer's own copy of its first material, made on first request.
pravix::Object* RendererGetMaterial(pravix::Object* self);
// Slot 0's material; null with no slots, for an empty slot or a missing material.
pravix::Object* RendererGetSharedMaterial(pravix::Object* self);
// Makes at least one slot, then stores the material (null or destroyed: an empty slot) in slot 0.
void RendererSetSharedMaterial(pravix::Object* self, pravix::Object* material);
// Every slot's own copy, as a new array.
pravix::Object* RendererGetMaterials(pravix::Object* self);
// One slot per element, destroyed and null elements empty; a null array raises "material array is null".
void RendererSetSharedMaterials(pravix::Object* self, pravix::Object* materials);
pravix::String* RendererGetSortingLayerName(pravix::Object* self);
// A name no sorting layer has sets the default layer.
void RendererSetSortingLayerName(pravix::Object* self, pravix::String* name);
int32_t RendererGetSortingLayerID(pravix::Object* self);
int32_t RendererGetSortingOrder(pravix::Object* self);
// The order keeps its low 16 bits, read signed.
void RendererSetSortingOrder(pravix::Object* self, int32_t order);
