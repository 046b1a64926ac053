#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/engine/GUIContent.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Vector2.h"

// The native side of TessalyEngine.GUIStyle's measuring calls, which take the style's record by address:
// a zero address raises the null-reference exception "GetRef". A null content measures as empty, with
// the warning "GUIContent is null. Use GUIContent.none.".
float GUIStyleGetLineHeight(intptr_t style);
void GUIStyleCalcSize(intptr_t style, TessalyEngine::GUIContent* content, TessalyEngine::Vector2* size);
void GUIStyleCalcSizeWithConstraints(intptr_t style, TessalyEngine::GUIContent* content,
                                     TessalyEngine::Vector2* maxSize, TessalyEngine::Vector2* size);
float GUIStyleCalcHeight(intptr_t style, TessalyEngine::GUIContent* content, float width);
void GUIStyleCalcMinMaxWidth(intptr_t style, TessalyEngine::GUIContent* content, float* minWidth, float* maxWidth);
// A character index outside the text is clamped to it.
void GUIStyleGetCursorPixelPosition(intptr_t style, TessalyEngine::Rect* position, TessalyEngine::GUIContent* content,
                                    int32_t index, TessalyEngine::Vector2* cursor);
int32_t GUIStyleGetCursorStringIndex(intptr_t style, TessalyEngine::Rect* position, TessalyEngine::GUIContent* content,
                                     TessalyEngine::Vector2* point);
// A null string fits nothing.
int32_t GUIStyleGetNumCharactersThatFitWithinWidth(intptr_t style, pravix::String* text, float width);
