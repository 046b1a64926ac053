#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/Rect.h"
#include "managed/engine/TextGenerator.h"

// The native side of TessalyEngine.TextGenerator, over the text module's generator. Every call but Init
// and Dispose_cpp raises the null-reference exception "GetRef" for a null generator or one without its
// native generator.

// Stores a new native generator in the managed one.
void TextGeneratorInit(TessalyEngine::TextGenerator* self);
// Releases the native generator and clears the pointer, so that a second call does nothing.
void TextGeneratorDisposeCpp(TessalyEngine::TextGenerator* self);
// A null string generates as the empty one; a missing or destroyed font gives error flag 4.
bool TextGeneratorPopulateInternal(TessalyEngine::TextGenerator* self, pravix::String* str, pravix::Object* font,
                                   TessalyEngine::Color* color, int32_t fontSize, float scaleFactor, float lineSpacing,
                                   int32_t style, bool richText, bool bestFit, int32_t bestFitMinSize,
                                   int32_t bestFitMaxSize, int32_t verticalOverflow, int32_t horizontalOverflow,
                                   bool updateBounds, int32_t anchor, float extentsX, float extentsY, float pivotX,
                                   float pivotY, bool generateOutOfBounds, bool alignByGeometry, uint32_t* error);
// The last generation's records into the list, which must not be null.
void TextGeneratorGetCharactersInternal(TessalyEngine::TextGenerator* self, pravix::Object* characters);
void TextGeneratorGetLinesInternal(TessalyEngine::TextGenerator* self, pravix::Object* lines);
void TextGeneratorGetVerticesInternal(TessalyEngine::TextGenerator* self, pravix::Object* vertices);
void TextGeneratorGetRectExtents(TessalyEngine::TextGenerator* self, TessalyEngine::Rect* extents);
// 0 before any generation.
int32_t TextGeneratorGetCharacterCount(TessalyEngine::TextGenerator* self);
int32_t TextGeneratorGetLineCount(TessalyEngine::TextGenerator* self);
