#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Font.h"

// The native side of TessalyEngine.Font, over the text module's fonts. Every call raises the empty
// null-reference exception for a null or destroyed receiver.

pravix::Object* FontGetMaterial(pravix::Object* self);
bool FontHasCharacter(pravix::Object* self, char16_t character);
pravix::Array<pravix::Ref<pravix::String>>* FontGetFontNames(pravix::Object* self);
// A null string asks for nothing.
void FontRequestCharactersInTexture(pravix::Object* self, pravix::String* characters, int32_t size, int32_t style);
// False, with the record untouched, when the glyph is not in the texture at that size and style.
bool FontGetCharacterInfo(pravix::Object* self, char16_t character, TessalyEngine::CharacterInfo* info, int32_t size,
                          int32_t style);
bool FontGetDynamic(pravix::Object* self);
int32_t FontGetFontSize(pravix::Object* self);

// Fills the fonts' texture-rebuilt seam: the managed InvokeTextureRebuilt_Internal with the font.
void InstallFontTextureRebuiltCallback();
