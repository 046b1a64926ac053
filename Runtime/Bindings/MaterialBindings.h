#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/Vector2.h"

// The native side of TessalyEngine.Material: creation, shader, properties by name id, render queue and
// keywords. Every call raises the empty null-reference exception for a null or destroyed receiver; other
// object arguments that are null or destroyed pass as null unless a call says otherwise.

// Both raise the empty null-reference exception for a null or destroyed shader or source.
void MaterialInternalCreateWithShader(pravix::Object* self, pravix::Object* shader);
void MaterialInternalCreateWithMaterial(pravix::Object* self, pravix::Object* source);
// The error shader when the material has none.
pravix::Object* MaterialGetShader(pravix::Object* self);
void MaterialSetShader(pravix::Object* self, pravix::Object* shader);
void MaterialSetColor(pravix::Object* self, int32_t name, TessalyEngine::Color* color);
// (0, 0, 0, 0) for a property the material does not have.
void MaterialGetColor(pravix::Object* self, int32_t name, TessalyEngine::Color* result);
void MaterialSetTexture(pravix::Object* self, int32_t name, pravix::Object* texture);
pravix::Object* MaterialGetTexture(pravix::Object* self, int32_t name);
// Each keeps the other half of the property's scale and offset.
void MaterialSetTextureOffset(pravix::Object* self, pravix::String* name, TessalyEngine::Vector2* offset);
void MaterialSetTextureScale(pravix::Object* self, pravix::String* name, TessalyEngine::Vector2* scale);
void MaterialSetFloat(pravix::Object* self, int32_t name, float value);
bool MaterialHasProperty(pravix::Object* self, int32_t name);
int32_t MaterialGetRenderQueue(pravix::Object* self);
// Stored unchecked; a negative queue means the shader's.
void MaterialSetRenderQueue(pravix::Object* self, int32_t queue);
// A null or destroyed source is logged and changes nothing.
void MaterialCopyPropertiesFromMaterial(pravix::Object* self, pravix::Object* source);
void MaterialEnableKeyword(pravix::Object* self, pravix::String* keyword);
void MaterialDisableKeyword(pravix::Object* self, pravix::String* keyword);
// The enabled keywords in byte order.
pravix::Array<pravix::Ref<pravix::String>>* MaterialGetShaderKeywords(pravix::Object* self);
